// Registers the binding runtime for calls by name: the assembly "Assemblies-Morvane3D" with
// the type "NativeScript.Bindings" (Open, Close, StoreStruct) and its nested type
// "NativeScript.Bindings.ObjectStore" (Get, GetObject, GetHandle, d1ContainsKey, Store,
// Remove, DebugHostHeapUsage, DebugUsage, DebugBindings). The app calls it once at start;
// tests call it too; a second call finds it registered and does nothing. Main thread.
#pragma once

namespace bindings {

void RegisterAssembly();

} // namespace bindings
