/*
 * Connects file names with the users that name them and passes update notices on to the users'
 * owners. SetFilename moves a user between links, creating the new one on demand, and InvokeUpdate
 * walks the users of one link. The table holds the links and the links hold their users, while a
 * user finds its link again by name each time. Joining, leaving and disposing a link use
 * shared_from_this, so links and users must be held by a lang::Ref at that point.
 */
#include "baselib/resources/TResourceFileLink.h"

#include "baselib/files/TFiles.h"
#include "lang/String.h"

namespace baselib {

const lang::TypeInfo& TResourceFileLink::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TResourceFileLink",
                                                           .baseType = &THashListObject::StaticType() });
    return type;
}

const lang::TypeInfo& TResourceFileUser::StaticType()
{
    static const lang::TypeInfo& type =
        lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TResourceFileUser", .baseType = &lang::Object::StaticType() });
    return type;
}

TResourceFileLink::TResourceFileLink(std::u16string_view filename) : THashListObject(TFiles::StripFileName(filename)) {}

// Does not look for an existing link of the same name; SetFilename calls GetLink first for that
// reason.
lang::Ref<TResourceFileLink> TResourceFileLink::Create(std::u16string_view filename)
{
    auto link = lang::MakeRef<TResourceFileLink>(filename);
    links().AddObject(link);
    return link;
}

THashList<TResourceFileLink>& TResourceFileLink::links()
{
    // Built on the first call, so the table is usable whatever the order of static initialisation.
    static THashList<TResourceFileLink> table;
    return table;
}

lang::Ref<TResourceFileLink> TResourceFileLink::GetLink(std::u16string_view filename)
{
    // Strips the name just as the constructor does, so the key matches the stored name.
    return links().GetObject(NullableText(TFiles::StripFileName(filename)));
}

void TResourceFileLink::InvokeUpdate(std::u16string_view filename)
{
    const lang::Ref<TResourceFileLink> link = GetLink(filename);
    if (!link)
        return;
    // A copy, because an owner's reaction may dispose the link while the remaining owners still
    // need the name.
    const std::u16string name = link->Name().value_or(u"");
    // A copy: an owner may leave or join links while it is told.
    const std::vector<lang::Ref<TResourceFileUser>> users = link->users.Items();
    for (auto it = users.rbegin(); it != users.rend(); ++it) {
        const lang::Ref<TResourceFileUser>& user = *it;
        // The copied list may still hold a user that cleared its name during this loop; its length
        // is then 0.
        if (!user || user->length() == 0)
            continue;
        if (const lang::Ref<THashListObject> owner = user->owner())
            owner->OnResourceFileUpdated(name);
    }
}

void TResourceFileLink::Dispose()
{
    users.Clear();
    // Keeps the link alive until the base Dispose has run, even if the table held the last
    // reference.
    const lang::Ref<TResourceFileLink> self = std::static_pointer_cast<TResourceFileLink>(shared_from_this());
    // Removes the table entry only if it is this very link, not another one under the same name.
    // This has to happen before the base Dispose, which gives up the name used for the lookup.
    if (links().GetObject(Name() ? NullableText(*Name()) : std::nullopt) == self)
        links().RemoveObject(self);
    THashListObject::Dispose();
}

void TResourceFileUser::Leave(bool disposeEmptyLink)
{
    if (!_filename || _filename->empty())
        return;
    const lang::Ref<TResourceFileLink> link = TResourceFileLink::GetLink(*_filename);
    if (!link)
        return;
    // The list may hold the last reference to this user; this one keeps it alive until Leave
    // returns.
    const lang::Ref<TResourceFileUser> self = std::static_pointer_cast<TResourceFileUser>(shared_from_this());
    const std::vector<lang::Ref<TResourceFileUser>>& items = link->users.Items();
    for (int32_t i = static_cast<int32_t>(items.size()) - 1; i >= 0; --i)
        if (items[static_cast<size_t>(i)].get() == this) {
            // Shortens the list that items refers to, so the loop must stop right after it.
            link->users.Delete(i);
            break;
        }
    if (disposeEmptyLink && link->users.Count() == 0)
        link->Dispose();
}

void TResourceFileUser::SetFilename(std::optional<std::u16string> name)
{
    // Compares the names as written, so a change of case alone still leaves and rejoins. If this
    // was the link's only user, that link is disposed and a new one made.
    if (name == _filename)
        return;
    // Must run before the assignment, because Leave finds the old link through _filename.
    Leave(true);
    _filename = std::move(name);
    if (!_filename || _filename->empty())
        return;
    lang::Ref<TResourceFileLink> link = TResourceFileLink::GetLink(*_filename);
    if (!link)
        link = TResourceFileLink::Create(*_filename);
    link->users.Add(std::static_pointer_cast<TResourceFileUser>(shared_from_this()));
}

void TResourceFileUser::Dispose()
{
    Leave(false);
    m_owner.reset();
}

int32_t TResourceFileUser::indexOf(char16_t check) const
{
    if (!_filename)
        return -1;
    const size_t at = _filename->find(check);
    return at == std::u16string::npos ? -1 : static_cast<int32_t>(at);
}

int32_t TResourceFileUser::indexOf(std::u16string_view str) const
{
    if (!_filename)
        return -1;
    // An empty str matches at 0, even in an empty name; only a missing name gives -1 for it.
    const size_t at = _filename->find(str);
    return at == std::u16string::npos ? -1 : static_cast<int32_t>(at);
}

// Another type gives false rather than an exception. Case counts, so two users on one link can be
// unequal, such as "A.dat" and "a.dat".
bool TResourceFileUser::Equals(const lang::Object& other) const
{
    const auto* user = dynamic_cast<const TResourceFileUser*>(&other);
    return user != nullptr && _filename.value_or(u"") == user->_filename.value_or(u"");
}

// A missing name hashes like an empty one, as Equals treats the two as equal.
int32_t TResourceFileUser::GetHashCode() const { return lang::String(_filename.value_or(u"")).GetHashCode(); }

bool TResourceFileUser::Equals(const lang::Ref<TResourceFileUser>& a, const lang::Ref<TResourceFileUser>& b)
{
    const std::u16string left = a && a->_filename ? *a->_filename : std::u16string();
    const std::u16string right = b && b->_filename ? *b->_filename : std::u16string();
    return left == right;
}

} // namespace baselib
