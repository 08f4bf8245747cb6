// A breadth-first search for a descendant by exact name, the parent itself first: the
// shallowest match wins, and on one level the first in child order. Main thread only.
#pragma once

#include "lang/String.h"
#include "platform/scene/Transform.h"

#include <string>

namespace host {

class TransformExtensions final : public lang::Object {
    MORVANE_OBJECT_TYPE(TransformExtensions)
public:
    // The native scripts may make instances; they have no state.
    TransformExtensions() = default;

    // NullReferenceException for a null parent or name.
    static lang::Ref<platform::Transform> FindDeepChild(const lang::Ref<platform::Transform>& parent, const lang::Ref<lang::String>& name);
};

} // namespace host
