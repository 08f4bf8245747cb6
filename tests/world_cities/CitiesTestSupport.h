// The city tests' fixture: the fixture city of door_city.py (written loose under the
// persistent data folder or zipped into the level archive's table), the map lists, and the
// statics of the loaders, registries and bundles put back after each test.
#pragma once

#include "tests/world_bounding/BoundingTestSupport.h"

#include "baselib/bundles/ResourcesSystem.h"
#include "platform/Log.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/scene/GameObject.h"
#include "world/cities/CityDoorsLinker.h"
#include "world/cities/CityObjects.h"
#include "world/cities/JSONDoorDefinition.h"
#include "world/loading/VellProTileLoader.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/archive/CompressLevels.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cities_tests {

using namespace bounding_tests;
using Morvane3D::CityDoorsLinker;
using Morvane3D::JSONDoorDefinition;
using Morvane3D::TempHouseType;
using worldfiles::VellEditorMapExteriorName;
using worldfiles::VellEditorMapInteriorName;

// DoorsFile() spells out this same folder under User(), so the two have to change together.
inline const std::u16string kExteriors = u"Assets/Levels/Export/TilesSystem/Exteriors/";
inline const std::u16string kInteriors = u"Assets/Levels/Export/TilesSystem/Interiors/";

class CitiesTest : public BoundingTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first. The statics are cleared last, so that whatever an earlier
        // test in the same process left in them is gone before the test body runs.
        BoundingTest::SetUp();
        Morvane3D::Tiles::RegisterTileClasses();
        Morvane3D::RegisterCityObjectClasses();
        ResetStatics();
    }
    void TearDown() override
    {
        // This is the reverse of SetUp: the singletons and tables let go of this test's objects
        // before the base fixture takes its own state down.
        ResetStatics();
        BoundingTest::TearDown();
    }
    static void ResetStatics()
    {
        world::VellProTileLoader::ResetForTests();
        world::ProTilePropertiesManager::Instance = nullptr;
        CityDoorsLinker::Instance = nullptr;
        worldfiles::CompressLevels::ResetForTests();
        baselib::ResourcesSystem::ResetForTests();
    }

    // The scripts are found through MORVANE_TEST_DATA, which must be set in the environment before
    // these tests run.
    static std::string Script(const std::string& name) { return std::string(std::getenv("MORVANE_TEST_DATA")) + "/world/" + name; }
    // MakeCity passes this path and Expected() to the script, so neither file is there to read
    // until MakeCity has returned true.
    fs::path Zip() const { return Root() / "city.zip"; }
    fs::path Expected() const { return Root() / "expected.json"; }
    fs::path DoorsFile() const { return User() / "Assets/Levels/Export/TilesSystem/Exteriors/cityomap-Doors.json.txt"; }

    // The fixture city's map files loose under `folder` and zipped; false without python.
    bool MakeCity(const fs::path& folder, const std::string& mode = "")
    {
        // A missing python gives false, not a failed expectation, so the caller can choose to
        // skip.
        if (!HasTool("python3"))
            return false;
        // The mode goes in unquoted: an empty one adds no argument, and one with spaces would
        // arrive as several. The tool's output is dropped; only whether there was a result counts.
        return RunTool("python3 '" + Script("door_city.py") + "' " + Quoted(folder) + " " + Quoted(Zip()) + " " + Quoted(Expected()) + " " + mode)
            .has_value();
    }
    static void SaveLists(const std::u16string& exteriorPath = kExteriors)
    {
        // A test can pass another exteriorPath to list the city under a different folder; both
        // interiors stay in kInteriors.
        VellEditorMapExteriorName::SaveVellEditorMapExteriorName({ VellEditorMapExteriorName(u"cityomap", exteriorPath) });
        VellEditorMapInteriorName::SaveVellEditorMapInteriorName({ VellEditorMapInteriorName(u"A", kInteriors), VellEditorMapInteriorName(u"B", kInteriors) });
    }
    // python's verdict on two JSON files: "same" or the first difference.
    std::string CompareJson(const fs::path& actual, const fs::path& expected) const
    {
        // Python's dict equality ignores key order, so the key lists are compared as well:
        // {"a":1,"b":2} against {"b":2,"a":1} counts as a difference. zip stops at the shorter
        // list, which is why the lengths are reported first.
        const auto out = RunPython(Root(), R"(import json, sys
a = json.load(open(sys.argv[1])); e = json.load(open(sys.argv[2]))
bad = [i for i, (x, y) in enumerate(zip(a, e)) if x != y or list(x.keys()) != list(y.keys())]
if len(a) != len(e):
    print("count", len(a), len(e))
elif bad:
    print("record", bad[0], json.dumps(a[bad[0]]), "expected", json.dumps(e[bad[0]]))
else:
    print("same")
)",
            Quoted(actual) + " " + Quoted(expected));
        // Cuts the newline that print adds: for "same\n" the last other character is at 3, so 4
        // characters are kept. With nothing but newlines npos + 1 wraps to 0 and the result is
        // empty.
        return out ? out->substr(0, out->find_last_not_of('\n') + 1) : "<python failed>";
    }
    lang::Ref<CityDoorsLinker> NewLinker()
    {
        auto go = platform::GameObject::Create(u"Linker");
        return go->AddComponent<CityDoorsLinker>();
    }
};

} // namespace cities_tests
