/*
 * Finds, opens and remembers shared libraries, and resolves symbols in them. A lookup builds the
 * path from the current search folder, opens the library under that library's own lock, then asks
 * the dynamic loader for the address. The registry lock guards the name map and the search folder,
 * and each library's lock guards its handle. Where both are held, the registry lock comes first. A
 * generation counter tells entry points when their remembered addresses no longer count.
 */
#include "platform/native/NativeLibrary.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>

namespace platform {
namespace {

struct Registry {
    std::mutex mutex;
    // The transparent comparator lets a string_view be searched without building a string; the
    // unique_ptr keeps each library at a fixed address while the map grows.
    std::map<std::string, std::unique_ptr<NativeLibrary>, std::less<>> libraries;
    std::string searchFolder;
};

// Never destroyed: libraries and the addresses taken from them outlive static destructors.
Registry& TheRegistry()
{
    static Registry* registry = new Registry();
    return *registry;
}

// Starts at 1 because an entry point begins with generation 0, so one that has never been resolved
// cannot match.
std::atomic<uint64_t> g_generation{ 1 };

std::string ExecutableFolder()
{
    std::string path(4096, '\0');
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without an error, so a completely filled buffer counts as a
    // failure.
    if (length <= 0 || static_cast<size_t>(length) >= path.size())
        return ".";
    path.resize(static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/opt/game/app" gives "/opt/game"; "/app" has its slash at 0 and keeps "/" instead of
    // becoming empty.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::u16string Utf16(std::string_view utf8) { return lang::text::DecodeUtf8Lossy(utf8); }

} // namespace

NativeLibrary& NativeLibrary::Named(std::string_view name)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto found = registry.libraries.find(name);
    if (found == registry.libraries.end()) {
        std::unique_ptr<NativeLibrary> library(new NativeLibrary(std::string(name)));
        found = registry.libraries.emplace(std::string(name), std::move(library)).first;
    }
    return *found->second;
}

void NativeLibrary::SetSearchFolder(std::string folder)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.searchFolder = std::move(folder);
}

std::string NativeLibrary::ResolveSearchFolder()
{
    {
        // The registry mutex is not recursive, so neither this method nor FilePath may be called
        // with it held.
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        if (!registry.searchFolder.empty())
            return registry.searchFolder;
    }
    const char* fromEnvironment = std::getenv("MORVANE_CORE_DIR");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    return ExecutableFolder();
}

std::string NativeLibrary::FilePath() const
{
    std::string folder = ResolveSearchFolder();
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + "lib" + m_name + ".so";
}

bool NativeLibrary::IsLoaded() const
{
    std::lock_guard lock(m_mutex);
    return m_handle != nullptr;
}

// The caller must hold m_mutex. Once a handle exists the path is ignored, so a later change of
// search folder does not move an opened library.
void* NativeLibrary::OpenLocked(const std::string& path, std::string& error)
{
    if (m_handle != nullptr)
        return m_handle;
    // RTLD_NOW makes unresolved function references fail here rather than in the middle of a later
    // call.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        error = "Unable to load library '" + m_name + "' (" + path + "): " + (reason != nullptr ? reason : "unknown error");
        return nullptr;
    }
    m_handle = handle;
    return handle;
}

void NativeLibrary::Load()
{
    OpenOrThrow();
}

void* NativeLibrary::OpenOrThrow()
{
    // The path is made before the library lock: ResetForTests takes the registry lock first.
    std::string path = FilePath();
    std::string error;
    void* handle;
    {
        std::lock_guard lock(m_mutex);
        handle = OpenLocked(path, error);
    }
    if (handle == nullptr)
        lang::Throw<lang::DllNotFoundException>(Utf16(error));
    return handle;
}

void* NativeLibrary::Lookup(const std::string& symbol)
{
    void* handle = OpenOrThrow();
    void* address = ::dlsym(handle, symbol.c_str());
    if (address == nullptr)
        lang::Throw<lang::EntryPointNotFoundException>(
            Utf16("Unable to find an entry point named '" + symbol + "' in library '" + m_name + "'"));
    return address;
}

void* NativeLibrary::TryLookup(const std::string& symbol) noexcept
{
    // Building the strings can throw, and an exception leaving a noexcept function would end the
    // process.
    try {
        std::string path = FilePath();
        std::string error;
        void* handle;
        {
            std::lock_guard lock(m_mutex);
            handle = OpenLocked(path, error);
        }
        return handle == nullptr ? nullptr : ::dlsym(handle, symbol.c_str());
    } catch (...) {
        return nullptr;
    }
}

uint64_t NativeLibrary::Generation() { return g_generation.load(std::memory_order_acquire); }

void NativeLibrary::ResetForTests(std::string searchFolder)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (auto& [name, library] : registry.libraries) {
        std::lock_guard libraryLock(library->m_mutex);
        library->m_handle = nullptr;
    }
    registry.searchFolder = std::move(searchFolder);
    // Entry points read the generation before their lookup, so an address found while this reset
    // runs carries the earlier number and is looked up again.
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace platform
