// The 70 lines of the entry list for the 3D classes and the following camera, checked against
// a list transcribed by hand from their descriptions: index, variety, the member the wrapper
// name carries, the argument kinds in order and the result kind.
#include <gtest/gtest.h>

#include "tests/support/EntryListLines.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Expected = testsupport::TranscribedEntry;

// Transcribed from the two entry tables, row by row.
const Expected kExpected[] = {
    // RenderSettings3D
    { 1833, "Constructor", "RenderSettings3DConstructor", "", "obj" },
    { 1834, "PropertyGet", "RenderSettings3DPropertyGet_Maincamera", "", "obj" },
    { 1835, "Method", "RenderSettings3DMethodOverridePointLightsIntensity_level", "f32", "void" },
    { 1836, "Method", "RenderSettings3DMethodOverridePointLightsRange_range", "f32", "void" },
    { 1837, "Method", "RenderSettings3DMethodEnableAllPointLight_enable", "bool", "void" },
    // InternalExtensions3D
    { 1872, "Constructor", "InternalExtensions3DConstructor", "", "obj" },
    { 1873, "PropertyGet", "InternalExtensions3DPropertyGet_OldPlayerSystemEnabled", "", "bool" },
    { 1874, "PropertySet", "InternalExtensions3DPropertySet_OldPlayerSystemEnabled", "bool", "void" },
    { 1875, "PropertyGet", "InternalExtensions3DPropertyGet_SyncServerPlayersTransformFromMorvaneLegacySystem", "", "bool" },
    { 1876, "PropertySet", "InternalExtensions3DPropertySet_SyncServerPlayersTransformFromMorvaneLegacySystem", "bool", "void" },
    // Morvane3D.PartitionSystem
    { 1877, "Constructor", "Morvane3DPartitionSystemConstructor", "", "obj" },
    { 1878, "Method", "Morvane3DPartitionSystemMethodSetPartitionLoopNumberOfChunks_", "i32,i32,i32,i32,i32", "void" },
    { 1879, "Method", "Morvane3DPartitionSystemMethodGetNearestTile_position", "full:Vector3", "obj" },
    { 1880, "Method", "Morvane3DPartitionSystemMethodSetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum_cam_doset", "obj,bool", "void" },
    { 1881, "Method", "Morvane3DPartitionSystemMethodSetPartitionLoopObjectToFollow_objectToFollow", "obj", "void" },
    { 1882, "Method", "Morvane3DPartitionSystemMethodUnsetPartitionLoopObjectToFollow", "", "void" },
    // TilesManagement
    { 2549, "Constructor", "TilesManagementConstructor", "", "obj" },
    { 2550, "Method", "TilesManagementMethodFindTileInParent_tr", "obj", "obj" },
    // PlayerCamera
    { 8797, "Constructor", "PlayerCameraConstructor", "", "obj" },
    { 8798, "PropertyGet", "PlayerCameraPropertyGet_Instance", "", "obj" },
    { 8799, "PropertySet", "PlayerCameraPropertySet_Instance", "obj", "void" },
    { 8800, "PropertyGet", "PlayerCameraPropertyGet_RelativePosition", "obj", "full:Vector3" },
    { 8801, "PropertySet", "PlayerCameraPropertySet_RelativePosition", "obj,full:Vector3", "void" },
    { 8802, "PropertyGet", "PlayerCameraPropertyGet_RelativeRotation", "obj", "full:Vector3" },
    { 8803, "PropertySet", "PlayerCameraPropertySet_RelativeRotation", "obj,full:Vector3", "void" },
    { 8804, "PropertyGet", "PlayerCameraPropertyGet_PositionRelativeToPlayer", "obj", "bool" },
    { 8805, "PropertySet", "PlayerCameraPropertySet_PositionRelativeToPlayer", "obj,bool", "void" },
    { 8806, "PropertyGet", "PlayerCameraPropertyGet_RotationRelativeToPlayer", "obj", "bool" },
    { 8807, "PropertySet", "PlayerCameraPropertySet_RotationRelativeToPlayer", "obj,bool", "void" },
    { 8808, "PropertyGet", "PlayerCameraPropertyGet_RotationSpeed", "obj", "f32" },
    { 8809, "PropertySet", "PlayerCameraPropertySet_RotationSpeed", "obj,f32", "void" },
    { 8810, "PropertyGet", "PlayerCameraPropertyGet_PositionSpeed", "obj", "f32" },
    { 8811, "PropertySet", "PlayerCameraPropertySet_PositionSpeed", "obj,f32", "void" },
    { 8812, "PropertyGet", "PlayerCameraPropertyGet_Freecam", "obj", "bool" },
    { 8813, "PropertySet", "PlayerCameraPropertySet_Freecam", "obj,bool", "void" },
    { 8814, "FieldGet", "PlayerCameraFieldGet_CamRotationSpeed", "obj", "f32" },
    { 8815, "FieldSet", "PlayerCameraFieldSet_CamRotationSpeed", "obj,f32", "void" },
    { 8816, "FieldGet", "PlayerCameraFieldGet_Cam", "obj", "obj" },
    { 8817, "FieldSet", "PlayerCameraFieldSet_Cam", "obj,obj", "void" },
    { 8818, "FieldGet", "PlayerCameraFieldGet_ThirdPersonCamera", "obj", "bool" },
    { 8819, "FieldSet", "PlayerCameraFieldSet_ThirdPersonCamera", "obj,bool", "void" },
    { 8820, "FieldGet", "PlayerCameraFieldGet_Skybox", "obj", "obj" },
    { 8821, "FieldSet", "PlayerCameraFieldSet_Skybox", "obj,obj", "void" },
    { 8822, "FieldGet", "PlayerCameraFieldGet_DephtNormalCam", "obj", "obj" },
    { 8823, "FieldSet", "PlayerCameraFieldSet_DephtNormalCam", "obj,obj", "void" },
    { 8824, "FieldGet", "PlayerCameraFieldGet_ThirdPersonCameraBaseRotation", "obj", "f32" },
    { 8825, "FieldSet", "PlayerCameraFieldSet_ThirdPersonCameraBaseRotation", "obj,f32", "void" },
    { 8826, "FieldGet", "PlayerCameraFieldGet_ThirdPersonCameraBasePosition", "obj", "full:Vector3" },
    { 8827, "FieldSet", "PlayerCameraFieldSet_ThirdPersonCameraBasePosition", "obj,full:Vector3", "void" },
    { 8828, "FieldGet", "PlayerCameraFieldGet_ThirdPersonCameraLerpPlayerToCameraRotation", "obj", "f32" },
    { 8829, "FieldSet", "PlayerCameraFieldSet_ThirdPersonCameraLerpPlayerToCameraRotation", "obj,f32", "void" },
    { 8830, "FieldGet", "PlayerCameraFieldGet_ThirdPersonCameraLerpPlayerToCameraPosition", "obj", "f32" },
    { 8831, "FieldSet", "PlayerCameraFieldSet_ThirdPersonCameraLerpPlayerToCameraPosition", "obj,f32", "void" },
    { 8832, "FieldGet", "PlayerCameraFieldGet_DephtNormalsRtt", "obj", "obj" },
    { 8833, "FieldSet", "PlayerCameraFieldSet_DephtNormalsRtt", "obj,obj", "void" },
    { 8834, "Method", "PlayerCameraMethodStart", "obj", "void" },
    { 8835, "Method", "PlayerCameraMethodStart3DRendering", "obj", "void" },
    { 8836, "Method", "PlayerCameraMethodMoveCamera", "obj", "void" },
    { 8837, "Method", "PlayerCameraMethodUpdate", "obj", "void" },
    { 8838, "Method", "PlayerCameraMethodStartTransitionImageEffect_effect_duration", "obj,i32,f32", "void" },
    { 8839, "Method", "PlayerCameraMethodMakeCameraDephtTexture_width_height", "obj,i32,i32", "void" },
    // the engine's generic operations for PlayerCamera
    { 55, "Method", "EngineObjectMethodInstantiate_original", "obj", "obj" },
    { 180, "Method", "EngineObjectMethodInstantiate_original_position_rotation", "obj,full:Vector3,full:Quaternion", "obj" },
    { 305, "Method", "EngineObjectMethodInstantiate_original_position_rotation_parent", "obj,full:Vector3,full:Quaternion,obj", "obj" },
    { 430, "Method", "EngineObjectMethodInstantiate_original_parent", "obj,obj", "obj" },
    { 555, "Method", "EngineObjectMethodInstantiate_original_parent_worldPositionStays", "obj,obj,bool", "obj" },
    { 684, "Method", "EngineObjectMethodFindObjectOfType", "", "obj" },
    { 809, "Method", "EngineObjectMethodFindObjectOfType_includeInactive", "bool", "obj" },
    { 6117, "Method", "EngineComponentMethodGetComponent", "obj", "obj" },
    { 6204, "Method", "EngineComponentMethodGetComponentInChildren", "obj", "obj" },
};

