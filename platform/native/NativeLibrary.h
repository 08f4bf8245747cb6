// Dynamic loading of native libraries by name: "name" is found as "lib<name>.so" in the
// search folder, which is the folder set by SetSearchFolder (the app's command line), else
// the environment variable MORVANE_CORE_DIR, else the folder of the running executable.
// A library is opened with its full path when a symbol is first needed. A failed open is not
// remembered: the next lookup tries again, so a library that appears later is found. An
// opened library stays loaded until the process ends (addresses taken from it stay valid).
// Any thread may call; the state is guarded by one lock, and no lock is held while a caller
// runs native code.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

// The name of the native core library.
inline constexpr std::string_view kNativeCoreName = "vivorezovizo";

class NativeLibrary {
public:
    // The process-wide library of that name; the instance lives until the process ends.
    static NativeLibrary& Named(std::string_view name);
    static NativeLibrary& Core() { return Named(kNativeCoreName); }

    // The folder used for every library from now on; empty returns to the default order.
    static void SetSearchFolder(std::string folder);
    // The folder a load would use now, following the order above.
    static std::string ResolveSearchFolder();

    const std::string& Name() const { return m_name; }
    // The full path a load would try now: search folder + "/lib" + name + ".so".
    std::string FilePath() const;
    bool IsLoaded() const;

    // Opens the library if needed. DllNotFoundException naming the path tried when it cannot
    // be opened.
    void Load();
    // The address of an exported symbol. DllNotFoundException when the library cannot be
    // opened, EntryPointNotFoundException when it does not export the symbol.
    void* Lookup(const std::string& symbol);
    // The same without raising: null when the library or the symbol is missing.
    void* TryLookup(const std::string& symbol) noexcept;

    // Changes whenever ResetForTests runs; entry points compare it with the value they saw
    // when they remembered an address. Never 0.
    static uint64_t Generation();

    // Forgets every opened library, every remembered entry-point address and the search
    // folder, then sets searchFolder (empty: the default order). Libraries are not unloaded:
    // opening the same path again gives the same loaded instance. Main thread, tests only.
    static void ResetForTests(std::string searchFolder = {});

private:
    explicit NativeLibrary(std::string name) : m_name(std::move(name)) {}
    void* OpenLocked(const std::string& path, std::string& error);
    // The library's handle, opened if need be; DllNotFoundException when it cannot be.
    void* OpenOrThrow();

    std::string m_name;
    mutable std::mutex m_mutex;
    void* m_handle = nullptr;
};

} // namespace platform
