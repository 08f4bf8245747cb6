// One entry of the game-file catalogue: a file known by its bare name, lying in a folder
// (path, with a trailing separator) or inside an archive (path = the archive's path, a
// separator, the entry's folder in it), with its modification time (unix seconds, UTC).
// An archive file's own entry keeps the open archive. GetStream reads the bytes (an archive
// entry within the read limits of ZipArchive); GetChecksum is their CRC-32. The alternatives
// model keeps other copies of one name, newest first. Main thread only.
#pragma once

#include "baselib/THashListObject.h"
#include "baselib/TStream.h"
#include "baselib/resources/TResourceObjectEx.h"
#include "baselib/resources/ZipArchive.h"

#include <memory>

namespace baselib {

class TResourceObject : public THashListObject {
    MORVANE_OBJECT_TYPE(TResourceObject)
public:
    TResourceObject() = default;
    explicit TResourceObject(std::u16string name) : THashListObject(std::move(name)) {}
    ~TResourceObject() override;

    std::shared_ptr<ZipArchive> zipFile;
    int64_t zipEntryIndex = -1;
    uint32_t modtime = 0;
    std::unique_ptr<TResourceObjectEx> dataex;
    std::u16string path;
    std::u16string _entryname;

    lang::Ref<TStream> GetStream();
    uint32_t GetChecksum();
    bool CanBeLoaded();
    int64_t GetSize();
    void SetSize(int64_t) {}

    TList<lang::Ref<TResourceObject>>* GetAlternatives() const { return dataex ? dataex->alternatives : nullptr; }
    lang::Ref<TResourceObject> GetPrimaryAlternative() const { return dataex ? dataex->primaryalternative.lock() : nullptr; }
    lang::Ref<TResourceObject> GetZipContainer() const { return dataex ? dataex->zipcontainer : nullptr; }
    // Weak: the catalogue owns the entries; one that has left it may be gone.
    TList<lang::WeakRef<TResourceObject>>* GetZipFiles() const { return dataex ? dataex->zipfiles : nullptr; }
    std::u16string GetZipIdentifier() const { return dataex ? dataex->zipidentifier : std::u16string(); }
    int32_t GetZipDirPos() const { return dataex ? dataex->zipdirpos : 0; }
    int16_t GetZipNum() const { return dataex ? dataex->zipnum : 0; }
    int32_t GetSizeInZip() const { return dataex ? dataex->sizeinzip : 0; }
    bool GetEncoded() const { return dataex && dataex->encoded; }
    bool GetCheckUserVersion() const { return dataex && dataex->checkuserversion; }
    // Takes the list over; none (null) creates no extra data.
    void SetAlternatives(std::unique_ptr<TList<lang::Ref<TResourceObject>>> v);
    void SetPrimaryAlternative(const lang::Ref<TResourceObject>& v);
    void SetZipContainer(const lang::Ref<TResourceObject>& v);
    void SetZipFiles(std::unique_ptr<TList<lang::WeakRef<TResourceObject>>> v);
    void SetCheckUserVersion(bool v);
    void SetZipIdentifier(std::u16string v);
    void SetEncoded(bool v);
    void SetSizeInZip(int32_t v);
    const std::u16string& GetPath() const { return path; }
    void SetPath(std::u16string v) { path = std::move(v); }
    uint32_t GetModTime() const { return modtime; }
    void SetModTime(uint32_t v) { modtime = v; }
    const std::u16string& GetZipEntryName() const { return _entryname; }
    void SetZipEntryName(std::u16string v) { _entryname = std::move(v); }

    TResourceObjectEx& CreateDataEx();
    void AddZipFile(const lang::Ref<TResourceObject>& val);
    void AddAlternative(const lang::Ref<TResourceObject>& obj);
    void ExchangePrimaryAlternative(const lang::Ref<TResourceObject>& oldprim, const lang::Ref<TResourceObject>& newprim);
    void unlinkAlternatives();
    // Negative when obj1 is newer (it sorts first).
    static int32_t modetimeComp(const lang::Ref<TResourceObject>& obj1, const lang::Ref<TResourceObject>& obj2);
    void ClearZip();
    void Dispose() override;

private:
    lang::Ref<TResourceObject> Self() { return std::static_pointer_cast<TResourceObject>(shared_from_this()); }
    static void SortNewestFirst(TList<lang::Ref<TResourceObject>>& list);
};

} // namespace baselib
