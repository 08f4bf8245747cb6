// Code modules known by name: each module registers an Assembly with its types and their
// public static operations, so that modules without a build dependency on each other can
// call across by name. Operations take a list of objects and give an object (null for none).
// Loading is guarded by a lock; the assemblies themselves are immutable once loaded.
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

enum class Visibility { Public, NonPublic };
enum class Binding { Static, Instance };

class MethodInfo {
public:
    MethodInfo(std::string name, std::vector<std::string> parameterTypeNames, StaticOperation body,
               Visibility visibility = Visibility::Public, Binding binding = Binding::Static);

    const std::string& Name() const { return m_name; }
    const std::vector<std::string>& ParameterTypeNames() const { return m_parameterTypeNames; }
    bool IsPublic() const { return m_visibility == Visibility::Public; }
    bool IsStatic() const { return m_binding == Binding::Static; }

    // Calls the operation; no arguments (nullopt) counts as an empty list. A wrong number of
    // arguments raises TargetParameterCountException; a failure inside the operation comes
    // back as a TargetInvocationException whose inner exception is the operation's own.
    Ref<Object> Invoke(const std::optional<ObjectArgs>& args) const;

private:
    std::string m_name;
    std::vector<std::string> m_parameterTypeNames;
    StaticOperation m_body;
    Visibility m_visibility;
    Binding m_binding;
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
