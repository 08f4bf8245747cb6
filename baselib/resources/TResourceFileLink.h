// File links of the game-file catalogue: objects that want to hear when a game file changes.
// A TResourceFileUser names a file; every user of one file (by its stripped, lower-cased
// name) hangs on that file's TResourceFileLink, kept in the static table links(). When the
// catalogue reports a file as updated (UpdateSceneObjectsForFile), every user's owner gets
// OnResourceFileUpdated with the link's name, the last user first.
// A user holds its owner weakly (the owner usually holds its user), and a link holds its
// users until they leave. Main thread only.
#pragma once

#include "baselib/THashList.h"
#include "baselib/THashListObject.h"
#include "baselib/TList.h"

#include <optional>
#include <string>
#include <string_view>

namespace baselib {

class TResourceFileUser;

class TResourceFileLink final : public THashListObject {
    MORVANE_OBJECT_TYPE(TResourceFileLink)
public:
    // The link of a file, named by TFiles::StripFileName of the name, added to links().
    explicit TResourceFileLink(std::u16string_view filename);
    static lang::Ref<TResourceFileLink> Create(std::u16string_view filename);

    static THashList<TResourceFileLink>& links();
    // The link of the stripped name (exact lookup), or null.
    static lang::Ref<TResourceFileLink> GetLink(std::u16string_view filename);
    // Tells the owner of every user of the file's link, last user first; users without an
    // owner or without a file name are skipped. No link: nothing.
    static void InvokeUpdate(std::u16string_view filename);

    // Clears the users, leaves links() and disposes the name.
    void Dispose() override;

    TList<lang::Ref<TResourceFileUser>> users;
};

class TResourceFileUser final : public lang::Object {
    MORVANE_OBJECT_TYPE(TResourceFileUser)
public:
    explicit TResourceFileUser(const lang::Ref<THashListObject>& owner) : m_owner(owner) {}

    lang::Ref<THashListObject> owner() const { return m_owner.lock(); }
    const std::optional<std::u16string>& filename() const { return _filename; }
    // A changed name leaves the old name's link (disposing it when this was its last user),
    // then joins the new name's link, made when missing, unless the new name is empty.
    void SetFilename(std::optional<std::u16string> name);
    void Clear() { SetFilename(std::u16string()); }
    // Leaves the link (which stays, even when empty) and drops the owner.
    void Dispose();

    int32_t length() const { return _filename ? static_cast<int32_t>(_filename->size()) : 0; }
    int32_t Length() const { return length(); }
    // Index of the first match in the name, -1 when none (or no name).
    int32_t indexOf(char16_t check) const;
    int32_t indexOf(std::u16string_view str) const;

    // Users are equal when their names are; a missing user equals one with an empty name.
    bool Equals(const lang::Object& other) const override;
    int32_t GetHashCode() const override;
    static bool Equals(const lang::Ref<TResourceFileUser>& a, const lang::Ref<TResourceFileUser>& b);

private:
    void Leave(bool disposeEmptyLink);

    lang::WeakRef<THashListObject> m_owner;
    std::optional<std::u16string> _filename;
};

} // namespace baselib
