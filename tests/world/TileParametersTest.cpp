// The base parameter records: their defaults as python's json reads them against the fixture,
// reads back in python-written texts, the separate name Init, CopyParametersTo and the markers.
#include "world/tiles/TileKindParameters.h"
#include "world/tiles/TileParameters.h"

#include "lang/Exception.h"
#include "tests/baselib/PythonTool.h"
#include "worldfiles/EditorMarkers.h"
#include "worldfiles/files/VellFileUtilities.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using world::TileNameParameters;
using world::TileParameters;
using V = worldfiles::VellFileUtilities;

std::string Fixture() { return std::string(std::getenv("MORVANE_TEST_DATA")) + "/world/TileParameterDefaults.json"; }

// Compares the written text, parsed by python, with the fixture's entry of that class; then
// writes the fixture's entry back with python and answers it.
std::string CheckAgainstFixture(const std::string& className, const std::string& written)
{
    // The dict comparison ignores member order, so the script also compares list(got) with
    // list(fixture). That covers the order of the top-level members; nested objects are compared
    // by value alone. HideWithCamera is set only after the verdict is printed, so the second line
    // carries a record that differs from the defaults in that one member.
    const std::string script = "import json, sys\n"
                               "fixture = json.load(open('" + Fixture() + "'))['" + className + "']\n"
                               "got = json.loads(sys.stdin.read())\n"
                               "print('same' if got == fixture and list(got) == list(fixture) else 'differs: ' + json.dumps(got))\n"
                               "fixture['HideWithCamera'] = True\n"
                               "print(json.dumps(fixture))\n";
    // The written record goes to python on stdin, so quotes in it need no escaping inside the
    // script text.
    auto out = baselib_tests::RunPython(script, written);
    // An empty answer means that python did not run. It cannot be mistaken for a finished check,
    // because a finished one returns the fixture's JSON text even when the comparison failed.
    if (!out)
        return {};
    EXPECT_EQ(out->substr(0, out->find('\n')), "same") << written;
    // json.dumps without an indent writes one line, so the first newline ends the verdict and
    // everything after it is the record to read back.
    return out->substr(out->find('\n') + 1);
}

TEST(TileParameters, DefaultsAgainstTheFixtureThroughPythonJson)
{
    const std::string base = CheckAgainstFixture("TileParameters", V::SerializeObject(TileParameters {}));
    const std::string name = CheckAgainstFixture("TileNameParameters", V::SerializeObject(TileNameParameters {}));
    // Both checks come before the skip, so one missing answer skips the whole read-back half of
    // the test.
    if (base.empty() || name.empty())
        GTEST_SKIP() << "python3 is not available";
    auto back = V::DeserializeObject<TileParameters>(base);
    ASSERT_TRUE(back.has_value());
    // The flag was turned on by the python script, so a reader that ignored its input and left the
    // defaults would fail here.
    EXPECT_TRUE(back->HideWithCamera);
    EXPECT_EQ(back->dynamicBounds, world::VellBounds {});
    auto nameBack = V::DeserializeObject<TileNameParameters>(name);
    ASSERT_TRUE(nameBack.has_value());
    EXPECT_TRUE(nameBack->HideWithCamera);
    EXPECT_EQ(nameBack->Name, u"Name");
    // NameLabel is not part of the saved text, as the round trip test below shows, so this value
    // comes from the record's own default.
    EXPECT_EQ(nameBack->NameLabel, u"NameLabel");
}

// Every kind's record: written defaults equal the fixture in python, and the fixture written by
// python (with HideWithCamera set) reads back into the defaults.
template <class R>
void CheckKindRecord(const char* name)
{
    // The failing lines are shared by every kind, so the trace is what tells which record class a
    // failure belongs to.
    SCOPED_TRACE(name);
    const std::string back = CheckAgainstFixture(name, V::SerializeObject(R {}));
    // Without python this returns quietly: the test passes without having compared the record,
    // where the test above reports a skip.
    if (back.empty())
        return;
    auto read = V::DeserializeObject<R>(back);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->HideWithCamera);
    // Taking back the one member that python changed should give the defaults again. Comparing the
    // two serialized texts then covers each saved member of R without needing an equality operator
    // on it.
    read->HideWithCamera = false;
    EXPECT_EQ(V::SerializeObject(*read), V::SerializeObject(R {}));
}

