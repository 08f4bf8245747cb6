// A scene component that holds a mesh filter, a mesh renderer, a box collider and a sphere
// collider reference and does nothing with them: its start step and frame step are empty.
// Main thread only, as every component.
#pragma once

#include "platform/scene/ScriptComponent.h"

namespace platform {
class MeshFilter;
class MeshRenderer;
class BoxCollider;
class SphereCollider;
} // namespace platform

namespace host {

class HostFixMissingPrimitiveType : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(HostFixMissingPrimitiveType)
    MORVANE_DECLARED_FIELDS(HostFixMissingPrimitiveType, mf, mr, bc, sc)
public:
    lang::Ref<platform::MeshFilter> mf;
    lang::Ref<platform::MeshRenderer> mr;
    lang::Ref<platform::BoxCollider> bc;
    lang::Ref<platform::SphereCollider> sc;

    void Start() override {}
    void Update() override {}
};

} // namespace host
