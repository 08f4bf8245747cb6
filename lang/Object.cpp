#include "lang/Object.h"

#include "lang/TextCodec.h"

#include <functional>

namespace lang {

const TypeInfo& Object::StaticType()
{
    static const TypeInfo& type = DefineType({ .kind = TypeKind::Class, .ns = "System", .name = "Object" });
    return type;
}

int32_t Object::GetHashCode() const
{
    auto h = std::hash<const void*>()(this);
    return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32)));
}

std::u16string Object::ToString() const
{
    return text::WidenAscii(GetType().FullName());
}

bool ObjectEquals(const Ref<Object>& a, const Ref<Object>& b)
{
    if (!a || !b)
        return !a && !b;
    return a == b || a->Equals(*b);
}

} // namespace lang