// Returns the map by value, keyed by the entry's index, so a caller must hold it in a local for as
// long as it uses a reference into it.
std::map<int, testsupport::EntryLine> ReadList() { return testsupport::ReadEntryList(); }

// Compares the whole table with the list in one go. The table is the reference here: it was
// written by hand, so a mismatch should be settled by looking at the entry's own description and
// not by copying the list's line into the table, which would leave the test comparing the list
// with itself.
TEST(World3DEntryListTest, TheSeventyLinesMatchTheTranscription)
{
    // Guards the table before it is used, because a row lost from it would otherwise just go
    // unchecked. The groups add up as 5 for RenderSettings3D, 5 for InternalExtensions3D, 6 for
    // the partition system, 2 for TilesManagement, 43 for PlayerCamera (8797 to 8839) and 9
    // generic operations, which makes 70. A new row needs this number raised with it, and ASSERT
    // ends the test here if the two disagree.
    ASSERT_EQ(std::size(kExpected), 70u);
    // One text is passed along with the whole array, so it stands for each of the 70 rows. An
    // entry that should carry a different text cannot simply be added to this table; it needs a
    // table and a call of its own.
    testsupport::ExpectLinesMatchTranscription(kExpected, "provided bindings_host");
}

// Covers what the transcription leaves open for the nine generic rows. Their transcribed member,
// such as EngineComponentMethodGetComponent, does not mention PlayerCamera, and neither do their
// argument and result kinds, which are plain "obj", "bool" or the vector and quaternion types.
// Only the end of the name in the list tells which class the operation is bound for, so that end
// is checked here.
TEST(World3DEntryListTest, GenericRowsNameTheCameraAsTheirTypeArgument)
{
    // Kept in a local for the whole test, because the loop below takes references to names stored
    // inside this map.
    const auto lines = ReadList();
    // These are the same nine indices as in the last group of kExpected. They are repeated by
    // hand, so a generic row added to or renumbered in the table has to be changed here too, or
    // this check will miss it.
    for (int index : { 55, 180, 305, 430, 555, 684, 809, 6117, 6204 }) {
        // Adds the index to a failure message, since the comparison below would print just the two
        // strings and the first of them is cut down to its end. The trace lasts for one pass of
        // the loop.
        SCOPED_TRACE(index);
        // Uses at() because the map is const and a missing index must not pass unnoticed: it
        // throws std::out_of_range, which GoogleTest reports as a failure of this test, and the
        // remaining indices are then not visited.
        const std::string& name = lines.at(index).name;
        // Takes as many characters from the end as "PlayerCamera" has, which is 12: a name of 40
        // characters is compared from position 28 on. A name shorter than 12 makes the unsigned
        // subtraction wrap to a huge position, and substr answers that with std::out_of_range, so
        // the test still fails.
        EXPECT_EQ(name.substr(name.size() - std::string("PlayerCamera").size()), "PlayerCamera");
    }
}

} // namespace
