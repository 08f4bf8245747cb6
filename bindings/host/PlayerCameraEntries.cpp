/*
 * Puts the operations of PlayerCamera into the binding table as typed entries. Small free
 * functions in the unnamed namespace adapt constructor, static and member calls to plain
 * functions, and two templates cover the stored values by member pointer. The macros pair such a
 * function with its generated signature type and slot, and ProvidePlayerCameraEntries runs through
 * them once. No state is kept here: the table holds the entries, and the camera or its class holds
 * the data they read and write.
 */
#include "bindings/host/PlayerCameraEntries.h"

#include "bindings/runtime/FullStructs.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "bindings/runtime/ops/ComponentFamilies.h"
#include "world/camera/PlayerCamera.h"

namespace bindings {

namespace {

using lang::Ref;
using platform::Vector3;
using world::PlayerCamera;

// A constructor has no address to hand to ProvideOperation, so this function stands in for it. Its
// result is a newly made object, which is why it is provided with the New variant of the macro.
Ref<PlayerCamera> NewPlayerCamera() { return lang::MakeRef<PlayerCamera>(); }
Ref<PlayerCamera> GetInstance() { return PlayerCamera::Instance(); }
void SetInstance(Ref<PlayerCamera> value) { PlayerCamera::SetInstance(std::move(value)); }

// One read and one write per stored value: properties and fields alike are plain members.
template <auto Member>
auto Read(PlayerCamera& self) { return self.*Member; }
// V is named by the caller because the address of Write is a template argument itself, where
// nothing could deduce it. The value arrives by copy and is moved into the member, so a Ref is
// handed over without a further count up and down.
template <auto Member, class V>
void Write(PlayerCamera& self, V value) { self.*Member = std::move(value); }

// The camera comes first as a reference, followed by the operation's own arguments in table order.
// These forwarders add no check and no state.
void Start(PlayerCamera& self) { self.Start(); }
void Update(PlayerCamera& self) { self.Update(); }
void Start3DRendering(PlayerCamera& self) { self.Start3DRendering(); }
void MoveCamera(PlayerCamera& self) { self.MoveCamera(); }
void StartTransitionImageEffect(PlayerCamera& self, int32_t effect, float duration) { self.StartTransitionImageEffect(effect, duration); }
void MakeCameraDephtTexture(PlayerCamera& self, int32_t width, int32_t height) { self.MakeCameraDephtTexture(width, height); }

} // namespace

// One name gives both the function type and the slot, so the two cannot drift apart. With &Start
// and PlayerCameraMethodStart it becomes ProvideOperation<&Start,
// MorvaneFn_PlayerCameraMethodStart>(MORVANE_ENTRY_PlayerCameraMethodStart). The caller writes the
// ampersand.
#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
#define MORVANE_PROVIDE_NEW(op, name) ProvideOperation<op, MorvaneFn_##name, ResultHandle::New>(MORVANE_ENTRY_##name)
// Expands to two statements, a read and a write, so it must not be the body of an if without
// braces. Property, Freecam, freecam, bool gives PlayerCameraPropertyGet_Freecam and
// PlayerCameraPropertySet_Freecam, both on PlayerCamera::freecam. The extra parentheses around
// Write keep the comma in its template arguments from splitting the macro argument.
#define MORVANE_PROVIDE_VALUE(kind, Name, member, Type)                                          \
    MORVANE_PROVIDE(&Read<&PlayerCamera::member>, PlayerCamera##kind##Get_##Name);               \
    MORVANE_PROVIDE((&Write<&PlayerCamera::member, Type>), PlayerCamera##kind##Set_##Name)

void ProvidePlayerCameraEntries()
{
    // The constructor's slot speaks for the whole group: once it is filled, everything below is
    // skipped. It must therefore remain an entry that this function provides.
    if (ProvidedEntry(MORVANE_ENTRY_PlayerCameraConstructor) != nullptr)
        return;
    MORVANE_PROVIDE_NEW(&NewPlayerCamera, PlayerCameraConstructor);
    // Instance belongs to the class, so neither function takes a camera.
    MORVANE_PROVIDE(&GetInstance, PlayerCameraPropertyGet_Instance);
    MORVANE_PROVIDE(&SetInstance, PlayerCameraPropertySet_Instance);
    // The first argument only picks the Property or Field part of the table name. The last one is
    // the type Write accepts, and it has to convert to the member's type.
    MORVANE_PROVIDE_VALUE(Property, RelativePosition, relativePosition, Vector3);
    MORVANE_PROVIDE_VALUE(Property, RelativeRotation, relativeRotation, Vector3);
    MORVANE_PROVIDE_VALUE(Property, PositionRelativeToPlayer, positionRelativeToPlayer, bool);
    MORVANE_PROVIDE_VALUE(Property, RotationRelativeToPlayer, rotationRelativeToPlayer, bool);
    MORVANE_PROVIDE_VALUE(Property, RotationSpeed, rotationSpeed, float);
    MORVANE_PROVIDE_VALUE(Property, PositionSpeed, positionSpeed, float);
    MORVANE_PROVIDE_VALUE(Property, Freecam, freecam, bool);
    MORVANE_PROVIDE_VALUE(Field, CamRotationSpeed, camRotationSpeed, float);
    MORVANE_PROVIDE_VALUE(Field, Cam, cam, Ref<platform::Camera>);
    MORVANE_PROVIDE_VALUE(Field, ThirdPersonCamera, thirdPersonCamera, bool);
    MORVANE_PROVIDE_VALUE(Field, Skybox, skybox, Ref<platform::Skybox>);
    MORVANE_PROVIDE_VALUE(Field, DephtNormalCam, dephtNormalCam, Ref<platform::Camera>);
    MORVANE_PROVIDE_VALUE(Field, ThirdPersonCameraBaseRotation, thirdPersonCameraBaseRotation, float);
    MORVANE_PROVIDE_VALUE(Field, ThirdPersonCameraBasePosition, thirdPersonCameraBasePosition, Vector3);
    MORVANE_PROVIDE_VALUE(Field, ThirdPersonCameraLerpPlayerToCameraRotation, thirdPersonCameraLerpPlayerToCameraRotation, float);
    MORVANE_PROVIDE_VALUE(Field, ThirdPersonCameraLerpPlayerToCameraPosition, thirdPersonCameraLerpPlayerToCameraPosition, float);
    MORVANE_PROVIDE_VALUE(Field, DephtNormalsRtt, dephtNormalsRtt, Ref<platform::RenderTexture>);
    MORVANE_PROVIDE(&Start, PlayerCameraMethodStart);
    MORVANE_PROVIDE(&Start3DRendering, PlayerCameraMethodStart3DRendering);
    MORVANE_PROVIDE(&MoveCamera, PlayerCameraMethodMoveCamera);
    MORVANE_PROVIDE(&Update, PlayerCameraMethodUpdate);
    // The long suffix spells parameter names and types and must match the generated header to the
    // letter, or the pasted identifiers do not exist and the build fails.
    MORVANE_PROVIDE(&StartTransitionImageEffect, PlayerCameraMethodStartTransitionImageEffect_effect_durationSystemSystem_Int32_SystemSystem_Single);
    MORVANE_PROVIDE(&MakeCameraDephtTexture, PlayerCameraMethodMakeCameraDephtTexture_width_heightSystemSystem_Int32_SystemSystem_Int32);

    // The engine's generic copy, find and get-component operations for the camera, the same
    // families as the tile types'. A copy is a new component, yet it crosses as any object
    // result does (its first handle is new anyway).
    using namespace ops;
    // The five copy entries differ in what follows the original: nothing, a pose, a pose and a
    // parent, a parent, or a parent and the flag worldPositionStays. Each table name must go with
    // the family that takes the same arguments.
    MORVANE_PROVIDE(&InstantiateFamily<PlayerCamera>::Run, EngineObjectMethodInstantiate_originalPlayerCamera_PlayerCamera);
    MORVANE_PROVIDE(&InstantiateAtPoseFamily<PlayerCamera>::Run,
                    EngineObjectMethodInstantiate_original_position_rotationPlayerCamera_EngineEngine_Vector3_EngineEngine_Quaternion_PlayerCamera);
    MORVANE_PROVIDE(
        &InstantiateAtPoseUnderParentFamily<PlayerCamera>::Run,
        EngineObjectMethodInstantiate_original_position_rotation_parentPlayerCamera_EngineEngine_Vector3_EngineEngine_Quaternion_EngineEngine_Transform_PlayerCamera);
    MORVANE_PROVIDE(&InstantiateUnderParentFamily<PlayerCamera>::Run,
                    EngineObjectMethodInstantiate_original_parentPlayerCamera_EngineEngine_Transform_PlayerCamera);
    MORVANE_PROVIDE(&InstantiateUnderParentKeepingPoseFamily<PlayerCamera>::Run,
                    EngineObjectMethodInstantiate_original_parent_worldPositionStaysPlayerCamera_EngineEngine_Transform_SystemSystem_Boolean_PlayerCamera);
    MORVANE_PROVIDE(&FindFirstFamily<PlayerCamera>::Run, EngineObjectMethodFindObjectOfTypePlayerCamera);
    MORVANE_PROVIDE(&FindFirstIncludingInactiveFamily<PlayerCamera>::Run, EngineObjectMethodFindObjectOfType_includeInactiveSystemSystem_Boolean_PlayerCamera);
    MORVANE_PROVIDE(&GetComponentOfComponentFamily<PlayerCamera>::Run, EngineComponentMethodGetComponentPlayerCamera);
    MORVANE_PROVIDE(&GetComponentInChildrenFamily<PlayerCamera>::Run, EngineComponentMethodGetComponentInChildrenPlayerCamera);
}

#undef MORVANE_PROVIDE_VALUE
#undef MORVANE_PROVIDE
#undef MORVANE_PROVIDE_NEW

} // namespace bindings
