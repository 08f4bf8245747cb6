#include "lang/Primitives.h"

#include <map>
#include <mutex>
#include <string>

namespace lang {

const TypeInfo& PrimitiveType(const char* simpleName)
{
    static std::mutex mutex;
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    std::lock_guard lock(mutex);
    auto it = types.find(simpleName);
    if (it != types.end())
        return *it->second;
    const TypeInfo& type = DefineType({ .kind = TypeKind::Primitive, .ns = "System", .name = simpleName,
                                        .baseType = &Object::StaticType() });
    types.emplace(simpleName, &type);
    return type;
}

const TypeInfo& DefineEnumType(std::string ns, std::string name, std::vector<EnumMember> members,
                               const TypeInfo* declaringType)
{
    return DefineType({ .kind = TypeKind::Enum, .ns = std::move(ns), .name = std::move(name),
                        .declaringType = declaringType, .baseType = &Object::StaticType(),
                        .enumMembers = std::move(members) });
}

} // namespace lang
