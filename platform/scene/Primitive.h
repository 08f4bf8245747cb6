// Ready-made primitive shapes (GameObject.CreatePrimitive in the platform engine): a new active
// root object named after the shape ("Capsule", "Cube", ...) that carries a PrimitiveShape
// recording which shape it is. The stand-in keeps no mesh or collider for it. Main thread only.
#pragma once

#include "platform/scene/Component.h"

namespace platform {

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class PrimitiveShape final : public Component {
    MORVANE_OBJECT_TYPE(PrimitiveShape)
    MORVANE_DECLARED_FIELDS(PrimitiveShape, type)
public:
    PrimitiveShape() = default;
    explicit PrimitiveShape(PrimitiveType t) : type(t) {}
    PrimitiveType type = PrimitiveType::Cube;
};

lang::Ref<GameObject> CreatePrimitive(PrimitiveType type);

} // namespace platform
