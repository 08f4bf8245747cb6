/*
 * Checks names before they become paths, and replaces files in a single step. A name first passes
 * a purely textual test, then the joined path is resolved on disk and compared with the base;
 * JoinForRead and JoinForWrite share both tests and differ only in how they report a refusal.
 * AtomicFile reserves a temporary file in its constructor, fills and renames it in Commit, and
 * removes it in its destructor if the rename never happened.
 */
#include "worldfiles/files/SafePath.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace worldfiles {

namespace fs = std::filesystem;

namespace {

fs::path ToPath(std::u16string_view text) { return fs::path(lang::text::EncodeUtf8(text)); }

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Whether `path` (which exists in part or not at all) stays inside `base` once the symbolic
// links of its existing part are followed.
bool StaysInside(const fs::path& path, const fs::path& base)
{
    std::error_code ec;
    // The weak form resolves the part that exists and only tidies the rest as text, so a file that
    // is about to be created can be tested too. When either path can't be resolved the answer is
    // no.
    const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec)
        return false;
    const fs::path root = fs::weakly_canonical(fs::absolute(base, ec), ec);
    if (ec)
        return false;
    // Both paths are normalised by now, so the first part decides. Under /data, /data/maps/a gives
    // maps/a and is accepted, while /other/a gives ../other/a and is refused.
    const fs::path rel = p.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

std::u16string Refusal(std::u16string_view name, std::u16string_view why)
{
    return u"Refused the file name \"" + std::u16string(name) + u"\": " + std::u16string(why);
}

// Together with the process id this gives each attempt its own file name, also when several
// threads write the same target.
std::atomic<uint64_t> s_tempCounter { 0 };

std::string ErrnoText() { return std::strerror(errno); }

} // namespace

std::u16string WhyNameIsRefused(std::u16string_view name)
{
    // The tests run in this order and the first that matches supplies the reason. An empty name
    // passes all of them; IsSafeComponent is the one that refuses it.
    if (name.find(u'\0') != std::u16string_view::npos)
        return u"it holds a NUL character";
    if (!name.empty() && name.front() == u'/')
        return u"it is an absolute path";
    if (name.find(u'\\') != std::u16string_view::npos)
        return u"it holds a backslash";
    if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == u':')
        return u"it starts with a drive prefix";
    size_t start = 0;
    // Whole parts are compared, so "a/../b" is refused but "a..b" is not. The min turns a missing
    // slash into the end of the name, and start then becomes size + 1, which ends the loop.
    while (start <= name.size()) {
        const size_t end = std::min(name.find(u'/', start), name.size());
        if (name.substr(start, end - start) == u"..")
            return u"it holds a \"..\" part";
        start = end + 1;
    }
    return {};
}

bool IsSafeComponent(std::u16string_view name)
{
    return !name.empty() && name != u"." && name != u".." && name.find(u'/') == std::u16string_view::npos && WhyNameIsRefused(name).empty();
}

namespace {

std::optional<std::u16string> Join(std::u16string_view base, std::u16string_view name, std::u16string& why)
{
    // The textual test comes first, so a name it refuses never reaches the file system.
    why = WhyNameIsRefused(name);
    if (!why.empty())
        return std::nullopt;
    std::u16string joined = std::u16string(base) + u"/" + std::u16string(name);
    if (!StaysInside(ToPath(joined), ToPath(base))) {
        why = u"it leads out of " + std::u16string(base);
        return std::nullopt;
    }
    return joined;
}

} // namespace

std::optional<std::u16string> JoinForRead(std::u16string_view base, std::u16string_view name)
{
    std::u16string why;
    std::optional<std::u16string> joined = Join(base, name, why);
    if (!joined)
        platform::Debug::LogError(Refusal(name, why));
    return joined;
}

std::u16string JoinForWrite(std::u16string_view base, std::u16string_view name)
{
    std::u16string why;
    std::optional<std::u16string> joined = Join(base, name, why);
    if (!joined)
        lang::Throw<lang::ArgumentException>(Refusal(name, why));
    return *joined;
}

AtomicFile::AtomicFile(std::u16string target) : m_target(std::move(target))
{
    const std::string path = lang::text::EncodeUtf8(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string temp = path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(s_tempCounter.fetch_add(1));
        // O_EXCL makes the open fail if the name is taken, so a file left by another writer is
        // never reused. Only that case leads to another attempt with the next counter value; any
        // other error ends the loop at once.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            m_temp = std::move(temp);
            return;
        }
        if (errno != EEXIST)
            break;
    }
    lang::Throw<lang::IOException>(u"Could not create a file beside " + m_target + u": " + lang::text::DecodeUtf8Lossy(ErrnoText()));
}

AtomicFile::~AtomicFile()
{
    // Commit empties m_temp after the rename, so a finished object has nothing to remove.
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
}

void AtomicFile::Commit(std::span<const uint8_t> bytes)
{
    // An object can be committed once. A Commit that failed leaves m_temp set, so the destructor
    // still removes the file.
    if (m_temp.empty())
        lang::Throw<lang::InvalidOperationException>(u"The file " + m_target + u" is already written");
    auto fail = [&](std::u16string_view what) {
        lang::Throw<lang::IOException>(std::u16string(what) + m_target + u": " + lang::text::DecodeUtf8Lossy(ErrnoText()));
    };
    const int fd = ::open(m_temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        fail(u"Could not write ");
    size_t done = 0;
    while (done < bytes.size()) {
        // write may accept fewer bytes than asked: of 10 bytes it may take 4, and the next round
        // then offers the remaining 6.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal interrupted the call before anything was written, so the same bytes are offered
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // close may change errno, and the message must name the error of the write.
            const int saved = errno;
            ::close(fd);
            errno = saved;
            fail(u"Could not write ");
        }
        done += static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so the target's name is not switched to content that
    // has not reached the disk.
    const bool synced = ::fsync(fd) == 0;
    const int savedErrno = errno;
    // The file is closed even when the flush failed, and in that case the flush's error is the one
    // reported.
    if (::close(fd) != 0 || !synced) {
        if (!synced)
            errno = savedErrno;
        fail(u"Could not write ");
    }
    // rename replaces an existing target in one step and works only within one file system, which
    // is why the temporary file lies in the target's own folder.
    if (::rename(m_temp.c_str(), lang::text::EncodeUtf8(m_target).c_str()) != 0)
        fail(u"Could not put in place ");
    m_temp.clear();
}

void WriteFileAtomically(const std::u16string& path, std::span<const uint8_t> bytes)
{
    AtomicFile file(path);
    file.Commit(bytes);
}

} // namespace worldfiles
