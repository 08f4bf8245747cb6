#include "lang/Reflection.h"

#include <algorithm>
#include <deque>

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

MethodInfo::MethodInfo(std::string name, std::vector<std::string> parameterTypeNames, InstanceOperation body, Visibility visibility)
    : m_name(std::move(name))
    , m_parameterTypeNames(std::move(parameterTypeNames))
    , m_instanceBody(std::move(body))
    , m_visibility(visibility)
    , m_binding(Binding::Instance)
{
}

namespace {

[[noreturn]] void ThrowInvocationFailure()
{
    Throw<TargetInvocationException>(u"Exception has been thrown by the target of an invocation.", CurrentExceptionObject());
}

} // namespace

static const ObjectArgs& NoArguments()
{
    static const ObjectArgs none;
    return none;
}

Ref<Object> MethodInfo::Invoke(const std::optional<ObjectArgs>& args) const { return Invoke(nullptr, args ? *args : NoArguments()); }

Ref<Object> MethodInfo::Invoke(const ObjectArgs& args) const { return Invoke(nullptr, args); }

Ref<Object> MethodInfo::Invoke(const Ref<Object>& target, const std::optional<ObjectArgs>& args) const
{
    return Invoke(target, args ? *args : NoArguments());
}

Ref<Object> MethodInfo::Invoke(const Ref<Object>& target, const ObjectArgs& actual) const
{
    if (m_instanceBody && !target)
        Throw<TargetException>();
    if (actual.size() != m_parameterTypeNames.size())
        Throw<TargetParameterCountException>();
    try {
        return m_instanceBody ? m_instanceBody(target, actual) : m_body(actual);
    } catch (...) {
        ThrowInvocationFailure();
    }
}

std::vector<const TypeInfo*> MethodInfo::ParameterTypes() const
{
    std::vector<const TypeInfo*> types;
    for (const std::string& name : m_parameterTypeNames)
        types.push_back(TypeRegistry::Instance().TryFind(name));
    return types;
}

FieldInfo::FieldInfo(std::string name, const TypeInfo& fieldType, Getter getter, Setter setter, Visibility visibility)
    : m_name(std::move(name)), m_fieldType(&fieldType), m_getter(std::move(getter)), m_setter(std::move(setter)), m_visibility(visibility)
{
}

Ref<Object> FieldInfo::GetValue(const Ref<Object>& target) const
{
    if (!target)
        Throw<TargetException>(u"Non-static field requires a target.");
    return m_getter(*target);
}

void FieldInfo::SetValue(const Ref<Object>& target, const Ref<Object>& value) const
{
    if (!target)
        Throw<TargetException>(u"Non-static field requires a target.");
    m_setter(*target, value);
}

PropertyInfo::PropertyInfo(std::string name, const TypeInfo& propertyType, Getter getter, Setter setter, Visibility visibility)
    : m_name(std::move(name)), m_propertyType(&propertyType), m_getter(std::move(getter)), m_setter(std::move(setter)), m_visibility(visibility)
{
}

Ref<Object> PropertyInfo::GetValue(const Ref<Object>& target) const
{
    if (!target)
        Throw<TargetException>();
    try {
        return m_getter(*target);
    } catch (...) {
        ThrowInvocationFailure();
    }
}

void PropertyInfo::SetValue(const Ref<Object>& target, const Ref<Object>& value) const
{
    if (!target)
        Throw<TargetException>();
    if (!m_setter)
        Throw<ArgumentException>(u"Property set method not found.");
    try {
        m_setter(*target, value);
    } catch (...) {
        ThrowInvocationFailure();
    }
}

struct MemberRegistry::Members {
    std::deque<MethodInfo> methods;
    std::deque<FieldInfo> fields;
    std::deque<PropertyInfo> properties;
};

MemberRegistry& MemberRegistry::Instance()
{
    static MemberRegistry registry;
    return registry;
}

const MemberRegistry::Members* MemberRegistry::TryMembers(const TypeInfo& type) const
{
    for (const auto& [known, members] : m_types)
        if (known == &type)
            return members.get();
    return nullptr;
}

MemberRegistry::Members& MemberRegistry::MembersOf(const TypeInfo& type)
{
    if (const Members* known = TryMembers(type))
        return const_cast<Members&>(*known);
    m_types.emplace_back(&type, std::make_unique<Members>());
    return *m_types.back().second;
}

void MemberRegistry::AddMethod(const TypeInfo& type, MethodInfo method)
{
    std::lock_guard lock(m_mutex);
    MembersOf(type).methods.push_back(std::move(method));
}

void MemberRegistry::AddField(const TypeInfo& type, FieldInfo field)
{
    std::lock_guard lock(m_mutex);
    MembersOf(type).fields.push_back(std::move(field));
}

void MemberRegistry::AddProperty(const TypeInfo& type, PropertyInfo property)
{
    std::lock_guard lock(m_mutex);
    MembersOf(type).properties.push_back(std::move(property));
}

std::vector<const MethodInfo*> MemberRegistry::Methods(const TypeInfo& type, std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    std::vector<const MethodInfo*> found;
    for (const TypeInfo* t = &type; t; t = t->BaseType())
        if (const Members* members = TryMembers(*t))
            for (const MethodInfo& m : members->methods)
                if (m.Name() == name)
                    found.push_back(&m);
    return found;
}

const FieldInfo* MemberRegistry::TryFindPublicField(const TypeInfo& type, std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    for (const TypeInfo* t = &type; t; t = t->BaseType())
        if (const Members* members = TryMembers(*t))
            for (const FieldInfo& f : members->fields)
                if (f.Name() == name && f.IsPublic())
                    return &f;
    return nullptr;
}

const PropertyInfo* MemberRegistry::TryFindPublicProperty(const TypeInfo& type, std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    for (const TypeInfo* t = &type; t; t = t->BaseType())
        if (const Members* members = TryMembers(*t))
            for (const PropertyInfo& p : members->properties)
                if (p.Name() == name && p.IsPublic())
                    return &p;
    return nullptr;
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