TEST(TileParameters, EveryKindRecordsDefaultsAgainstTheFixture)
{
    // The string is the key of the class in the fixture, so it must match the fixture's spelling;
    // the template argument decides which record is written.
    CheckKindRecord<world::TileAmbientLightParameters>("TileAmbientLightParameters");
    CheckKindRecord<world::TileAmbientSoundParameters>("TileAmbientSoundParameters");
    CheckKindRecord<world::TileBackGroundParameters>("TileBackGroundParameters");
    CheckKindRecord<world::TileCameraParameters>("TileCameraParameters");
    CheckKindRecord<world::TileDecalParameters>("TileDecalParameters");
    CheckKindRecord<world::TileDirectionalLightParameters>("TileDirectionalLightParameters");
    CheckKindRecord<world::TileDoorParameters>("TileDoorParameters");
    CheckKindRecord<world::TileLightParameters>("TileLightParameters");
    CheckKindRecord<world::TileSpotLightParameters>("TileSpotLightParameters");
    CheckKindRecord<world::TileParticlesParameters>("TileParticlesParameters");
    CheckKindRecord<world::TileWarpParameters>("TileWarpParameters");
}

TEST(TileParameters, KindMarkersOfTheEditor)
{
    // The tables are built before the first Find, the same order that NameRecordMarkers keeps.
    world::BuildTileRecordTables();
    using worldfiles::EditorMarkers;
    const auto* dirX = EditorMarkers::Find(world::TileCameraParameters::StaticType(), "DirectionX");
    // Find answers a null pointer for a member without markers, so the pointer is asserted before
    // the lines that read through it.
    ASSERT_NE(dirX, nullptr);
    ASSERT_TRUE(dirX->range.has_value());
    EXPECT_EQ(dirX->range->min(), -180.0f);
    EXPECT_EQ(dirX->range->max(), 180.0f);
    EXPECT_EQ(dirX->range->step(), 5.0f);
    EXPECT_FALSE(dirX->label.has_value());
    EXPECT_TRUE(dirX->att.has_value());
    const auto* scaleX = EditorMarkers::Find(world::TileDecalParameters::StaticType(), "ScaleX");
    ASSERT_NE(scaleX, nullptr);
    // A range may come without a step: ScaleX reads back 0 where DirectionX has 5.
    EXPECT_EQ(scaleX->range->step(), 0.0f);
    EXPECT_EQ(scaleX->label->labelFieldName(), u"ScaleXLabel");
    EXPECT_TRUE(scaleX->reset.has_value());
    const auto* reset = EditorMarkers::Find(world::TileCameraParameters::StaticType(), "Reset");
    EXPECT_TRUE(reset->button.has_value() && reset->reset.has_value());
    const auto* gradientA = EditorMarkers::Find(world::TileLightParameters::StaticType(), "GradientA");
    EXPECT_EQ(gradientA->cond->boolFieldName(), u"Gradient");
    // SpotAngle is a member without markers, and the answer is a null pointer, not an empty set of
    // markers.
    EXPECT_EQ(EditorMarkers::Find(world::TileSpotLightParameters::StaticType(), "SpotAngle"), nullptr);
    EXPECT_EQ(EditorMarkers::Find(world::TileWarpParameters::StaticType(), "OutLevel")->textColor->colorName(), u"yellow");
    const auto* door = EditorMarkers::Find(world::TileDoorParameters::StaticType(), "door");
    EXPECT_EQ(door->showAt->fieldName(), u"DoorName");
    EXPECT_EQ(door->showAt->labelName(), u"DoorNameLabel");
    EXPECT_TRUE(door->showAt->persistent());
}

TEST(TileParameters, StoreOnlySettersAndTheCameraReset)
{
    world::TileCameraParameters camera;
    camera.DoSetPositionX(3);
    camera.DoSetDirectionY(45);
    camera.Reset = false;
    // DoSetReset puts the camera back to its defaults: PositionX is 1 and not the 3 passed before,
    // DirectionY is -180 and not 45. The Reset flag itself stays false afterwards.
    camera.DoSetReset();
    EXPECT_EQ(camera.PositionX, 1.0f);
    EXPECT_EQ(camera.DirectionY, -180.0f);
    EXPECT_FALSE(camera.Reset);
    world::TileDoorParameters door;
    door.DoSetDoorName(u"front");
    // InitDoor runs after the name is set and must leave it alone, so "front" has to survive the
    // call.
    door.InitDoor();
    EXPECT_EQ(door.DoorName, u"front");
    world::TileWarpParameters warp;
    warp.DoSetOutLevel(u"cave");
    warp.DoSetOutDirection(2);
    EXPECT_EQ(warp.OutLevel, u"cave");
    EXPECT_EQ(warp.OutDirection, 2.0f);
}

