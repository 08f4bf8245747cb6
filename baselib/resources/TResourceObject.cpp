/*
 * Holds what the catalogue knows of one file and reads its data, either from disk or through the
 * archive object that contains it. Less common fields live in a separate dataex block that is made
 * on demand. Objects of one name form a group: one primary stands in the catalogue and owns a list
 * of the others, newest first, and each of those points back to it. Methods that change a group
 * must keep both directions and the catalogue in step. Dispose takes an object out of its group
 * and its archive before its own data goes.
 */
#include "baselib/resources/TResourceObject.h"

#include "baselib/Crc.h"
#include "baselib/files/TFiles.h"
#include "baselib/resources/TFileDownload.h"
#include "baselib/resources/TResourceFunctions.h"
#include "platform/Log.h"

namespace baselib {

const lang::TypeInfo& TResourceObject::StaticType()
{
    // The type is defined once, on the first call; naming the base's StaticType among the
    // arguments makes sure the base is defined before it.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TResourceObject",
                                                           .baseType = &THashListObject::StaticType() });
    return type;
}

TResourceObject::~TResourceObject() = default;

// For an archive entry each failure, be it opening, finding or reading, gives an empty stream and
// not null, so callers have to look at the size.
lang::Ref<TStream> TResourceObject::GetStream()
{
    const lang::Ref<TResourceObject> container = GetZipContainer();
    if (container) {
        // The archive is opened on demand and then kept in the container, so its other entries
        // share it.
        if (!container->zipFile) {
            std::unique_ptr<ZipArchive> opened = ZipArchive::Open(container->path + container->Name().value_or(u""));
            if (!opened)
                return lang::MakeRef<TStream>();
            container->zipFile = std::move(opened);
        }
        // A negative index means not yet looked up. The result is stored, so the search by name
        // happens once per object.
        if (zipEntryIndex < 0) {
            const int64_t found = container->zipFile->IndexOf(_entryname);
            if (found < 0)
                return lang::MakeRef<TStream>();
            zipEntryIndex = found;
        }
        auto bytes = container->zipFile->Read(zipEntryIndex);
        return lang::MakeRef<TStream>(bytes ? std::move(*bytes) : std::vector<uint8_t>());
    }
    platform::Debug::Log(u"fixthis TCachedStream  and TFileDownload missing");
    auto stream = lang::MakeRef<TStream>();
    stream->LoadFromFile(path + Name().value_or(u""));
    return stream;
}

// Reads the whole file on each call, as nothing is cached. Zero is returned for an empty or
// unreadable file.
uint32_t TResourceObject::GetChecksum()
{
    const lang::Ref<TStream> stream = GetStream();
    if (!stream || stream->Size() == 0)
        return 0;
    return Crc::compute(stream->Data());
}

bool TResourceObject::CanBeLoaded()
{
    if (GetZipContainer())
        TFileDownload::Update(Name().value_or(u""));
    return true;
}

int64_t TResourceObject::GetSize()
{
    // The size recorded while cataloguing, which ParseZip limits to INT32_MAX; a file on disk is
    // measured anew on each call.
    if (GetZipContainer())
        return GetSizeInZip();
    return TFiles::FileSize(path + Name().value_or(u""));
}

// The one place where the extra block is made. Setters that would only store a default value
// return early when there is no block, which spares most plain files the allocation.
TResourceObjectEx& TResourceObject::CreateDataEx()
{
    if (!dataex)
        dataex = std::make_unique<TResourceObjectEx>();
    return *dataex;
}

void TResourceObject::SetAlternatives(std::unique_ptr<TList<lang::Ref<TResourceObject>>> v)
{
    if (!v && !dataex)
        return;
    TResourceObjectEx& ex = CreateDataEx();
    // The block holds the list as a raw owning pointer, so the old list is freed before the new
    // one is released into it. Pointers got earlier from GetAlternatives are invalid afterwards.
    delete ex.alternatives;
    ex.alternatives = v.release();
}

