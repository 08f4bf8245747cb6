// Run-time type descriptors: what the native boundary needs to know about an object
// (its names, its kind, its base type and interfaces, enum members, array element type).
// Descriptors live for the whole process; the registry is safe to use from any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lang {

enum class TypeKind { Class, Interface, ManagedStruct, FullStruct, Enum, Primitive, Array };

// The stand-in platform's types live below this namespace; encoded names drop it,
// as the platform engine's own root namespace is dropped.
inline constexpr std::string_view kPlatformRootNamespace = "Engine";

struct EnumMember {
    std::string name;
    int64_t value;
};

class TypeInfo {
public:
    struct Definition {
        TypeKind kind = TypeKind::Class;
        std::string ns = {};                     // "System", "Engine.UI", "" for none
        std::string name = {};                   // simple name
        const TypeInfo* declaringType = nullptr;  // for nested types
        const TypeInfo* baseType = nullptr;
        std::vector<const TypeInfo*> interfaces = {};
        std::vector<EnumMember> enumMembers = {};
        const TypeInfo* elementType = nullptr;   // arrays
        int32_t rank = 0;                        // arrays
    };

    explicit TypeInfo(Definition definition);

    TypeKind Kind() const { return m_def.kind; }
    const std::string& Namespace() const { return m_def.ns; }
    const std::string& Name() const { return m_def.name; }
    // Namespace, enclosing types joined by '+', then the simple name.
    const std::string& FullName() const { return m_fullName; }
    // The full name without the platform root namespace.
    std::string EncodedName() const;
    const TypeInfo* BaseType() const { return m_def.baseType; }
    const TypeInfo* DeclaringType() const { return m_def.declaringType; }
    const std::vector<const TypeInfo*>& Interfaces() const { return m_def.interfaces; }
    const std::vector<EnumMember>& EnumMembers() const { return m_def.enumMembers; }
    const TypeInfo* ElementType() const { return m_def.elementType; }
    int32_t Rank() const { return m_def.rank; }

    bool IsValueType() const;
    // True when a value of this type may be stored where `target` is expected.
    bool IsAssignableTo(const TypeInfo& target) const;
    // The member name for an enum value; empty when the value has no member.
    std::string_view TryEnumMemberName(int64_t value) const;

private:
    Definition m_def;
    std::string m_fullName;
};

// Finds descriptors by full or simple name. Every descriptor made through DefineType or
// ArrayTypeOf is registered; the last one defined under a simple name wins that name.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    const TypeInfo& Define(TypeInfo::Definition definition);
    const TypeInfo& ArrayTypeOf(const TypeInfo& element, int32_t rank = 1);
    const TypeInfo* TryFind(std::string_view fullOrSimpleName) const;

private:
    const TypeInfo& DefineLocked(TypeInfo::Definition definition);

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, const TypeInfo*> m_byFullName;
    std::unordered_map<std::string, const TypeInfo*> m_bySimpleName;
};

inline const TypeInfo& DefineType(TypeInfo::Definition definition)
{
    return TypeRegistry::Instance().Define(std::move(definition));
}

} // namespace lang
