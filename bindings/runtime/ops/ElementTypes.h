// Descriptors of the reference element types of the array, list and enumerator families whose
// stand-in class is not (yet) part of platform/: descriptor-only engine classes, enough to type
// arrays and check what is written into them. A class that exists in platform/ is found by its
// full name first, so arrays of it accept its instances. Any thread.
#pragma once

#include "lang/TypeInfo.h"

namespace bindings::ops {

#define MORVANE_REFERENCE_ELEMENT_TYPES(X)                                   \
    X(GameObject, "Engine", "GameObject", EngineObject)                      \
    X(NetPeer, "ReliableUdp", "NetPeer", None)                               \
    X(EngineObject, "Engine", "Object", None)                                \
    X(Component, "Engine", "Component", EngineObject)                        \
    X(Material, "Engine", "Material", EngineObject)                          \
    X(Texture2D, "Engine", "Texture2D", EngineObject)                        \
    X(CommandBuffer, "Engine.Rendering", "CommandBuffer", None)              \
    X(Light, "Engine", "Light", Component)                                   \
    X(AnimatorControllerParameter, "Engine", "AnimatorControllerParameter", None) \
    X(Camera, "Engine", "Camera", Component)                                 \
    X(Collider, "Engine", "Collider", Component)                             \
    X(Collider2D, "Engine", "Collider2D", Component)                         \
    X(CameraRigComponentBase, "CameraRig", "CameraRigComponentBase", Component) \
    X(MeshRenderer, "Engine", "MeshRenderer", Component)                     \
    X(AndroidJavaObject, "Engine", "AndroidJavaObject", None)                \
    X(AndroidJavaClass, "Engine", "AndroidJavaClass", AndroidJavaObject)     \
    X(AndroidJavaProxy, "Engine", "AndroidJavaProxy", None)                  \
    X(PostProcessEffectSettings, "Engine.Rendering.PostProcessing", "PostProcessEffectSettings", EngineObject) \
    X(Mesh, "Engine", "Mesh", EngineObject)                                  \
    X(AnimationClip, "Engine", "AnimationClip", EngineObject)                \
    X(AnimationEvent, "Engine", "AnimationEvent", None)                      \
    X(SocketTask, "HostNet", "SocketTask", None)                             \
    X(Selectable, "Engine.UI", "Selectable", Component)

#define MORVANE_DECLARE_ELEMENT_TYPE(Name, Ns, Simple, Base) const lang::TypeInfo& Name##Type();
MORVANE_REFERENCE_ELEMENT_TYPES(MORVANE_DECLARE_ELEMENT_TYPE)
#undef MORVANE_DECLARE_ELEMENT_TYPE

const lang::TypeInfo& StringType();

} // namespace bindings::ops
