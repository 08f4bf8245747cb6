// The host's one assembly for calls by name, "Assemblies-Morvane": the type "Morvane.HostEvents"
// with its public static SendToCpp, and whatever types the modules built apart from the host's
// main classes add through AddTypes (the script extensions add "Morvane.UMorvaneHostBridge").
// Only one assembly of the name may ever be loaded (a second makes every lookup by that name
// fail), so this class owns the name: adding types after Register loads the assembly again,
// the former one unloaded first. Descriptors that LoadFromAssembly already found keep the
// former assembly alive and stay callable. Main thread, at start (app/ and tests).
#pragma once

#include "lang/Reflection.h"

#include <functional>
#include <string>
#include <string_view>

namespace host {

class HostAssembly {
public:
    static constexpr std::string_view kName = "Assemblies-Morvane";

    using Contribution = std::function<void(lang::Assembly&)>;

    // Adds a module's types. `key` names the contribution: adding the same key again replaces
    // the earlier contribution instead of adding its types twice. Types are added in the order
    // of the first AddTypes of each key, after HostEvents.
    static void AddTypes(std::string key, Contribution contribution);
    // Loads the assembly if it is not loaded; idempotent.
    static void Register();
    static bool IsRegistered();

    // Tests: unloads the assembly and forgets every contribution.
    static void ResetForTests();

private:
    static void Load();
};

} // namespace host
