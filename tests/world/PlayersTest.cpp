// The avatars and the player-transform text: the number rules (read back by python's json),
// failed texts, warps, engine coordinates, facing and the orientation.
#include "world/players/UPlayer3D.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Transform.h"
#include "world/bridge/MapLoadingManager.h"
#include "world/camera/InternalExtensions3D.h"
#include "world/loading/SimpleLoadMap.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

using platform::Vector3;
using world::PlayerTransform;

// These tests drive the local player, remote player and NPC avatars and the transform value that
// carries position, facing and velocity between them. Numbers go in through the coordinate
// setters, a warp or the text of property 74, and are read back from the engine transform. A
// remote player holds a received text until Move applies it, while the local player warps as soon
// as the property arrives. Much of the state is static (the local instance, the orientation, the
// streaming centre, the sync switch), so it is cleared before and after each test.
class PlayersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        Clean();
    }
    void TearDown() override
    {
        // The world statics are cleared first and the engine last, so they are let go while the
        // engine still has its scene.
        Clean();
        platform::Engine::ResetForTests();
    }
    static void Clean()
    {
        world::UPlayer3D::ResetForTests();
        world::UServerPlayer3D::ResetForTests();
        world::T3DParams::ResetForTests();
        // The engine coordinates test turns a static switch of this class off and does not turn it
        // back on; it relies on this reset.
        world::InternalExtensions3D::ResetForTests();
        world::MapLoadingManager::ResetForTests();
        Morvane3D::SimpleLoadMap::ResetForTests();
    }
    template <class T>
    static lang::Ref<T> MakeAvatar(const char16_t* name)
    {
        auto go = platform::GameObject::Create(name);
        // The child is in place before the avatar component is added, so code that runs on adding
        // it can already find a first child. The orientation and ancestor tests reach it as
        // GetChild(0).
        platform::GameObject::Create(u"Model")->transform()->SetParent(go->transform());
        return go->AddComponent<T>();
    }
};

std::string Utf8(const std::u16string& s) { return lang::text::EncodeUtf8(s); }

TEST_F(PlayersTest, NumbersRoundToThreeDecimalsHalfToEvenInSinglePrecision)
{
    struct Row {
        float value;
        const char* text;
    };
    // With three decimals the value is scaled by 1000, rounded and scaled back. 0.0625 gives 62.5,
    // a tie, which goes to the even 62 and so to "0.062". -0.0004 gives -0.4 and then "0", without
    // a minus sign. 359.9996 becomes "360" and is not wrapped to 0. Trailing zeros are dropped,
    // and a number of eight digits before the point changes to the exponent form with seven
    // significant digits.
    const Row rows[] = {
        { 12.3456f, "12.346" }, { 0.5f, "0.5" }, { -3.0004f, "-3" }, { 2.0005f, "2" }, { 90.0f, "90" }, { 0.0625f, "0.062" },
        { 0.0f, "0" }, { -0.0004f, "0" }, { 1234567.0f, "1234567" }, { 12345678.0f, "1.234568E+07" }, { -1.5f, "-1.5" },
        { 0.001f, "0.001" }, { 359.9996f, "360" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(Utf8(PlayerTransform::RoundFloat(row.value, 3).f), row.text) << row.value;
    // One decimal: 1.25 scales to 12.5, and the tie goes to the even 12. Rounding half up would
    // give 1.3.
    EXPECT_EQ(Utf8(PlayerTransform::RoundFloat(1.25f, 1).f), "1.2");
    EXPECT_EQ(Utf8(PlayerTransform::RoundFloat(1.35f, 0).f), "1");
}

TEST_F(PlayersTest, TheTransformTextReadsBackInPython)
{
    PlayerTransform t;
    t.position = { 12.3456f, 0.5f, -3.0004f };
    t.yRotation = 90.0f;
    // The velocity is left unset, so the three zeros expected at the end also check its default.
    const std::string json = Utf8(t.ToJson());
    EXPECT_NE(json.find('\n'), std::string::npos) << "indented form";
    const std::string path = ::testing::TempDir() + "player_transform.json";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before python opens it.
    std::ofstream(path) << json;
    const std::string cmd = "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); "
                            "print(list(d), d['position']['x'], d['position']['y'], d['position']['z'], d['yRotation']['f'], "
                            "d['velocity']['x'], d['velocity']['y'], d['velocity']['z'])\" "
        + path;
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 512> buf {};
    std::string out;
    // The pipe is read to its end before it is closed, and output longer than the buffer would
    // arrive in several pieces.
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe))
        out += buf.data();
    // The exit status is python's own: text that json cannot read, or a missing key, ends it with
    // an error and fails here with the text shown.
    ASSERT_EQ(pclose(pipe), 0) << json;
    // The list of keys pins their order in the text as well as their names.
    EXPECT_EQ(out, "['position', 'yRotation', 'velocity'] 12.346 0.5 -3 90 0 0 0\n");

    PlayerTransform back;
    ASSERT_TRUE(back.FromJson(t.ToJson(), true));
    EXPECT_TRUE(back.got3DData);
    // The text holds the rounded number, so 12.3456 comes back as 12.346: a round trip is exact
    // only to three decimals.
    EXPECT_FLOAT_EQ(back.position.x, 12.346f);
    EXPECT_FLOAT_EQ(back.position.z, -3.0f);
    EXPECT_FLOAT_EQ(back.yRotation, 90.0f);
}

