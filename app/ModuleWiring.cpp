#include "app/ModuleWiring.h"

#include "bindings/host/HostBridgeEntries.h"
#include "bindings/runtime/Registration.h"

namespace app {

void RegisterModules()
{
    bindings::RegisterAssembly();
    bindings::ProvideHostBridgeEntries();
    // The renderer and sound modules fill host::HostModules here once they are built.
}

} // namespace app
