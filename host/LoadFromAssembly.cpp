#include "host/LoadFromAssembly.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"

namespace host {

namespace {

void Trace(const std::string& line)
{
    if (LoadFromAssembly::DEBUGLOADFROMASSEMBLY)
        platform::Debug::Log(lang::text::DecodeUtf8Lossy(line));
}

void Line(const std::string& line) { platform::Debug::Log(lang::text::DecodeUtf8Lossy(line)); }
void ErrorLine(const std::string& line) { platform::Debug::LogError(lang::text::DecodeUtf8Lossy(line)); }

std::string_view SimpleName(std::string_view typeName)
{
    const size_t dot = typeName.rfind('.');
    return dot == std::string_view::npos ? typeName : typeName.substr(dot + 1);
}

} // namespace

std::map<std::string, MethodDescriptor, std::less<>>& LoadFromAssembly::Cache()
{
    static std::map<std::string, MethodDescriptor, std::less<>> cache;
    return cache;
}

void LoadFromAssembly::ResetCacheForTests()
{
    Cache().clear();
    ++s_generation;
}

std::shared_ptr<const lang::Assembly> LoadFromAssembly::GetAssemblyByName(std::string_view name)
{
    const auto loaded = lang::AssemblyLoader::Instance().Loaded();
    if (DEBUGLOADFROMASSEMBLY) {
        Trace("GetAssemblyByName=" + std::string(name));
        for (const auto& assembly : loaded)
            Trace(assembly->Name());
    }
    std::shared_ptr<const lang::Assembly> found;
    for (const auto& assembly : loaded) {
        if (assembly->Name() != name)
            continue;
        if (found)
            lang::Throw<lang::InvalidOperationException>(u"More than one loaded assembly is named " +
                                                         lang::text::DecodeUtf8Lossy(name));
        found = assembly;
    }
    return found;
}

MethodDescriptor LoadFromAssembly::Resolve(Caller caller, std::string_view assemblyName, std::string_view typeName,
                                           std::string_view funcName, const std::optional<lang::ObjectArgs>& objs)
{
    const std::string assembly(assemblyName);
    const std::string func(funcName);
    const auto found = GetAssemblyByName(assemblyName);

    std::string lookingFor = "InvokeStaticMethod=assemblyName =" + assembly + " looking for typename=" +
                             std::string(typeName) + " funcName=" + func;
    if (caller == Caller::InvokeStaticMethod)
        lookingFor += " objs.length=" + std::to_string(objs ? objs->size() : 0);
    Trace(lookingFor);

    if (!found) {
        ErrorLine("InvokeStaticMethod=assemblyName =" + assembly + "not found  looking for typename=" +
                  std::string(typeName) + " funcName=" + func);
        lang::Throw<lang::NullReferenceException>();
    }

    const std::string simple(SimpleName(typeName));
    Trace("InvokeStaticMethod=assemblyName =" + assembly + " looking for final WEBGL typename=" + simple +
          " funcName=" + func);

    const lang::AssemblyType* type = nullptr;
    for (const lang::AssemblyType& candidate : found->Types())
        if (candidate.Name() == simple)
            type = &candidate;
    if (!type) {
        ErrorLine("assembly =" + assembly + " type=" + simple + " not found looking for typename=" + simple +
                  " funcName=" + func);
        for (const lang::AssemblyType& existing : found->Types())
            Line("type exists=" + existing.Name());
        lang::Throw<lang::NullReferenceException>();
    }

    const lang::MethodInfo* method = type->TryFindPublicStatic(funcName);
    if (!method)
        return nullptr;
    if (DEBUGLOADFROMASSEMBLY) {
        std::string line = "methodInfo found=" + method->Name() + " prms=" + "prmslength=" +
                           std::to_string(method->ParameterTypeNames().size());
        for (size_t i = 0; i < method->ParameterTypeNames().size(); ++i)
            line += " prm=" + std::to_string(i) + " type=" + method->ParameterTypeNames()[i];
        Trace(line);
    }
    // Shares ownership of the assembly that holds the operation.
    return MethodDescriptor(found, method);
}

std::string LoadFromAssembly::Key(std::string_view assemblyName, std::string_view typeName, std::string_view funcName)
{
    std::string key;
    key.append(assemblyName).append(",").append(typeName).append(",").append(funcName);
    return key;
}

const MethodDescriptor& LoadFromAssembly::Cached(std::string&& key, std::string_view assemblyName, std::string_view typeName,
                                                 std::string_view funcName, const std::optional<lang::ObjectArgs>& objs)
{
    auto& cache = Cache();
    auto cached = cache.find(key);
    if (cached == cache.end()) {
        MethodDescriptor method = Resolve(Caller::InvokeStaticMethod, assemblyName, typeName, funcName, objs);
        cached = cache.emplace(std::move(key), std::move(method)).first;
    }
    return cached->second;
}

lang::Ref<lang::Object> LoadFromAssembly::InvokeStaticMethod(std::string_view assemblyName, std::string_view typeName,
                                                             std::string_view funcName,
                                                             const std::optional<lang::ObjectArgs>& objs)
{
    // Copied: the call may itself call by name and grow the map.
    const MethodDescriptor method = Cached(Key(assemblyName, typeName, funcName), assemblyName, typeName, funcName, objs);
    if (!method)
        lang::Throw<lang::NullReferenceException>();
    return method->Invoke(objs);
}

LoadFromAssembly::StaticCall::StaticCall(std::string_view assemblyName, std::string_view typeName, std::string_view funcName)
    : m_assembly(assemblyName), m_type(typeName), m_func(funcName), m_key(Key(assemblyName, typeName, funcName))
{
}

lang::Ref<lang::Object> LoadFromAssembly::StaticCall::Invoke(const lang::ObjectArgs& objs)
{
    if (m_generation != s_generation) {
        MethodDescriptor fresh = Cached(std::string(m_key), m_assembly, m_type, m_func, objs);
        // A call under way (the call may itself reset the cache and come back here) keeps
        // running the descriptor it read: it stays alive until the outermost call returns.
        if (m_depth > 0 && m_method)
            m_retired.push_back(std::move(m_method));
        m_method = std::move(fresh);
        m_generation = s_generation;
    }
    const lang::MethodInfo* method = m_method.get();
    if (!method)
        lang::Throw<lang::NullReferenceException>();
    struct Depth {
        StaticCall& call;
        ~Depth()
        {
            if (--call.m_depth == 0)
                call.m_retired.clear();
        }
    } depth { *this };
    ++m_depth;
    return method->Invoke(objs);
}

MethodDescriptor LoadFromAssembly::GetMethodInfo(std::string_view assemblyName, std::string_view typeName,
                                                 std::string_view funcName)
{
    MethodDescriptor method = Resolve(Caller::GetMethodInfo, assemblyName, typeName, funcName, std::nullopt);
    if (!method)
        Line("LoadFromAssembly.GetMethodInfo assemblyName=" + std::string(assemblyName) +
             " typeName=" + std::string(SimpleName(typeName)) + " funcName=" + std::string(funcName));
    return method;
}

} // namespace host
