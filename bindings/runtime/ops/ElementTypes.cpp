/*
 * Supplies a type descriptor for each reference element type. Types with a platform class return
 * that class's StaticType(); those in the header's X-macro list get a descriptor that is looked up
 * in the type registry, or defined if absent, on the first call. The list's Base column picks the
 * parent by token pasting. Each generated function keeps its result in a static reference, so
 * later calls skip the lookup.
 */
#include "bindings/runtime/ops/ElementTypes.h"

#include "lang/String.h"
#include "platform/android/AndroidJavaObject.h"
#include "platform/animation/AnimationEvent.h"
#include "platform/net/HostNet.h"
#include "platform/net/ReliableUdp.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/EngineObject.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Selectable.h"

namespace bindings::ops {

namespace {

// A type without a listed base still derives from the root object type, so CommandBuffer gets
// lang::Object as its parent and not a null pointer.
const lang::TypeInfo* NoBase() { return &lang::Object::StaticType(); }

// A registry hit counts only if its full name equals the requested one exactly, for example
// "Engine.Light"; otherwise a new class descriptor is defined.
const lang::TypeInfo& FindOrDefine(const char* ns, const char* name, const lang::TypeInfo* base)
{
    std::string fullName = std::string(ns) + "." + name;
    if (const lang::TypeInfo* known = lang::TypeRegistry::Instance().TryFind(fullName); known && known->FullName() == fullName)
        return *known;
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = ns, .name = name, .baseType = base });
}

} // namespace

// The Base column is pasted onto this prefix, so a new base name in the list needs a macro here
// with the same suffix.
#define MORVANE_BASE_None NoBase()
#define MORVANE_BASE_EngineObject &EngineObjectType()
#define MORVANE_BASE_Component &ComponentType()
// The classes the platform stand-in has are its own descriptors.
const lang::TypeInfo& GameObjectType() { return platform::GameObject::StaticType(); }
const lang::TypeInfo& EngineObjectType() { return platform::EngineObject::StaticType(); }
const lang::TypeInfo& ComponentType() { return platform::Component::StaticType(); }
const lang::TypeInfo& AndroidJavaObjectType() { return platform::AndroidJavaObject::StaticType(); }
const lang::TypeInfo& AndroidJavaClassType() { return platform::AndroidJavaClass::StaticType(); }
const lang::TypeInfo& AndroidJavaProxyType() { return platform::AndroidJavaProxy::StaticType(); }
const lang::TypeInfo& ColliderType() { return platform::Collider::StaticType(); }
const lang::TypeInfo& SelectableType() { return platform::Selectable::StaticType(); }
const lang::TypeInfo& AnimationEventType() { return platform::AnimationEvent::StaticType(); }
const lang::TypeInfo& MeshRendererType() { return platform::MeshRenderer::StaticType(); }
const lang::TypeInfo& NetPeerType() { return platform::reliableudp::NetPeer::StaticType(); }
const lang::TypeInfo& SocketTaskType() { return platform::hostnet::SocketTask::StaticType(); }

// The local static makes concurrent first calls wait for a single initialisation. The Mesh row
// becomes MeshType(), which calls FindOrDefine("Engine", "Mesh", &EngineObjectType()).
#define MORVANE_DEFINE_ELEMENT_TYPE(Name, Ns, Simple, Base)                                      \
    const lang::TypeInfo& Name##Type()                                                           \
    {                                                                                            \
        static const lang::TypeInfo& type = FindOrDefine(Ns, Simple, MORVANE_BASE_##Base);       \
        return type;                                                                             \
    }
MORVANE_DESCRIPTOR_ONLY_ELEMENT_TYPES(MORVANE_DEFINE_ELEMENT_TYPE)
#undef MORVANE_DEFINE_ELEMENT_TYPE

const lang::TypeInfo& StringType() { return lang::String::StaticType(); }

} // namespace bindings::ops