TEST(TileParameters, RecordValuesRoundTripAndUnsavedFieldsStayOut)
{
    TileNameParameters p;
    // The quotes inside the name make the writer escape them and the reader undo it.
    p.Name = u"Spawn \"north\"";
    // This differs from the default label on purpose: reading back "NameLabel" below shows that
    // the label was neither saved nor restored.
    p.NameLabel = u"SpawnName";
    p.hasDynamicBounds = true;
    p.dynamicBoundsMaxExtent = 10;
    // These numbers are exact in binary floating point, so the bounds can be compared for equality
    // after passing through text.
    p.dynamicBounds = { { -1.5f, 0, -2 }, { 1.5f, 3, 2 } };
    const std::string text = V::SerializeObject(p);
    EXPECT_EQ(text.find("NameLabel"), std::string::npos);
    EXPECT_EQ(text.find("showAtTransform"), std::string::npos);
    EXPECT_EQ(text.find("inEditor"), std::string::npos);
    auto back = V::DeserializeObject<TileNameParameters>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Name, p.Name);
    EXPECT_EQ(back->NameLabel, u"NameLabel");
    EXPECT_EQ(back->dynamicBounds, p.dynamicBounds);
    EXPECT_EQ(back->dynamicBoundsMaxExtent, 10);
    EXPECT_TRUE(back->hasDynamicBounds);
}

TEST(TileParameters, InitThroughTheBaseAndTheNameInitAreSeparateOperations)
{
    TileNameParameters p;
    TileParameters& base = p;
    base.Init(true);
    EXPECT_TRUE(p.InEditor());
    // InitName sets the same editor flag that Init set through the base reference, so the true
    // from before becomes false.
    p.InitName(false);
    EXPECT_FALSE(p.InEditor());

    TileParameters other;
    p.Init(true);
    // The copy carries the editor flag as well: other was never initialised itself and answers
    // true only because p does.
    p.CopyParametersTo(&other);
    EXPECT_TRUE(other.InEditor());
    EXPECT_THROW(p.CopyParametersTo(nullptr), lang::ThrownException);
    EXPECT_EQ(TileNameParameters::StaticType().FullName(), "Morvane3D.Tiles.TileNameParameters");
    EXPECT_TRUE(TileNameParameters::StaticType().IsAssignableTo(TileParameters::StaticType()));
    // The type is asked through a base reference and still is the derived one. Comparing addresses
    // works because each class hands out one type object.
    EXPECT_EQ(&base.GetType(), &TileNameParameters::StaticType());
}

TEST(TileParameters, NameRecordMarkers)
{
    world::BuildTileRecordTables();
    const auto* name = worldfiles::EditorMarkers::Find(TileNameParameters::StaticType(), "Name");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->att.has_value());
    ASSERT_TRUE(name->label.has_value());
    EXPECT_EQ(name->label->labelFieldName(), u"NameLabel");
    EXPECT_EQ(name->textColor->colorName(), u"red");
    const auto* at = worldfiles::EditorMarkers::Find(TileNameParameters::StaticType(), "showAtTransform");
    ASSERT_NE(at, nullptr);
    ASSERT_TRUE(at->showAt.has_value());
    EXPECT_EQ(at->showAt->fieldName(), u"Name");
    EXPECT_EQ(at->showAt->labelName(), u"NameLabel");
    EXPECT_TRUE(at->showAt->persistent());
    EXPECT_EQ(worldfiles::EditorMarkers::Find(TileNameParameters::StaticType(), "NameLabel")->textColor->colorName(), u"orange");
    EXPECT_TRUE(worldfiles::EditorMarkers::Find(TileParameters::StaticType(), "HideWithCamera")->att.has_value());
    // A member of the base record without markers gives null too, although HideWithCamera beside
    // it has some.
    EXPECT_EQ(worldfiles::EditorMarkers::Find(TileParameters::StaticType(), "dynamicBounds"), nullptr);
}

} // namespace
