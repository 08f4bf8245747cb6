// The loader of one played level (a component on the map-loader object). What all maps share
// lives in its statics: the streaming centre and the level camera (set by the level manager,
// given to light glows). Main thread only.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/ScriptComponent.h"

namespace Morvane3D {

class SimpleLoadMap : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(SimpleLoadMap)
public:
    static inline platform::Vector3 playerPosition {};
    static inline lang::Ref<platform::Camera> cam;
};

} // namespace Morvane3D
