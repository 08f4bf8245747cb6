#include "bindings/runtime/editor/TypeManagement.h"

#include "lang/Box.h"
#include "lang/String.h"
#include "lang/TextCodec.h"

namespace bindings::editor {

namespace {

constexpr const char* kGeneratorAssembly = "Assemblies-BindingsGenerator-Editor";

StaticInvoker& Invoker()
{
    static StaticInvoker invoker;
    return invoker;
}

// Without the host's call by name: the last type of that simple name in the assembly.
lang::Ref<lang::Object> InvokeDirectly(const std::string& assembly, const std::string& type, const std::string& method,
                                       const std::optional<lang::ObjectArgs>& args)
{
    std::string simple = type.substr(type.find_last_of('.') == std::string::npos ? 0 : type.find_last_of('.') + 1);
    const lang::MethodInfo* found = nullptr;
    for (const auto& loaded : lang::AssemblyLoader::Instance().Loaded())
        if (loaded->Name() == assembly)
            for (const lang::AssemblyType& t : loaded->Types())
                if (t.Name() == simple)
                    found = t.TryFindPublicStatic(method);
    if (!found)
        lang::Throw<lang::TargetInvocationException>(lang::text::WidenAscii("InvokeStaticMethod=assemblyName =" + assembly + "not found  looking for typename="
                                                                           + type + " funcName=" + method));
    return found->Invoke(args);
}

} // namespace

void TypeManagement::SetInvoker(StaticInvoker invoker) { Invoker() = std::move(invoker); }

lang::Ref<lang::Object> TypeManagement::Invoke(const std::string& type, const std::string& method, const std::string& argument)
{
    lang::ObjectArgs args{ lang::String::FromUtf8Lossy(argument) };
    if (Invoker())
        return Invoker()(kGeneratorAssembly, type, method, args);
    return InvokeDirectly(kGeneratorAssembly, type, method, args);
}

std::string TypeManagement::GetType(const std::string& typeName)
{
    lang::Ref<lang::Object> result = Invoke("NativeScript.Editor.TypeManagement", "GetType", typeName);
    // The generator answers the type; a descriptor-less answer carries its full name as text.
    if (auto text = lang::TryCast<lang::String>(result))
        return text->ToUtf8();
    if (!result)
        lang::Throw<lang::NullReferenceException>();
    return result->GetType().FullName();
}

TypeKind GenerateBindings::GetTypeKindFromString(const std::string& typeName)
{
    lang::Ref<lang::Object> result = TypeManagement::Invoke("NativeScript.Editor.GenerateBindings", "GetTypeKindFromString", typeName);
    return lang::Unbox<TypeKind>(result);
}

} // namespace bindings::editor