void TResourceObject::SetZipFiles(std::unique_ptr<TList<lang::WeakRef<TResourceObject>>> v)
{
    if (!v && !dataex)
        return;
    TResourceObjectEx& ex = CreateDataEx();
    delete ex.zipfiles;
    ex.zipfiles = v.release();
}

void TResourceObject::SetPrimaryAlternative(const lang::Ref<TResourceObject>& v)
{
    if (v || dataex)
        CreateDataEx().primaryalternative = v;
}

void TResourceObject::SetZipContainer(const lang::Ref<TResourceObject>& v)
{
    if (v || dataex)
        CreateDataEx().zipcontainer = v;
}

void TResourceObject::SetCheckUserVersion(bool v)
{
    if (v || dataex)
        CreateDataEx().checkuserversion = v;
}

void TResourceObject::SetZipIdentifier(std::u16string v) { CreateDataEx().zipidentifier = std::move(v); }
void TResourceObject::SetEncoded(bool v) { CreateDataEx().encoded = v; }
void TResourceObject::SetSizeInZip(int32_t v) { CreateDataEx().sizeinzip = v; }

void TResourceObject::AddZipFile(const lang::Ref<TResourceObject>& val)
{
    TResourceObjectEx& ex = CreateDataEx();
    if (ex.zipfiles == nullptr)
        ex.zipfiles = new TList<lang::WeakRef<TResourceObject>>();
    // Stored as a weak reference, so this list alone does not keep an entry alive, and readers
    // must lock each item and expect null.
    ex.zipfiles->Add(val);
}

// Orders newer before older: 300 against 200 gives -1. A null object counts as time 0 and goes
// last. The values are compared, not subtracted, because an unsigned difference would wrap.
int32_t TResourceObject::modetimeComp(const lang::Ref<TResourceObject>& obj1, const lang::Ref<TResourceObject>& obj2)
{
    const uint32_t a = obj1 ? obj1->modtime : 0;
    const uint32_t b = obj2 ? obj2->modtime : 0;
    return a > b ? -1 : (a < b ? 1 : 0);
}

void TResourceObject::SortNewestFirst(TList<lang::Ref<TResourceObject>>& list)
{
    list.Sort([](const lang::Ref<TResourceObject>& a, const lang::Ref<TResourceObject>& b) { return modetimeComp(a, b); });
}

// Makes newprim the head of the group. If A has the alternatives B and C and B is promoted, C is
// pointed at B and moved to its list, A is added to it, and A's own list is freed. The catalogue
// is not touched, so the caller has to swap the entries there.
void TResourceObject::ExchangePrimaryAlternative(const lang::Ref<TResourceObject>& oldprim, const lang::Ref<TResourceObject>& newprim)
{
    TResourceObjectEx& target = lang::deref(newprim).CreateDataEx();
    if (target.alternatives == nullptr)
        target.alternatives = new TList<lang::Ref<TResourceObject>>();
    TResourceObject& old = lang::deref(oldprim);
    if (old.dataex && old.dataex->alternatives) {
        for (const auto& alt : old.dataex->alternatives->Items()) {
            if (alt == newprim)
                continue;
            alt->SetPrimaryAlternative(newprim);
            target.alternatives->Add(alt);
        }
        delete old.dataex->alternatives;
        old.dataex->alternatives = nullptr;
    }
    // Removing before adding keeps oldprim from appearing twice if it was already in the list.
    target.alternatives->Remove(oldprim);
    target.alternatives->Add(oldprim);
    old.SetPrimaryAlternative(newprim);
    target.primaryalternative.reset();
    SortNewestFirst(*target.alternatives);
}

