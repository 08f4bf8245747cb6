// The base parameter records: their defaults as python's json reads them against the fixture,
// reads back in python-written texts, the separate name Init, CopyParametersTo and the markers.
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
    const std::string script = "import json, sys\n"
                               "fixture = json.load(open('" + Fixture() + "'))['" + className + "']\n"
                               "got = json.loads(sys.stdin.read())\n"
                               "print('same' if got == fixture and list(got) == list(fixture) else 'differs: ' + json.dumps(got))\n"
                               "fixture['HideWithCamera'] = True\n"
                               "print(json.dumps(fixture))\n";
    auto out = baselib_tests::RunPython(script, written);
    if (!out)
        return {};
    EXPECT_EQ(out->substr(0, out->find('\n')), "same") << written;
    return out->substr(out->find('\n') + 1);
}

TEST(TileParameters, DefaultsAgainstTheFixtureThroughPythonJson)
{
    const std::string base = CheckAgainstFixture("TileParameters", V::SerializeObject(TileParameters {}));
    const std::string name = CheckAgainstFixture("TileNameParameters", V::SerializeObject(TileNameParameters {}));
    if (base.empty() || name.empty())
        GTEST_SKIP() << "python3 is not available";
    auto back = V::DeserializeObject<TileParameters>(base);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->HideWithCamera);
    EXPECT_EQ(back->dynamicBounds, world::VellBounds {});
    auto nameBack = V::DeserializeObject<TileNameParameters>(name);
    ASSERT_TRUE(nameBack.has_value());
    EXPECT_TRUE(nameBack->HideWithCamera);
    EXPECT_EQ(nameBack->Name, u"Name");
    EXPECT_EQ(nameBack->NameLabel, u"NameLabel");
}

TEST(TileParameters, RecordValuesRoundTripAndUnsavedFieldsStayOut)
{
    TileNameParameters p;
    p.Name = u"Spawn \"north\"";
    p.NameLabel = u"SpawnName";
    p.hasDynamicBounds = true;
    p.dynamicBoundsMaxExtent = 10;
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
    p.InitName(false);
    EXPECT_FALSE(p.InEditor());

    TileParameters other;
    p.Init(true);
    p.CopyParametersTo(&other);
    EXPECT_TRUE(other.InEditor());
    EXPECT_THROW(p.CopyParametersTo(nullptr), lang::ThrownException);
    EXPECT_EQ(TileNameParameters::StaticType().FullName(), "Morvane3D.Tiles.TileNameParameters");
    EXPECT_TRUE(TileNameParameters::StaticType().IsAssignableTo(TileParameters::StaticType()));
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
    EXPECT_EQ(worldfiles::EditorMarkers::Find(TileParameters::StaticType(), "dynamicBounds"), nullptr);
}

} // namespace
