// Registers the binding runtime for calls by name: the assembly "Assemblies-Morvane3D" with
// the type "NativeScript.Bindings" (Open, Close, StoreStruct) and its nested type
// "NativeScript.Bindings.ObjectStore" (Get, GetObject, GetHandle, d1ContainsKey, Store,
// Remove, DebugHostHeapUsage, DebugUsage, DebugBindings). The app calls it once at start;
// tests call it too; a second call finds it registered and does nothing. Main thread.
// Modules above the runtime add their own types to the same assembly (the 3D bridge's
// "Morvane3D.UMorvane3DBridge") through AddAssemblyTypes, so that there is only ever one
// assembly of that name: a hook runs every time the assembly is made, in the order the hooks
// were first added; adding one after the assembly is loaded makes the assembly again with
// every hook in place of the loaded one.
#pragma once

#include "lang/Reflection.h"

#include <functional>
#include <string>

namespace bindings {

void RegisterAssembly();

// Adds (or, under a key already used, replaces) the hook that adds a module's types.
void AddAssemblyTypes(const std::string& key, std::function<void(lang::Assembly&)> addTypes);
// Removes a hook (tests); a loaded assembly is made again without it.
void RemoveAssemblyTypes(const std::string& key);

} // namespace bindings