TEST_F(PlayersTest, FailedTextsChangeNoField)
{
    const char16_t* good = uR"({"position":{"x":"1","y":"2","z":"3"},"yRotation":{"f":"45"},"velocity":{"x":"0","y":"0","z":"4"}})";
    struct Row {
        const char16_t* text;
        bool logged;
        bool marked;
    };
    // A text is taken whole or not at all. The position of 7s comes first and is readable in
    // several rows, yet a bad or missing later field must leave 1, 2, 3 in place. A decimal comma,
    // as in "7,5", counts as unreadable. A text that lacks "yRotation" is not reported as wrong:
    // it sets the flag, logs nothing and changes no field.
    const Row rows[] = {
        { uR"({"position":{"x":"7","y":"7","z":"7"},"yRotation":{"f":"abc"},"velocity":{"x":"0","y":"0","z":"0"}})", true, false },
        { uR"({"position":{"x":"7","y":"7","z":"7"},"yRotation":{"f":"1"}})", true, false }, // velocity missing
        { uR"({"position":{"x":"7","y":"7"},"yRotation":{"f":"1"},"velocity":{"x":"0","y":"0","z":"0"}})", true, false },
        { u"{not json yRotation", true, false },
        { uR"({"position":{"x":"7","y":"7","z":"7"}})", false, true }, // no "yRotation": only marked
        { uR"({"position":{"x":"7,5","y":"7","z":"7"},"yRotation":{"f":"1"},"velocity":{"x":"0","y":"0","z":"0"}})", true, false },
    };
    for (const auto& row : rows) {
        PlayerTransform t;
        ASSERT_TRUE(t.FromJson(good, true));
        // The good text has just set the flag, so it is cleared to show what the row's text does
        // by itself.
        t.got3DData = false;
        // Capturing starts after the good text was read, so only the row's own lines are counted.
        platform::LogCapture log;
        t.FromJson(row.text, true);
        EXPECT_EQ(t.got3DData, row.marked) << Utf8(row.text);
        EXPECT_EQ(t.position, (Vector3 { 1, 2, 3 })) << Utf8(row.text);
        EXPECT_EQ(t.yRotation, 45.0f);
        EXPECT_EQ(t.velocity, (Vector3 { 0, 0, 4 }));
        const auto lines = log.Texts();
        EXPECT_EQ(lines.size(), row.logged ? 1u : 0u) << Utf8(row.text);
        // The empty check keeps a missing log line a plain test failure instead of an access past
        // the end.
        if (row.logged && !lines.empty()) {
            EXPECT_EQ(lines[0], "transform received from server is wrong, cannot deserialize=" + Utf8(row.text));
        }
    }
    PlayerTransform keep;
    keep.yRotation = 5.0f;
    keep.FromJson(good, false);
    EXPECT_EQ(keep.yRotation, 5.0f) << "setRotation false keeps the facing";
    EXPECT_EQ(keep.position, (Vector3 { 1, 2, 3 }));
}

