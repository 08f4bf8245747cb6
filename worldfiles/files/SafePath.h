// The one way the world's files join a name to a base folder (the persistent data folder, the
// app's data folder, an extraction folder): a name that is absolute, holds a ".." part, a
// backslash, a drive prefix ("C:") or NUL, or that leads out of the base through a symbolic
// link, is refused. Reads treat a refused name as a missing file and log one error line;
// writes fail with ArgumentException naming the name and the reason. The joined path is
// base + "/" + name, as the folder rules write it. WriteFileAtomically writes beside the
// target and renames into place, so an interrupted write never leaves a truncated file.
// Pure path functions are safe from any thread; the file functions touch the file system.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace worldfiles {

// Empty when the name may be joined under the base, else why not.
std::u16string WhyNameIsRefused(std::u16string_view name);
// The same test for a single path component (no '/' either, not "." or "..", not empty).
bool IsSafeComponent(std::u16string_view name);

// base + "/" + name, or nothing (with an error line) when the name is refused.
std::optional<std::u16string> JoinForRead(std::u16string_view base, std::u16string_view name);
// base + "/" + name; ArgumentException when the name is refused.
std::u16string JoinForWrite(std::u16string_view base, std::u16string_view name);

// A file written beside its target ("<target>.part-<pid>-<n>", created when the object is
// made, so a bad folder fails there) and renamed onto it by Commit. An object dropped before
// Commit removes its file and leaves the target as it was. IOException on any failure.
class AtomicFile {
public:
    explicit AtomicFile(std::u16string target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Commit(std::span<const uint8_t> bytes);
    const std::u16string& target() const { return m_target; }

private:
    std::u16string m_target;
    std::string m_temp; // UTF-8 path of the file beside the target; empty once committed
};

void WriteFileAtomically(const std::u16string& path, std::span<const uint8_t> bytes);

} // namespace worldfiles
