/*
 * Builds type descriptors, derives their names, answers questions of kind and assignability, and
 * keeps the process-wide registry that owns the descriptors made through it. The constructor
 * settles both names, and DefineLocked then files the descriptor under them. Descriptors point to
 * one another with raw pointers, which hold because the registry removes none. Define, ArrayTypeOf
 * and TryFind take the registry's mutex; DefineLocked expects it to be held.
 */
#include "lang/TypeInfo.h"

#include <algorithm>

namespace lang {

namespace {

// Walks outward, putting each enclosing name in front: Inner declared in Outer, in namespace N,
// gives "N.Outer+Inner". The namespace is the outermost type's; a nested definition's own ns plays
// no part.
std::string JoinedName(const TypeInfo::Definition& def)
{
    std::string nested = def.name;
    const TypeInfo* outer = def.declaringType;
    while (outer) {
        nested = outer->Name() + "+" + nested;
        // Stops on the outermost type instead of running to null, because its namespace is read
        // below.
        if (!outer->DeclaringType())
            break;
        outer = outer->DeclaringType();
    }
    const std::string& ns = outer ? outer->Namespace() : def.ns;
    return ns.empty() ? nested : ns + "." + nested;
}

} // namespace

TypeInfo::TypeInfo(Definition definition)
    : m_def(std::move(definition))
{
    // One comma fewer than the rank: rank 1 gives "[]", rank 3 gives "[,,]". The max keeps rank 0
    // from becoming a huge unsigned count.
    if (m_def.kind == TypeKind::Array && m_def.elementType) {
        m_fullName = m_def.elementType->FullName() + "[" + std::string(std::max(0, m_def.rank - 1), ',') + "]";
        m_def.name = m_def.elementType->Name() + "[" + std::string(std::max(0, m_def.rank - 1), ',') + "]";
    } else {
        m_fullName = JoinedName(m_def);
    }
}

std::string TypeInfo::EncodedName() const
{
    std::string_view full = m_fullName;
    if (full.starts_with(kPlatformRootNamespace)) {
        std::string_view rest = full.substr(kPlatformRootNamespace.size());
        if (rest.empty())
            return {};
        // The dot marks a whole namespace segment: "Engine.UI.Button" gives "UI.Button", but
        // "EngineTools.X" is returned unchanged.
        if (rest.front() == '.')
            return std::string(rest.substr(1));
    }
    return m_fullName;
}

bool TypeInfo::IsValueType() const
{
    switch (m_def.kind) {
    case TypeKind::ManagedStruct:
    case TypeKind::FullStruct:
    case TypeKind::Enum:
    case TypeKind::Primitive:
        return true;
    default:
        return false;
    }
}

bool TypeInfo::IsAssignableTo(const TypeInfo& target) const
{
    if (&target == this)
        return true;
    if (target.FullName() == "System.Object")
        return true;
    // Two array types are settled here, without the base chain. Arrays of value types convert to
    // no other descriptor, even one with System.Object elements.
    if (m_def.kind == TypeKind::Array && target.Kind() == TypeKind::Array) {
        // Reference arrays are covariant, as in the managed language.
        return m_def.rank == target.Rank() && m_def.elementType && target.ElementType()
            && !m_def.elementType->IsValueType()
            && m_def.elementType->IsAssignableTo(*target.ElementType());
    }
    if (m_def.kind == TypeKind::Array && target.FullName() == "System.Array")
        return true;
    for (const TypeInfo* i : m_def.interfaces)
        if (i && i->IsAssignableTo(target))
            return true;
    return m_def.baseType && m_def.baseType->IsAssignableTo(target);
}

std::string_view TypeInfo::TryEnumMemberName(int64_t value) const
{
    // The first match wins when two members share a value. The returned view points into this
    // descriptor.
    for (const EnumMember& m : m_def.enumMembers)
        if (m.value == value)
            return m.name;
    return {};
}

TypeRegistry& TypeRegistry::Instance()
{
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::Define(TypeInfo::Definition definition)
{
    std::lock_guard lock(m_mutex);
    return DefineLocked(std::move(definition));
}

const TypeInfo& TypeRegistry::DefineLocked(TypeInfo::Definition definition)
{
    // A heap allocation of its own keeps the descriptor's address fixed while m_types grows. A
    // redefinition takes over the map entries, but the older descriptor stays alive.
    auto type = std::make_unique<TypeInfo>(std::move(definition));
    const TypeInfo* result = type.get();
    m_byFullName[result->FullName()] = result;
    m_bySimpleName[result->Name()] = result;
    m_types.push_back(std::move(type));
    return *result;
}

const TypeInfo& TypeRegistry::ArrayTypeOf(const TypeInfo& element, int32_t rank)
{
    // Must match the constructor's spelling of an array's full name, or the lookup would miss and
    // define a duplicate on each call.
    std::string key = element.FullName() + "[" + std::string(std::max(0, rank - 1), ',') + "]";
    // Held across lookup and definition, so racing threads get one descriptor. Calling Define here
    // would lock the mutex twice.
    std::lock_guard lock(m_mutex);
    if (auto it = m_byFullName.find(key); it != m_byFullName.end())
        return *it->second;
    TypeInfo::Definition def;
    def.kind = TypeKind::Array;
    def.ns = element.Namespace();
    def.elementType = &element;
    def.rank = rank;
    // If System.Array is not defined yet, the array keeps a null base; IsAssignableTo still
    // accepts that target by name.
    auto arrayBase = m_byFullName.find("System.Array");
    def.baseType = arrayBase == m_byFullName.end() ? nullptr : arrayBase->second;
    return DefineLocked(std::move(def));
}

const TypeInfo* TypeRegistry::TryFind(std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    std::string key(name);
    if (auto it = m_byFullName.find(key); it != m_byFullName.end())
        return it->second;
    if (auto it = m_bySimpleName.find(key); it != m_bySimpleName.end())
        return it->second;
    return nullptr;
}

} // namespace lang
