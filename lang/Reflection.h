// Code modules known by name: each module registers an Assembly with its types and their
// public static operations, so that modules without a build dependency on each other can
// call across by name. Operations take a list of objects and give an object (null for none).
// Loading is guarded by a lock; the assemblies themselves are immutable once loaded.
// A type may also register the members that reflection by name sees on its instances
// (MemberRegistry): instance and static methods, fields and properties, each with the type
// names or descriptors of what it takes and holds; lookups include the base types' members.
#pragma once

#include "lang/Exception.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace lang {

using ObjectArgs = std::vector<Ref<Object>>;
using StaticOperation = std::function<Ref<Object>(const ObjectArgs&)>;
// An operation on an instance: the target, then the arguments.
using InstanceOperation = std::function<Ref<Object>(const Ref<Object>& target, const ObjectArgs&)>;

enum class Visibility { Public, NonPublic };
enum class Binding { Static, Instance };

class MethodInfo {
public:
    MethodInfo(std::string name, std::vector<std::string> parameterTypeNames, StaticOperation body,
               Visibility visibility = Visibility::Public, Binding binding = Binding::Static);
    // An instance method. Parameter type names are full or simple names of the type registry.
    MethodInfo(std::string name, std::vector<std::string> parameterTypeNames, InstanceOperation body,
               Visibility visibility = Visibility::Public);

    const std::string& Name() const { return m_name; }
    const std::vector<std::string>& ParameterTypeNames() const { return m_parameterTypeNames; }
    bool IsPublic() const { return m_visibility == Visibility::Public; }
    bool IsStatic() const { return m_binding == Binding::Static; }

    // Calls the operation; no arguments (nullopt) counts as an empty list. A wrong number of
    // arguments raises TargetParameterCountException; a failure inside the operation comes
    // back as a TargetInvocationException whose inner exception is the operation's own.
    Ref<Object> Invoke(const std::optional<ObjectArgs>& args) const;
    // The same without wrapping the list in an optional (which would copy it).
    Ref<Object> Invoke(const ObjectArgs& args) const;
    // The same on a target, which a static method ignores; an instance method given no target
    // raises TargetException.
    Ref<Object> Invoke(const Ref<Object>& target, const std::optional<ObjectArgs>& args) const;
    Ref<Object> Invoke(const Ref<Object>& target, const ObjectArgs& args) const;
    // The descriptors of the parameter types (null for a name the type registry does not know).
    std::vector<const TypeInfo*> ParameterTypes() const;

private:
    std::string m_name;
    std::vector<std::string> m_parameterTypeNames;
    StaticOperation m_body;
    InstanceOperation m_instanceBody;
    Visibility m_visibility;
    Binding m_binding;
};

// A field of a type's instances: read and written through the target.
class FieldInfo {
public:
    using Getter = std::function<Ref<Object>(const Object& target)>;
    using Setter = std::function<void(Object& target, const Ref<Object>& value)>;

    FieldInfo(std::string name, const TypeInfo& fieldType, Getter getter, Setter setter, Visibility visibility = Visibility::Public);

    const std::string& Name() const { return m_name; }
    const TypeInfo& FieldType() const { return *m_fieldType; }
    bool IsPublic() const { return m_visibility == Visibility::Public; }
    // A null target raises TargetException; a value of another type InvalidCastException (from the setter).
    Ref<Object> GetValue(const Ref<Object>& target) const;
    void SetValue(const Ref<Object>& target, const Ref<Object>& value) const;

private:
    std::string m_name;
    const TypeInfo* m_fieldType;
    Getter m_getter;
    Setter m_setter;
    Visibility m_visibility;
};

// A property of a type's instances; read-only when it has no setter.
class PropertyInfo {
public:
    using Getter = FieldInfo::Getter;
    using Setter = FieldInfo::Setter;

    PropertyInfo(std::string name, const TypeInfo& propertyType, Getter getter, Setter setter = nullptr,
                 Visibility visibility = Visibility::Public);

    const std::string& Name() const { return m_name; }
    const TypeInfo& PropertyType() const { return *m_propertyType; }
    bool IsPublic() const { return m_visibility == Visibility::Public; }
    bool CanWrite() const { return static_cast<bool>(m_setter); }
    // Failures of the accessor come back as TargetInvocationException, as for methods.
    Ref<Object> GetValue(const Ref<Object>& target) const;
    void SetValue(const Ref<Object>& target, const Ref<Object>& value) const;

private:
    std::string m_name;
    const TypeInfo* m_propertyType;
    Getter m_getter;
    Setter m_setter;
    Visibility m_visibility;
};

// The members that reflection by name sees on instances of registered types. Members are only
// added, never removed, so what a lookup answers stays valid. Any thread.
class MemberRegistry {
public:
    static MemberRegistry& Instance();

    void AddMethod(const TypeInfo& type, MethodInfo method);
    void AddField(const TypeInfo& type, FieldInfo field);
    void AddProperty(const TypeInfo& type, PropertyInfo property);

    // The methods of that name, the type's own first (in the order added), then its base types'.
    std::vector<const MethodInfo*> Methods(const TypeInfo& type, std::string_view name) const;
    // The first public field or property of that name, from the type up through its bases.
    const FieldInfo* TryFindPublicField(const TypeInfo& type, std::string_view name) const;
    const PropertyInfo* TryFindPublicProperty(const TypeInfo& type, std::string_view name) const;

private:
    struct Members;
    const Members* TryMembers(const TypeInfo& type) const;
    Members& MembersOf(const TypeInfo& type);

    mutable std::mutex m_mutex;
    std::vector<std::pair<const TypeInfo*, std::unique_ptr<Members>>> m_types;
};

class AssemblyType {
public:
    // `enclosing` holds the names of the enclosing types, outermost first.
    AssemblyType(std::string ns, std::vector<std::string> enclosing, std::string name);

    const std::string& Name() const { return m_name; }
    const std::string& FullName() const { return m_fullName; }
    const std::vector<MethodInfo>& Methods() const { return m_methods; }
    AssemblyType& AddMethod(MethodInfo method);
    // A public static operation of exactly this name, or null.
    const MethodInfo* TryFindPublicStatic(std::string_view name) const;

private:
    std::string m_name;
    std::string m_fullName;
    std::vector<MethodInfo> m_methods;
};

class Assembly {
public:
    explicit Assembly(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    // Types in the order they were added: the assembly's order.
    const std::vector<AssemblyType>& Types() const { return m_types; }
    AssemblyType& AddType(std::string ns, std::string name, std::vector<std::string> enclosing = {});

private:
    std::string m_name;
    std::vector<AssemblyType> m_types;
};

// The assemblies loaded in the process, in load order.
class AssemblyLoader {
public:
    static AssemblyLoader& Instance();

    void Load(std::shared_ptr<const Assembly> assembly);
    // Tests unload what they loaded; every assembly of that name goes.
    void Unload(std::string_view name);
    std::vector<std::shared_ptr<const Assembly>> Loaded() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<const Assembly>> m_assemblies;
};

} // namespace lang
