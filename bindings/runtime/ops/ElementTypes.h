// Descriptors of the reference element types of the array, list and enumerator families. Those
// whose stand-in class is not (yet) part of platform/ are descriptor-only engine classes, enough
// to type arrays and check what is written into them; a descriptor already registered under the
// same full name is used instead. When platform/ gains such a class, point its function here at
// the class's StaticType(), as for the scene object. Any thread.
#pragma once

#include "lang/TypeInfo.h"

namespace bindings::ops {

// Scene object, engine object and component are the platform stand-in's own classes.
const lang::TypeInfo& GameObjectType();
const lang::TypeInfo& EngineObjectType();
const lang::TypeInfo& ComponentType();
// The Java interop classes are the stand-in's (platform/android).
const lang::TypeInfo& AndroidJavaObjectType();
const lang::TypeInfo& AndroidJavaClassType();
const lang::TypeInfo& AndroidJavaProxyType();
// The collider, the UI selectable and the animation event are the stand-in's classes too.
const lang::TypeInfo& ColliderType();
const lang::TypeInfo& SelectableType();
const lang::TypeInfo& AnimationEventType();
const lang::TypeInfo& MeshRendererType();
// The reliable-UDP peer and the multiplayer socket task are the stand-in's (platform/net).
const lang::TypeInfo& NetPeerType();
const lang::TypeInfo& SocketTaskType();

#define MORVANE_DESCRIPTOR_ONLY_ELEMENT_TYPES(X)                             \
    X(Material, "Engine", "Material", EngineObject)                          \
    X(Texture2D, "Engine", "Texture2D", EngineObject)                        \
    X(CommandBuffer, "Engine.Rendering", "CommandBuffer", None)              \
    X(Light, "Engine", "Light", Component)                                   \
    X(AnimatorControllerParameter, "Engine", "AnimatorControllerParameter", None) \
    X(Camera, "Engine", "Camera", Component)                                 \
    X(Collider2D, "Engine", "Collider2D", Component)                         \
    X(CameraRigComponentBase, "CameraRig", "CameraRigComponentBase", Component) \
    X(PostProcessEffectSettings, "Engine.Rendering.PostProcessing", "PostProcessEffectSettings", EngineObject) \
    X(Mesh, "Engine", "Mesh", EngineObject)                                  \
    X(AnimationClip, "Engine", "AnimationClip", EngineObject)

#define MORVANE_DECLARE_ELEMENT_TYPE(Name, Ns, Simple, Base) const lang::TypeInfo& Name##Type();
MORVANE_DESCRIPTOR_ONLY_ELEMENT_TYPES(MORVANE_DECLARE_ELEMENT_TYPE)
#undef MORVANE_DECLARE_ELEMENT_TYPE

const lang::TypeInfo& StringType();

} // namespace bindings::ops
