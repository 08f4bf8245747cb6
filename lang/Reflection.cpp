#include "lang/Reflection.h"

#include <algorithm>

namespace lang {

MethodInfo::MethodInfo(std::string name, std::vector<std::string> parameterTypeNames, StaticOperation body,
                       Visibility visibility, Binding binding)
    : m_name(std::move(name))
    , m_parameterTypeNames(std::move(parameterTypeNames))
    , m_body(std::move(body))
    , m_visibility(visibility)
    , m_binding(binding)
{
}

Ref<Object> MethodInfo::Invoke(const std::optional<ObjectArgs>& args) const
{
    static const ObjectArgs none;
    const ObjectArgs& actual = args ? *args : none;
    if (actual.size() != m_parameterTypeNames.size())
        Throw<TargetParameterCountException>();
    try {
        return m_body(actual);
    } catch (...) {
        Throw<TargetInvocationException>(u"Exception has been thrown by the target of an invocation.", CurrentExceptionObject());
    }
}

AssemblyType::AssemblyType(std::string ns, std::vector<std::string> enclosing, std::string name)
    : m_name(std::move(name))
{
    std::string nested;
    for (const std::string& outer : enclosing)
        nested += outer + "+";
    nested += m_name;
    m_fullName = ns.empty() ? nested : ns + "." + nested;
}

AssemblyType& AssemblyType::AddMethod(MethodInfo method)
{
    m_methods.push_back(std::move(method));
    return *this;
}

const MethodInfo* AssemblyType::TryFindPublicStatic(std::string_view name) const
{
    for (const MethodInfo& m : m_methods)
        if (m.Name() == name && m.IsPublic() && m.IsStatic())
            return &m;
    return nullptr;
}

AssemblyType& Assembly::AddType(std::string ns, std::string name, std::vector<std::string> enclosing)
{
    m_types.emplace_back(std::move(ns), std::move(enclosing), std::move(name));
    return m_types.back();
}

AssemblyLoader& AssemblyLoader::Instance()
{
    static AssemblyLoader loader;
    return loader;
}

void AssemblyLoader::Load(std::shared_ptr<const Assembly> assembly)
{
    std::lock_guard lock(m_mutex);
    m_assemblies.push_back(std::move(assembly));
}

void AssemblyLoader::Unload(std::string_view name)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_assemblies, [&](const auto& a) { return a->Name() == name; });
}

std::vector<std::shared_ptr<const Assembly>> AssemblyLoader::Loaded() const
{
    std::lock_guard lock(m_mutex);
    return m_assemblies;
}

} // namespace lang
