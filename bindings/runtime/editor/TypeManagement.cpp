/*
 * Forwards lookups to static methods of the generator assembly, named by strings, and converts the
 * answers to C++ values. GetType and GetTypeKindFromString both pass through
 * TypeManagement::Invoke, which uses the installed invoker if there is one and otherwise searches
 * the loaded assemblies itself. The invoker is state shared by both classes, so installing one
 * redirects every later call.
 */
#include "bindings/runtime/editor/TypeManagement.h"

#include "lang/Box.h"
#include "lang/String.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"

namespace bindings::editor {

namespace {

constexpr const char* kGeneratorAssembly = "Assemblies-BindingsGenerator-Editor";

StaticInvoker& Invoker()
{
    // Being local to the function, it is constructed on first use, so SetInvoker also works during
    // the static initialisation of another source file.
    static StaticInvoker invoker;
    return invoker;
}

// Without the host's call by name (a tool or a test that runs the model alone): the same
// lookup rules, error lines and null-reference failures, without the cache and the traces.
lang::Ref<lang::Object> InvokeDirectly(const std::string& assembly, const std::string& type, const std::string& method,
                                       const std::optional<lang::ObjectArgs>& args)
{
    auto errorLine = [](const std::string& line) { platform::Debug::LogError(lang::text::DecodeUtf8Lossy(line)); };
    std::shared_ptr<const lang::Assembly> found;
    // The loop does not stop at the first hit, because a second assembly of the same name has to
    // be detected and refused.
    for (const auto& loaded : lang::AssemblyLoader::Instance().Loaded())
        if (loaded->Name() == assembly) {
            if (found)
                lang::Throw<lang::InvalidOperationException>(u"More than one loaded assembly is named " + lang::text::DecodeUtf8Lossy(assembly));
            found = loaded;
        }
    if (!found) {
        errorLine("InvokeStaticMethod=assemblyName =" + assembly + "not found  looking for typename=" + type + " funcName=" + method);
        lang::Throw<lang::NullReferenceException>();
    }
    const size_t dot = type.rfind('.');
    // The namespace is ignored in the search: "A.B.C" is looked up as "C".
    const std::string simple = dot == std::string::npos ? type : type.substr(dot + 1);
    const lang::AssemblyType* match = nullptr;
    for (const lang::AssemblyType& t : found->Types())
        if (t.Name() == simple)
            match = &t;
    if (!match) {
        errorLine("assembly =" + assembly + " type=" + simple + " not found looking for typename=" + simple + " funcName=" + method);
        for (const lang::AssemblyType& t : found->Types())
            platform::Debug::Log(lang::text::DecodeUtf8Lossy("type exists=" + t.Name()));
        // The names of all types in the assembly are logged before the throw, to show what could
        // have been asked for.
        lang::Throw<lang::NullReferenceException>();
    }
    const lang::MethodInfo* operation = match->TryFindPublicStatic(method);
    if (!operation)
        lang::Throw<lang::NullReferenceException>();
    return operation->Invoke(args);
}

} // namespace

void TypeManagement::SetInvoker(StaticInvoker invoker) { Invoker() = std::move(invoker); }

lang::Ref<lang::Object> TypeManagement::Invoke(const std::string& type, const std::string& method, const std::string& argument)
{
    lang::ObjectArgs args{ lang::String::FromUtf8Lossy(argument) };
    // An empty std::function tests false, so installing an empty invoker brings the direct search
    // back.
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
    // In the direct search a missing assembly, type or method throws here, before anything is
    // unboxed.
    lang::Ref<lang::Object> result = TypeManagement::Invoke("NativeScript.Editor.GenerateBindings", "GetTypeKindFromString", typeName);
    return lang::Unbox<TypeKind>(result);
}

} // namespace bindings::editor
