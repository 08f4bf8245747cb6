/*
 * Creates an object named after a primitive shape and attaches a PrimitiveShape component that
 * records the requested type.
 */
#include "platform/scene/Primitive.h"

#include "platform/scene/GameObject.h"

namespace platform {

const lang::TypeInfo& PrimitiveShape::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "PrimitiveShape",
        .baseType = &Component::StaticType() });
    return type;
}

lang::Ref<GameObject> CreatePrimitive(PrimitiveType type)
{
    // Indexed by the numeric value of PrimitiveType, so the order must follow the enum; a value
    // outside it falls back to "Primitive".
    static const char16_t* const names[] = { u"Sphere", u"Capsule", u"Cylinder", u"Cube", u"Plane", u"Quad" };
    const auto index = static_cast<size_t>(type);
    lang::Ref<GameObject> go = GameObject::Create(index < std::size(names) ? names[index] : u"Primitive");
    go->AddComponent<PrimitiveShape>(type);
    return go;
}

} // namespace platform
