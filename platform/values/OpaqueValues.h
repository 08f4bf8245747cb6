// The platform value types that only cross the binding table and that the host never looks
// into (particle-system modules, animation records, render set-ups and the like): each is an
// opaque fixed-size value with its own descriptor, so each has its own struct store. They are
// declared together because they differ in nothing but name and size.
// Plain values: trivially copyable, safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

// Declares one opaque struct: a zero-initialised array of exactly Size bytes, and a StaticType
// whose body comes from the macro of the same name in OpaqueValues.cpp. Namespace and EngineName
// are accepted but not used here, because the same list line must also serve the definitions,
// which put them in the descriptor. For example, the ShaderTagId line gives a struct with uint8_t
// bytes[4]. A uint8_t array has alignment 1, so a value may sit at an address that a float or a
// pointer could not use; copy the bytes out with memcpy rather than casting to a typed pointer.
#define MORVANE_OPAQUE_VALUE(CppName, Namespace, EngineName, Size) \
    struct CppName {                                                \
        uint8_t bytes[Size] = {};                                   \
        static const lang::TypeInfo& StaticType();                  \
    };
// The single list of opaque types. Each line passes the C++ name, the descriptor's namespace and
// name, and the size in bytes to the macro given as X, so one added line yields the declaration
// here and the size check and StaticType in OpaqueValues.cpp. The two names may differ: Particle
// is registered as ParticleSystemParticle, EmissionBurst as ParticleSystemBurst and JValue as
// jvalue. C++ code uses the first name, while the descriptor carries the second. The size must be
// above zero, as it is an array bound. Every line but the last needs its backslash; without one
// the list would end there.
#define MORVANE_OPAQUE_VALUES(X) \
    X(RenderTextureDescriptor, "Engine", "RenderTextureDescriptor", 52) \
    X(ShaderTagId, "Engine.Rendering", "ShaderTagId", 4) \
    X(ParticleSystemMainModule, "Engine", "ParticleSystemMainModule", 8) \
    X(ParticleSystemEmissionModule, "Engine", "ParticleSystemEmissionModule", 8) \
    X(ParticleSystemShapeModule, "Engine", "ParticleSystemShapeModule", 8) \
    X(ParticleSystemVelocityOverLifetimeModule, "Engine", "ParticleSystemVelocityOverLifetimeModule", 8) \
    X(ParticleSystemLimitVelocityOverLifetimeModule, "Engine", "ParticleSystemLimitVelocityOverLifetimeModule", 8) \
    X(ParticleSystemInheritVelocityModule, "Engine", "ParticleSystemInheritVelocityModule", 8) \
    X(ParticleSystemLifetimeByEmitterSpeedModule, "Engine", "ParticleSystemLifetimeByEmitterSpeedModule", 8) \
    X(ParticleSystemForceOverLifetimeModule, "Engine", "ParticleSystemForceOverLifetimeModule", 8) \
    X(ParticleSystemColorOverLifetimeModule, "Engine", "ParticleSystemColorOverLifetimeModule", 8) \
    X(ParticleSystemColorBySpeedModule, "Engine", "ParticleSystemColorBySpeedModule", 8) \
    X(ParticleSystemSizeOverLifetimeModule, "Engine", "ParticleSystemSizeOverLifetimeModule", 8) \
    X(ParticleSystemSizeBySpeedModule, "Engine", "ParticleSystemSizeBySpeedModule", 8) \
    X(ParticleSystemRotationOverLifetimeModule, "Engine", "ParticleSystemRotationOverLifetimeModule", 8) \
    X(ParticleSystemRotationBySpeedModule, "Engine", "ParticleSystemRotationBySpeedModule", 8) \
    X(ParticleSystemExternalForcesModule, "Engine", "ParticleSystemExternalForcesModule", 8) \
    X(ParticleSystemNoiseModule, "Engine", "ParticleSystemNoiseModule", 8) \
    X(ParticleSystemCollisionModule, "Engine", "ParticleSystemCollisionModule", 8) \
    X(ParticleSystemTriggerModule, "Engine", "ParticleSystemTriggerModule", 8) \
    X(ParticleSystemSubEmittersModule, "Engine", "ParticleSystemSubEmittersModule", 8) \
    X(ParticleSystemTextureSheetAnimationModule, "Engine", "ParticleSystemTextureSheetAnimationModule", 8) \
    X(ParticleSystemLightsModule, "Engine", "ParticleSystemLightsModule", 8) \
    X(ParticleSystemTrailModule, "Engine", "ParticleSystemTrailModule", 8) \
    X(ParticleSystemCustomDataModule, "Engine", "ParticleSystemCustomDataModule", 8) \
    X(ParticleSystemPlayState, "Engine", "ParticleSystemPlayState", 16) \
    X(ParticleSystemTrails, "Engine", "ParticleSystemTrails", 40) \
    X(ParticleEmitParams, "Engine", "ParticleSystemEmitParams", 96) \
    X(Particle, "Engine", "ParticleSystemParticle", 124) \
    X(AnimatorStateInfo, "Engine", "AnimatorStateInfo", 36) \
    X(AnimatorTransitionInfo, "Engine", "AnimatorTransitionInfo", 28) \
    X(AnimatorClipInfo, "Engine", "AnimatorClipInfo", 12) \
    X(MatchTargetWeightMask, "Engine", "MatchTargetWeightMask", 16) \
    X(RenderBuffer, "Engine", "RenderBuffer", 8) \
    X(GateFitParameters, "Engine", "CameraGateFitParameters", 12) \
    X(ScriptableCullingParameters, "Engine.Rendering", "ScriptableCullingParameters", 1568) \
    X(ContactPoint, "Engine", "ContactPoint", 48) \
    X(RenderTargetSetup, "Engine", "RenderTargetSetup", 72) \
    X(GraphicsFence, "Engine.Rendering", "GraphicsFence", 16) \
    X(PhysicsScene, "Engine", "PhysicsScene", 4) \
    X(PhysicsScene2D, "Engine", "PhysicsScene2D", 4) \
    X(PhysicsJobOptions2D, "Engine", "PhysicsJobOptions2D", 72) \
    X(ContactFilter2D, "Engine", "ContactFilter2D", 32) \
    X(ColliderDistance2D, "Engine", "ColliderDistance2D", 32) \
    X(ContactPoint2D, "Engine", "ContactPoint2D", 64) \
    X(CameraState, "CameraRig", "CameraState", 160) \
    X(LensSettings, "CameraRig", "LensSettings", 40) \
    X(TransitionParams, "CameraRig", "TransitionParams", 12) \
    X(BlendDefinition, "CameraRig", "BlendDefinition", 16) \
    X(JValue, "Engine", "jvalue", 8) \
    X(SphericalHarmonicsL2, "Engine.Rendering", "SphericalHarmonicsL2", 108) \
    X(TextGenerationSettings, "Engine", "TextGenerationSettings", 104) \
    X(AccelerationEvent, "Engine", "AccelerationEvent", 16) \
    X(VertexAttributeDescriptor, "Engine.Rendering", "VertexAttributeDescriptor", 16) \
    X(SubMeshDescriptor, "Engine.Rendering", "SubMeshDescriptor", 48) \
    X(MeshDataArray, "Engine", "MeshDataArray", 8) \
    X(CombineInstance, "Engine", "CombineInstance", 156) \
    X(MinMaxCurve, "Engine", "ParticleSystemMinMaxCurve", 40) \
    X(MinMaxGradient, "Engine", "ParticleSystemMinMaxGradient", 56) \
    X(EmissionBurst, "Engine", "ParticleSystemBurst", 64) \
    X(RenderTargetIdentifier, "Engine.Rendering", "RenderTargetIdentifier", 24) \
    X(RenderTargetBinding, "Engine.Rendering", "RenderTargetBinding", 48) \
    X(HumanDescription, "Engine", "HumanDescription", 80) \
    X(Keyframe, "Engine", "Keyframe", 28) \
    X(CharacterInfo, "Engine", "CharacterInfo", 72) \
    X(LODParameters, "Engine.Rendering", "LODParameters", 32) \
    X(CameraProperties, "Engine.Rendering", "CameraProperties", 640) \
    X(ArticulationReducedSpace, "Engine", "ArticulationReducedSpace", 28) \
    X(ArticulationJacobian, "Engine", "ArticulationJacobian", 32) \
    X(CustomBlendable, "CameraRig", "CustomBlendable", 16) \
    X(RaycastResult, "Engine.EventSystems", "RaycastResult", 72) \
    X(UIVertex, "Engine", "UIVertex", 76) \
    X(UICharInfo, "Engine", "UICharInfo", 12) \
    X(Navigation, "Engine.UI", "Navigation", 48) \
    X(ColorBlock, "Engine.UI", "ColorBlock", 72) \
    X(SpriteState, "Engine.UI", "SpriteState", 32) \
    X(LocationInfo, "Engine", "LocationInfo", 32)

// Expands the list into struct declarations inside namespace platform. The list lines carry no
// semicolons because the per-line macro supplies them. That macro only has to exist by this point,
// not where the list is defined, and it is undefined straight after so that OpaqueValues.cpp can
// give the name another body without a redefinition error. The list macro stays defined for files
// that include this header. Types of equal size are still distinct: ParticleSystemNoiseModule and
// ParticleSystemTrailModule both hold 8 bytes, yet one cannot be passed for the other, and each
// has its own descriptor.
MORVANE_OPAQUE_VALUES(MORVANE_OPAQUE_VALUE)
#undef MORVANE_OPAQUE_VALUE

} // namespace platform