void TResourceObject::AddAlternative(const lang::Ref<TResourceObject>& obj)
{
    TResourceObject& other = lang::deref(obj);
    const lang::Ref<TResourceObject> self = Self();
    const lang::Ref<TResourceObject> myZip = GetZipContainer();
    const lang::Ref<TResourceObject> otherZip = other.GetZipContainer();
    // An entry inside a .wba archive gives way to any newcomer, even an older one: with time 500
    // in such an archive it still loses to a file with time 300.
    const bool inWba = myZip && TFiles::ExtractFileExt(myZip->Name().value_or(u"")) == u".wba";
    // At equal times the entry from the newer archive wins; if either is not in an archive, or the
    // archives are equally old, the present primary stays.
    const bool newer = other.modtime > modtime || (other.modtime == modtime && myZip && otherZip && otherZip->modtime > myZip->modtime);
    if (inWba || newer) {
        ExchangePrimaryAlternative(self, obj);
        TResourceFunctions::resourceobjects().RemoveObject(self);
        TResourceFunctions::resourceobjects().AddObject(obj);
        return;
    }
    other.SetPrimaryAlternative(self);
    TResourceObjectEx& ex = CreateDataEx();
    if (ex.alternatives == nullptr)
        ex.alternatives = new TList<lang::Ref<TResourceObject>>();
    ex.alternatives->Add(obj);
    SortNewestFirst(*ex.alternatives);
}

void TResourceObject::unlinkAlternatives()
{
    TList<lang::Ref<TResourceObject>>* alts = GetAlternatives();
    if (alts == nullptr || alts->Count() == 0)
        return;
    // A counted copy, not a reference into the list, because ExchangePrimaryAlternative frees that
    // list. The list is sorted, so its first item is the newest.
    const lang::Ref<TResourceObject> first = (*alts)[0];
    TResourceFunctions::resourceobjects().AddObject(first);
    if (alts->Count() > 1) {
        ExchangePrimaryAlternative(Self(), first);
        // The exchange has just put this object into the new primary's list, and it must leave the
        // group. From A with B and C there remains B with C alone.
        first->dataex->alternatives->Remove(Self());
    } else {
        first->SetPrimaryAlternative(nullptr);
    }
    if (dataex) {
        delete dataex->alternatives;
        dataex->alternatives = nullptr;
    }
}

void TResourceObject::ClearZip()
{
    TList<lang::WeakRef<TResourceObject>>* files = GetZipFiles();
    if (files == nullptr)
        return;
    // Strong references are collected first because each entry's Dispose deletes it from the very
    // list being read.
    std::vector<lang::Ref<TResourceObject>> entries;
    for (const auto& weak : files->Items())
        if (auto entry = weak.lock())
            entries.push_back(std::move(entry));
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (it->get() == this)
            continue;
        TResourceFunctions::resourceobjects().RemoveObject(*it);
        (*it)->Dispose();
    }
    if (dataex) {
        delete dataex->zipfiles;
        dataex->zipfiles = nullptr;
    }
}

void TResourceObject::Dispose()
{
    if (isDiposed())
        return;
    if (TList<lang::Ref<TResourceObject>>* alts = GetAlternatives()) {
        // A copy is needed: each alternative removes itself from this object's list as it is
        // disposed, and the last one frees the list. Alternatives that should survive must be
        // detached with unlinkAlternatives beforehand.
        const std::vector<lang::Ref<TResourceObject>> copy = alts->Items();
        for (const auto& alt : copy)
            if (alt.get() != this)
                alt->Dispose();
    }
    if (const lang::Ref<TResourceObject> primary = GetPrimaryAlternative()) {
        if (TList<lang::Ref<TResourceObject>>* list = primary->GetAlternatives()) {
            list->Remove(Self());
            // An emptied list is freed and set to null, so a primary without alternatives again
            // reports none.
            if (list->Count() == 0) {
                delete list;
                primary->dataex->alternatives = nullptr;
            }
        }
    }
    // Runs backwards so that a deletion does not shift items still to be visited, and also clears
    // out references whose entries are gone.
    if (const lang::Ref<TResourceObject> zip = GetZipContainer())
        if (TList<lang::WeakRef<TResourceObject>>* list = zip->GetZipFiles())
            for (int32_t i = list->Count() - 1; i >= 0; --i)
                if (const auto entry = (*list)[i].lock(); !entry || entry.get() == this)
                    list->Delete(i);
    // If this object is an archive, its entries are disposed while the block and the open archive
    // still exist; their Dispose reaches back to this object's list. Only then are both given up.
    ClearZip();
    if (dataex)
        dataex->Dispose();
    zipFile.reset();
    THashListObject::Dispose();
}

} // namespace baselib