TEST_F(PlayersTest, TheFloatFormIsLittleEndianWithThePositionReversed)
{
    PlayerTransform t;
    t.position = { 1, 2, 3 };
    t.yRotation = 4;
    t.velocity = { 5, 6, 7 };
    const auto& bytes = t.toByteArray();
    EXPECT_EQ(&bytes, &t.toByteArray()) << "the same array every time";
    // Seven floats of four bytes make 28 bytes: position as z, y, x, then the facing, then
    // velocity as x, y, z. Only the position is reversed.
    const std::array<float, 7> expected { 3, 2, 1, 4, 5, 6, 7 };
    for (size_t i = 0; i < 7; ++i) {
        float f = 0;
        // Copying the bytes avoids reading a float through a byte pointer. The comparison holds on
        // a little-endian machine, where the stored order is the native one.
        std::memcpy(&f, bytes.data() + i * 4, 4);
        EXPECT_EQ(f, expected[i]);
    }
    PlayerTransform back;
    back.yRotation = 9;
    // With false the stored 4 is skipped and the facing stays 9, as with the text form.
    back.FromByteArray(bytes, false);
    EXPECT_EQ(back.position, (Vector3 { 1, 2, 3 }));
    EXPECT_EQ(back.velocity, (Vector3 { 5, 6, 7 }));
    EXPECT_EQ(back.yRotation, 9.0f);
    EXPECT_TRUE(back.got3DData);
    // One byte more than the 28 of the form. The array is all zeros, so an unchanged position
    // shows that the length is refused before anything is copied.
    std::array<uint8_t, 29> tooLong {};
    EXPECT_THROW(back.FromByteArray(tooLong, true), lang::ThrownException);
    EXPECT_EQ(back.position, (Vector3 { 1, 2, 3 }));
    // The position is written with one decimal, the facing without one.
    EXPECT_EQ(Utf8(t.ToString()), "pos=(1.0, 2.0, 3.0) yRot=4");
}

TEST_F(PlayersTest, EngineCoordinatesMoveNpcsAtOnceAndRemotePlayersStayOnTheirTransform)
{
    auto npc = MakeAvatar<world::UServerNPC3D>(u"npc");
    // Legacy x is engine x, legacy y is engine z, and legacy z is the engine height y. Setting 10,
    // 4 and 2 in turn ends at (10, 2, 4).
    npc->SetGlobalX(10);
    EXPECT_EQ(npc->transform()->position(), (Vector3 { 10, 0, 0 }));
    npc->SetGlobalY(4);
    EXPECT_EQ(npc->transform()->position(), (Vector3 { 10, 0, 4 }));
    npc->SetGlobalZ(2);
    EXPECT_EQ(npc->transform()->position(), (Vector3 { 10, 2, 4 }));

    auto remote = MakeAvatar<world::UServerPlayer3D>(u"bob");
    remote->SetGlobalX(10);
    EXPECT_EQ(remote->transform()->position(), (Vector3 {})) << "the received transform decides";
    world::InternalExtensions3D::syncServerPlayersTransformFromMorvaneLegacySystem = false;
    remote->SetGlobalZ(3);
    EXPECT_EQ(remote->transform()->position(), (Vector3 {}));
    // The flag still being set shows that the value was noted but not used up.
    EXPECT_TRUE(remote->GlobalZSet) << "nothing applied while the switch is off";
}

TEST_F(PlayersTest, RemotePlayersFaceTheirVelocityOrTheReceivedFacing)
{
    struct Row {
        const char* velocity;
        float facing;
    };
    // The facing is the heading of the velocity on the ground plane: along +z is 0 degrees, along
    // +x is 90. A purely vertical velocity, like a zero one, has no heading there, so the received
    // 30 is used.
    const Row rows[] = { { R"("x":"0","y":"0","z":"3")", 0.0f }, { R"("x":"3","y":"0","z":"0")", 90.0f }, { R"("x":"0","y":"5","z":"0")", 30.0f },
        { R"("x":"0","y":"0","z":"0")", 30.0f } };
    for (const auto& row : rows) {
        auto remote = MakeAvatar<world::UServerPlayer3D>(u"bob");
        const std::string text = std::string(R"({"position":{"x":"1","y":"2","z":"3"},"yRotation":{"f":"30"},"velocity":{)") + row.velocity + "}}";
        remote->SetServerPlayerProperties(12, lang::text::WidenAscii(text));
        EXPECT_FALSE(remote->playerTransform.got3DData) << "only 74 counts";
        remote->SetServerPlayerProperties(74, lang::text::WidenAscii(text));
        // Move applies the received transform and clears the flag, so one text is applied once.
        remote->Move();
        EXPECT_EQ(remote->transform()->position(), (Vector3 { 1, 2, 3 }));
        EXPECT_NEAR(remote->transform()->eulerAngles().y, row.facing, 1e-3) << row.velocity;
        EXPECT_FALSE(remote->playerTransform.got3DData);
        platform::GameObject::DestroyImmediate(remote->gameObject());
    }
    // Afterwards it stands at the received position plus velocity times the frame time.
    auto remote = MakeAvatar<world::UServerPlayer3D>(u"eve");
    remote->SetServerPlayerProperties(74, uR"({"position":{"x":"1","y":"0","z":"0"},"yRotation":{"f":"0"},"velocity":{"x":"2","y":"0","z":"0"}})");
    remote->Move();
    // 1 + 2 * 0.25 = 1.5: the avatar keeps moving by its last velocity without a new text.
    platform::Engine::Step(0.25);
    EXPECT_NEAR(remote->transform()->position().x, 1.5f, 1e-5);
}

