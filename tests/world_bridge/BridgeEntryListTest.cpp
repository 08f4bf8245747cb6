// The 27 lines of the entry list for the 3D bridge and the avatars, against a list transcribed
// by hand from the entry table: index, variety, the member the wrapper name carries, the
// argument kinds in order and the result kind.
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

// The rows are the reference side of the check: kExpected goes whole to the shared comparison,
// while the part number is worked out from the index. Two rows lie below 9000 and the other 25 run
// without a gap from 9822 to 9846. For a call on an object the first "obj" is the receiver, so
// 9829 has four kinds for the three names x, z and movespeed. The Morvane3DUMorvane3DBridge rows
// have no receiver: 9837 has three kinds for three names. An empty kind string means no arguments,
// as in 9827 and 9834.
const Expected kExpected[] = {
    { 5924, "Method", "EngineGameObjectMethodGetComponentPlayerCamera", "obj", "obj" },
    { 6013, "Method", "EngineGameObjectMethodAddComponentPlayerCamera", "obj", "obj" },
    { 9822, "Method", "UServerPlayer3DMethodSetServerPlayerProperties_oaniattr_received1", "obj,i32,obj", "void" },
    { 9823, "Method", "UServerPlayer3DMethodSetVisible_visible", "obj,bool", "void" },
    { 9824, "Method", "UServerPlayer3DMethodSetGlobalX_x", "obj,f32", "void" },
    { 9825, "Method", "UServerPlayer3DMethodSetGlobalY_y", "obj,f32", "void" },
    { 9826, "Method", "UServerPlayer3DMethodSetGlobalZ_z", "obj,f32", "void" },
    { 9827, "PropertyGet", "UPlayer3DPropertyGet_Instance", "", "obj" },
    { 9828, "PropertySet", "UPlayer3DPropertySet_Instance", "obj", "void" },
    { 9829, "Method", "UPlayer3DMethodTryMove3D_x_z_movespeed", "obj,f32,f32,f32", "void" },
    { 9830, "Method", "UPlayer3DMethodWarpTo_x_y_z_sety", "obj,f32,f32,f32,bool", "void" },
    { 9831, "Method", "UPlayer3DMethodWarpZ_z", "obj,f32", "void" },
    { 9832, "Method", "UPlayer3DMethodDontAcceptWarpBecauseSideLevel_donotaccept", "obj,bool", "void" },
    { 9833, "Method", "UPlayer3DMethodGetPlayerProperty_oaniattr", "obj,i32", "obj" },
    { 9834, "Method", "UPlayer3DMethodDoGoToRandomSpawnAfterNextWarp", "", "void" },
    { 9835, "Method", "UServerNPC3DMethodSetVisible_visible", "obj,bool", "void" },
    { 9836, "Method", "Morvane3DUMorvane3DBridgeMethodLoad3DAssets", "", "void" },
    { 9837, "Method", "Morvane3DUMorvane3DBridgeMethodLoadScene_assetBundleSceneName_assetBundleName_sync", "obj,obj,bool", "void" },
    { 9838, "Method", "Morvane3DUMorvane3DBridgeMethodSetLevelActive_scenename_active_path", "obj,bool,obj", "void" },
    { 9839, "Method", "Morvane3DUMorvane3DBridgeMethodSetPlayer3DSpeed_val", "f32", "void" },
    { 9840, "Method", "Morvane3DUMorvane3DBridgeMethodSetPlayerOrientationDegree_val", "f32", "void" },
    { 9841, "Method", "Morvane3DUMorvane3DBridgeMethodCreateAUServerPlayer3D_name", "obj", "obj" },
    { 9842, "Method", "Morvane3DUMorvane3DBridgeMethodDestroyAUServerPlayer3D_serverPlayer3D", "obj", "void" },
    { 9843, "Method", "Morvane3DUMorvane3DBridgeMethodCreateAUServerNPC3D_name", "obj", "obj" },
    { 9844, "Method", "Morvane3DUMorvane3DBridgeMethodDestroyAUServerNPC3D_serverNPC3d", "obj", "void" },
    { 9845, "Method", "Morvane3DUMorvane3DBridgeMethodSetMode3D_threed", "bool", "void" },
    { 9846, "Method", "Morvane3DUseFullMethodGetServerPlayer3DFromSceneObjectOrParents_go", "obj", "obj" },
};

TEST(BridgeEntryListTest, TheTwentySevenLinesMatchTheTranscription)
{
    // The array takes its size from its rows, so a row dropped or added by mistake would go
    // unnoticed without this count. ASSERT ends the test here, before lines are compared against
    // an incomplete table.
    ASSERT_EQ(std::size(kExpected), 27u);
    // The lambda adds the check that has no column in the table: 5924 and 6013 must carry part
    // "9", and 9822 onwards part "14". A new row is sorted by the same 9000 boundary.
    testsupport::ExpectLinesMatchTranscription(kExpected, "provided bindings_host",
        [](const Expected& e, const testsupport::EntryLine& line) { EXPECT_EQ(line.part, e.index < 9000 ? "9" : "14"); });
}

} // namespace
