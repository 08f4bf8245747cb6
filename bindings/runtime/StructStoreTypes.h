// The 96 struct-store value types in their fixed order: the order in which Open sizes their
// stores and in which their Release entries stand in the binding table. X(item, type).
#pragma once

#include "platform/math/Color32.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/values/Bounds.h"
#include "platform/values/DateTime.h"
#include "platform/values/Decimal.h"
#include "platform/values/DisconnectInfo.h"
#include "platform/values/IntPtr.h"
#include "platform/values/LayerMask.h"
#include "platform/values/OpaqueValues.h"
#include "platform/values/Plane.h"
#include "platform/values/Ray.h"
#include "platform/values/RaycastHit.h"
#include "platform/values/RaycastHit2D.h"
#include "platform/values/RectInt.h"
#include "platform/values/Resolution.h"
#include "platform/values/SceneRef.h"
#include "platform/values/TimeSpan.h"
#include "platform/values/Touch.h"

// The rows follow each other with no separator, so the macro passed as X must supply its own, as
// the trailing commas in StructStoreRegistry.cpp do. Each number must equal the row's position:
// swapping rows 3 and 4 would make kItems[2] equal 4 and fail the static_assert there. A new row
// also needs both uses of 96 in those asserts raised. Every type must offer StaticType() and work
// with StructStore. Each row except the last ends in a backslash, so a line comment inside the
// list would swallow the rows after it.
#define MORVANE_STRUCT_STORE_TYPES(X) \
    X(1, platform::IntPtr) \
    X(2, platform::Decimal) \
    X(3, platform::Vector2) \
    X(4, platform::Rect) \
    X(5, platform::Color32) \
    X(6, platform::Matrix4x4) \
    X(7, platform::DisconnectInfo) \
    X(8, platform::RaycastHit) \
    X(9, platform::SceneRef) \
    X(10, platform::RenderTextureDescriptor) \
    X(11, platform::Plane) \
    X(12, platform::Resolution) \
    X(13, platform::Bounds) \
    X(14, platform::ShaderTagId) \
    X(15, platform::ParticleSystemMainModule) \
    X(16, platform::ParticleSystemEmissionModule) \
    X(17, platform::ParticleSystemShapeModule) \
    X(18, platform::ParticleSystemVelocityOverLifetimeModule) \
    X(19, platform::ParticleSystemLimitVelocityOverLifetimeModule) \
    X(20, platform::ParticleSystemInheritVelocityModule) \
    X(21, platform::ParticleSystemLifetimeByEmitterSpeedModule) \
    X(22, platform::ParticleSystemForceOverLifetimeModule) \
    X(23, platform::ParticleSystemColorOverLifetimeModule) \
    X(24, platform::ParticleSystemColorBySpeedModule) \
    X(25, platform::ParticleSystemSizeOverLifetimeModule) \
    X(26, platform::ParticleSystemSizeBySpeedModule) \
    X(27, platform::ParticleSystemRotationOverLifetimeModule) \
    X(28, platform::ParticleSystemRotationBySpeedModule) \
    X(29, platform::ParticleSystemExternalForcesModule) \
    X(30, platform::ParticleSystemNoiseModule) \
    X(31, platform::ParticleSystemCollisionModule) \
    X(32, platform::ParticleSystemTriggerModule) \
    X(33, platform::ParticleSystemSubEmittersModule) \
    X(34, platform::ParticleSystemTextureSheetAnimationModule) \
    X(35, platform::ParticleSystemLightsModule) \
    X(36, platform::ParticleSystemTrailModule) \
    X(37, platform::ParticleSystemCustomDataModule) \
    X(38, platform::ParticleSystemPlayState) \
    X(39, platform::ParticleSystemTrails) \
    X(40, platform::ParticleEmitParams) \
    X(41, platform::Particle) \
    X(42, platform::AnimatorStateInfo) \
    X(43, platform::AnimatorTransitionInfo) \
    X(44, platform::AnimatorClipInfo) \
    X(45, platform::MatchTargetWeightMask) \
    X(46, platform::RenderBuffer) \
    X(47, platform::Ray) \
    X(48, platform::GateFitParameters) \
    X(49, platform::ScriptableCullingParameters) \
    X(50, platform::ContactPoint) \
    X(51, platform::RenderTargetSetup) \
    X(52, platform::GraphicsFence) \
    X(53, platform::PhysicsScene) \
    X(54, platform::PhysicsScene2D) \
    X(55, platform::PhysicsJobOptions2D) \
    X(56, platform::ContactFilter2D) \
    X(57, platform::ColliderDistance2D) \
    X(58, platform::RaycastHit2D) \
    X(59, platform::ContactPoint2D) \
    X(60, platform::CameraState) \
    X(61, platform::LensSettings) \
    X(62, platform::TransitionParams) \
    X(63, platform::BlendDefinition) \
    X(64, platform::LayerMask) \
    X(65, platform::TimeSpan) \
    X(66, platform::DateTime) \
    X(67, platform::JValue) \
    X(68, platform::SphericalHarmonicsL2) \
    X(69, platform::TextGenerationSettings) \
    X(70, platform::Touch) \
    X(71, platform::AccelerationEvent) \
    X(72, platform::VertexAttributeDescriptor) \
    X(73, platform::SubMeshDescriptor) \
    X(74, platform::MeshDataArray) \
    X(75, platform::CombineInstance) \
    X(76, platform::MinMaxCurve) \
    X(77, platform::MinMaxGradient) \
    X(78, platform::EmissionBurst) \
    X(79, platform::RenderTargetIdentifier) \
    X(80, platform::RenderTargetBinding) \
    X(81, platform::RectInt) \
    X(82, platform::HumanDescription) \
    X(83, platform::Keyframe) \
    X(84, platform::CharacterInfo) \
    X(85, platform::LODParameters) \
    X(86, platform::CameraProperties) \
    X(87, platform::ArticulationReducedSpace) \
    X(88, platform::ArticulationJacobian) \
    X(89, platform::CustomBlendable) \
    X(90, platform::RaycastResult) \
    X(91, platform::UIVertex) \
    X(92, platform::UICharInfo) \
    X(93, platform::Navigation) \
    X(94, platform::ColorBlock) \
    X(95, platform::SpriteState) \
    X(96, platform::LocationInfo)