TEST_F(PlayersTest, PropertyTextFailuresAreLoggedAndGoNoFurther)
{
    auto remote = MakeAvatar<world::UServerPlayer3D>(u"bob");
    platform::LogCapture log;
    // An absent text must not throw to the caller; it ends as a single error line.
    remote->SetServerPlayerProperties(74, std::nullopt);
    const auto errors = log.Texts(platform::LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Searching backwards from index 0 tests for the beginning only, leaving the rest of the
    // message open.
    EXPECT_EQ(errors[0].rfind("SetPlayerTransform Exception =", 0), 0u);
}

TEST_F(PlayersTest, WarpsOfTheLocalPlayer)
{
    auto player = MakeAvatar<world::UPlayer3D>(u"TPlayer");
    // Adding the component is enough to publish the local player as the instance.
    ASSERT_EQ(world::UPlayer3D::Instance(), player);
    player->WarpTo(5, 7, 9, false);
    // With the last argument false the given height 7 is ignored and 0.8 is used.
    EXPECT_EQ(player->transform()->position(), (Vector3 { 5, 0.8f, 9 }));
    player->WarpTo(5, 7, 9, true);
    EXPECT_EQ(player->transform()->position(), (Vector3 { 5, 7, 9 }));
    player->DontAcceptWarpBecauseSideLevel(true);
    player->WarpTo(1, 1, 1, true);
    player->SetServerPlayerProperties(74, uR"({"position":{"x":"3","y":"3","z":"3"},"yRotation":{"f":"0"},"velocity":{"x":"0","y":"0","z":"0"}})");
    // Both the direct warp and the one from property 74 are refused while the side level flag is
    // set.
    EXPECT_EQ(player->transform()->position(), (Vector3 { 5, 7, 9 })) << "refused";
    player->WarpZ(2);
    EXPECT_EQ(player->transform()->position(), (Vector3 { 5, 2, 9 })) << "WarpZ is not refused";
    player->DontAcceptWarpBecauseSideLevel(false);

    // Property 74 on the local player warps it, height as given, facing kept.
    player->playerTransform.yRotation = 15;
    player->SetServerPlayerProperties(74, uR"({"position":{"x":"3","y":"4","z":"6"},"yRotation":{"f":"99"},"velocity":{"x":"0","y":"0","z":"0"}})");
    EXPECT_EQ(player->transform()->position(), (Vector3 { 3, 4, 6 }));
    EXPECT_EQ(player->playerTransform.yRotation, 15.0f);
    // A text that does not read does not warp it.
    player->SetServerPlayerProperties(74, uR"({"position":{"x":"8","y":"8","z":"8"},"yRotation":{"f":"0"},"velocity":{"x":"0","y":"zero","z":"0"}})");
    EXPECT_EQ(player->transform()->position(), (Vector3 { 3, 4, 6 }));

    // A random spawn without an active level fails; the request is used up.
    world::UPlayer3D::DoGoToRandomSpawnAfterNextWarp();
    // The request is cleared even though the warp throws, so a later warp is not caught by it
    // again, and the player stays where it was.
    EXPECT_THROW(player->WarpTo(1, 1, 1, true), lang::ThrownException);
    EXPECT_FALSE(world::UPlayer3D::GoToRandomSpawnAfterNextWarp);
    EXPECT_EQ(player->transform()->position(), (Vector3 { 3, 4, 6 }));

    // Of these three neighbouring numbers only 74 yields a text; the others give an empty one, not
    // an error.
    EXPECT_EQ(player->GetPlayerProperty(73), u"");
    EXPECT_EQ(player->GetPlayerProperty(75), u"");
    EXPECT_NE(player->GetPlayerProperty(74).find(u"\"yRotation\""), std::u16string::npos);

    // The one-frame freeze ends two frames later.
    for (int i = 0; i < 3; ++i)
        platform::Engine::Step(0.02);
    // The steps above let freezes begun by the earlier warps run out, so the count is steady
    // before the warp being measured.
    const int32_t ended = player->FreezesEnded();
    player->WarpTo(1, 1, 1, true);
    platform::Engine::Step(0.02);
    // The count is looked at after the first step and after the third, so the freeze must outlast
    // one step and be over by the third.
    EXPECT_EQ(player->FreezesEnded(), ended);
    platform::Engine::Step(0.02);
    platform::Engine::Step(0.02);
    EXPECT_EQ(player->FreezesEnded(), ended + 1);
}

TEST_F(PlayersTest, TheLocalPlayerMoveFeedsTheStreamingCentre)
{
    auto player = MakeAvatar<world::UPlayer3D>(u"TPlayer");
    player->SetGlobalX(4);
    player->SetGlobalY(6);
    player->SetGlobalZ(1);
    EXPECT_EQ(player->transform()->position(), (Vector3 { 4, 1, 6 }));
    // The streaming centre is a static that follows the player's transform at each coordinate
    // change, with no frame step needed.
    EXPECT_EQ(Morvane3D::SimpleLoadMap::playerPosition, (Vector3 { 4, 1, 6 }));
    // The third argument scales the first two: 1 * 3 is stored as xorvel and 2 * 3 as zorvel.
    player->TryMove3D(1, 2, 3);
    EXPECT_EQ(player->xorvel, 3.0f);
    EXPECT_EQ(player->zorvel, 6.0f);
    EXPECT_EQ(player->transform()->position(), (Vector3 { 4, 1, 6 })) << "moves nothing";
}

TEST_F(PlayersTest, OrientationTurnsTheFirstChild)
{
    auto player = MakeAvatar<world::UPlayer3D>(u"TPlayer");
    // The angle is in radians and the model stands 90 degrees ahead of it: 0 gives 90, and minus a
    // quarter turn gives 0.
    player->RotatePlayer(0.0f);
    // The first turn computes the shared static rotations, and this flag records that they are
    // ready.
    EXPECT_TRUE(world::UServerPlayer3D::calculateRotationsDone);
    EXPECT_NEAR(player->transform()->GetChild(0)->eulerAngles().y, 90.0f, 1e-3);
    player->RotatePlayer(-1.5707964f);
    EXPECT_NEAR(player->transform()->GetChild(0)->eulerAngles().y, 0.0f, 1e-3);
    world::T3DParams::SetPlayerOrientationDegree(30);
    EXPECT_EQ(world::T3DParams::playerOrientationDegree, 30.0f);
    // Changing the tilt recomputes the shared rotations at once, here to 30 degrees about x.
    EXPECT_NEAR(world::UServerPlayer3D::rightQ.EulerAngles().x, 30.0f, 1e-3);
    EXPECT_NEAR(player->transform()->GetChild(0)->eulerAngles().y, 0.0f, 1e-3) << "turned to its last angle again";
}

TEST_F(PlayersTest, TheAvatarOfASceneObjectIsItsNearestAncestorWithOne)
{
    auto remote = MakeAvatar<world::UServerPlayer3D>(u"bob");
    auto child = remote->transform()->GetChild(0)->gameObject();
    // The search starts at the given object and climbs through its parents, so the child "Model"
    // leads to the avatar above it.
    EXPECT_EQ(world::Morvane3DUseFull::GetServerPlayer3DFromSceneObjectOrParents(child), remote);
    auto npc = MakeAvatar<world::UServerNPC3D>(u"npc");
    EXPECT_EQ(world::Morvane3DUseFull::GetServerPlayer3DFromSceneObjectOrParents(npc->gameObject()), npc);
    // Reaching the top without an avatar gives null and does not throw.
    EXPECT_EQ(world::Morvane3DUseFull::GetServerPlayer3DFromSceneObjectOrParents(platform::GameObject::Create(u"x")), nullptr);
}

} // namespace
