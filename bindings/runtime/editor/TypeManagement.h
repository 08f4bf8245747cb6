// The two forwarding classes that reach the editor-only generator assembly
// "Assemblies-BindingsGenerator-Editor" by name. In the running host that assembly is absent,
// so both fail: the call by name logs that the assembly was not found and raises
// NullReferenceException. Calls go through an invoker that the composition root installs (the
// host's call by name, LoadFromAssembly); without one, the loaded assemblies are searched
// directly by the same rules, with the same error lines and failures.
// Main thread.
#pragma once

#include "bindings/runtime/editor/JsonRecords.h"
#include "lang/Reflection.h"

#include <functional>
#include <optional>
#include <string>

namespace bindings::editor {

using StaticInvoker = std::function<lang::Ref<lang::Object>(const std::string& assembly, const std::string& type,
                                                            const std::string& method, const std::optional<lang::ObjectArgs>& args)>;

class TypeManagement {
public:
    TypeManagement() = default;
    // The full name of the type the generator finds for a type name.
    static std::string GetType(const std::string& typeName);
    static void SetInvoker(StaticInvoker invoker);
    static lang::Ref<lang::Object> Invoke(const std::string& type, const std::string& method, const std::string& argument);
};

class GenerateBindings {
public:
    GenerateBindings() = default;
    static TypeKind GetTypeKindFromString(const std::string& typeName);
};

} // namespace bindings::editor
