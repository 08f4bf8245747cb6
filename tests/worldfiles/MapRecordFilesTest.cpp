/*
 * Runs the map and editor records through their save and load calls and checks both the values
 * that come back and the places the bytes land: folders on disk, bundled resources, an asset
 * bundle or a level archive. Most tests write through one class and then read the file or its list
 * back, so a path rule and a JSON rule are checked together. The archive tests go through static
 * state in CompressLevels: a flag sends reads to the loaded table, and a started build diverts
 * writes. Tests that depend on that flag set it themselves before loading.
 */
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleAsset.h"
#include "tests/worldfiles/ThrownMessage.h"
#include "tests/worldfiles/WorldFilesTestSupport.h"
#include "worldfiles/PartitionFileChunk.h"
#include "worldfiles/VellEditorLayer.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/VellEditorMapSettings.h"
#include "worldfiles/VellEditorObjectGroup.h"
#include "worldfiles/VellEditorSettings.h"
#include "worldfiles/files/DirUtils.h"
#include "worldfiles/files/Vell3DEditorParameters.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"

using namespace worldfiles_tests;
using namespace worldfiles;

namespace {

// Adds two helpers to the shared fixture: the folder of the editor's own list and settings files,
// and a compact text form for lists of map records.
class MapRecordFilesTest : public WorldFilesTest {
protected:
    // Files here keep the whole "Assets/..." path below User(). The older category list has the
    // same tail but sits below Data() without "Assets/", so this helper does not fit it.
    fs::path Internal() const { return User() / "Assets/Levels/ResourcesAssetBundle/Export/VellTileEditorInternal"; }
    template <class T>
    static std::vector<std::string> MapNames(const std::vector<T>& list)
    {
        std::vector<std::string> names;
        for (const auto& m : list)
            names.push_back((m.path ? N(*m.path) : "<none>") + (m.name ? N(*m.name) : "<none>"));
        return names;
    }
};

} // namespace

TEST_F(MapRecordFilesTest, RecordsRoundTripThroughTheirFilesUnderTheirRules)
{
    // Missing files give the defaults; the settings alone give none.
    EXPECT_FALSE(VellEditorSettings::LoadVellEditorSettings());
    const VellEditorMapSettings noInfo = VellEditorMapSettings::LoadVellEditorMapSettings(u"maps/town_info.json");
    EXPECT_EQ(noInfo.mapCenter, (platform::Vector3 { 0, 0, 0 }));
    EXPECT_TRUE(VellEditorLayer::LoadVellEditorLayer(u"maps/town_layers.json").empty());
    EXPECT_TRUE(VellEditorMapInteriorName::LoadVellEditorMapInteriorName().empty());
    EXPECT_TRUE(VellEditorCategory::LoadVellEditorCategory().empty());

    VellEditorSettings settings;
    settings.sortType = u"az";
    settings.editorCullingDistance = 9;
    VellEditorSettings::SaveVellEditorSettings(settings);
    EXPECT_TRUE(fs::exists(Internal() / "uteSettings.json.txt"));
    EXPECT_EQ(VellEditorSettings::LoadVellEditorSettings()->editorCullingDistance, 9);
    EXPECT_EQ(VellEditorSettings::LoadVellEditorSettings()->sortType, u"az");
    // A fresh record takes its distance from this constant. The 9 saved above proves a real read
    // only as long as the constant has another value.
    EXPECT_EQ(VellEditorSettings {}.editorCullingDistance, Vell3DEditorParameters::NumberOfChunksToLoadAroundPosition);

    VellEditorMapSettings info;
    info.mapCenter = { 1.5f, 2.0f, -3.0f };
    info.boundsInfo = u"b";
    VellEditorMapSettings::SaveVellEditorMapSettings(info, u"maps/town_info.json");
    // Callers pass a name ending in ".json" and the file on disk gains ".txt":
    // "maps/town_info.json" becomes "maps/town_info.json.txt". Tests that write a file by hand
    // must use the longer name, and loads the shorter one.
    EXPECT_TRUE(fs::exists(User() / "maps/town_info.json.txt"));
    EXPECT_EQ(VellEditorMapSettings::LoadVellEditorMapSettings(u"maps/town_info.json").mapCenter, info.mapCenter);

    // The second record has no layer at all. It must survive as an entry of its own, so the list
    // still has two items and positions in it do not shift.
    VellEditorLayer::SaveVellEditorLayer({ { u"a" }, { std::nullopt } }, u"maps/town_layers.json");
    const auto layers = VellEditorLayer::LoadVellEditorLayer(u"maps/town_layers.json");
    ASSERT_EQ(layers.size(), 2U);
    EXPECT_EQ(layers[0].layer, u"a");
    EXPECT_FALSE(layers[1].layer);

    // The previews file takes the caller's rule.
    VellEditorPreviews preview;
    preview.texturePath = u"t.png";
    // One record is saved with false and two with true, so the counts tell the targets apart. If
    // both flags led to the same file, the second save would overwrite the first and both loads
    // below would give 2.
    VellEditorPreviews::SaveVellEditorPreviews({ preview }, u"prev/p.json", false);
    VellEditorPreviews::SaveVellEditorPreviews({ preview, preview }, u"prev/p.json", true);
    EXPECT_TRUE(fs::exists(Data() / "prev/p.json.txt"));
    EXPECT_EQ(VellEditorPreviews::LoadVellEditorPreviews(u"prev/p.json", false).size(), 1U);
    EXPECT_EQ(VellEditorPreviews::LoadVellEditorPreviews(u"prev/p.json", true).size(), 2U);

    // The older category list is relative: under the app's data folder, "Assets/" removed.
    VellEditorCategory category;
    category.name = u"Walls";
    category.objectsPaths = { u"x" };
    VellEditorCategory::SaveVellEditorCategory({ category });
    EXPECT_TRUE(fs::exists(Data() / "Levels/ResourcesAssetBundle/Export/VellTileEditorInternal/uteCategories.json.txt"));
    EXPECT_EQ(VellEditorCategory::LoadVellEditorCategory().at(0).objectsPaths.size(), 1U);

    TileImportClientStatus::SaveTileImportStatus({});
    EXPECT_EQ(ReadBytes(Internal() / "uteTileImportClientStatus.json.txt"), Bytes("{}"));
    // There is no result to compare here. The call passes when reading back the "{}" just written
    // throws nothing.
    TileImportClientStatus::LoadTileImportStatus();

    // A file that is not JSON fails the load with the serializer's error naming the file.
    WriteText(User() / "maps/bad_layers.json.txt", "[{\"layer\":");
    // The name is searched for anywhere in the message, so a folder may stand in front of it.
    // Errors for archive entries are held to a stricter form, with the entry name at the very
    // start.
    EXPECT_NE(Message([] { VellEditorLayer::LoadVellEditorLayer(u"maps/bad_layers.json"); }).find("maps/bad_layers.json.txt: "), std::string::npos);
    // A file holding null reads as the defaults, as a missing one does.
    WriteText(User() / "maps/null_layers.json.txt", "null");
    EXPECT_TRUE(VellEditorLayer::LoadVellEditorLayer(u"maps/null_layers.json").empty());
}

// Checks which members a load sets by its own rule whatever the file says: the interior flag of a
// map, and the staticInfo and tcInfo of an object group.
TEST_F(MapRecordFilesTest, MapListsKeepTheirKindAndGroupsDropWhatIsNeverRead)
{
    VellEditorMapInteriorName::SaveVellEditorMapInteriorName({ { u"house", u"p/" }, { u"cave", std::nullopt } });
    // The kind comes from the list loaded, never from the file.
    WriteText(Internal() / "uteMyMapsExterior.json.txt", R"([{"name":"town","path":"q/","IsInteriorMap":true}])");
    const auto interiors = VellEditorMapInteriorName::LoadVellEditorMapInteriorName();
    EXPECT_EQ(MapNames(interiors), (std::vector<std::string> { "p/house", "<none>cave" }));
    EXPECT_TRUE(interiors[0].IsInteriorMap());
    const auto exteriors = VellEditorMapExteriorName::LoadVellEditorMapExteriorName();
    ASSERT_EQ(exteriors.size(), 1U);
    // The file says true for this member, yet the exterior loader yields false. Moving an entry
    // between the two list files therefore changes its kind.
    EXPECT_FALSE(exteriors[0].IsInteriorMap());

    WriteText(User() / "maps/town_main.json.txt",
              R"([{"path":"Tiles/X_WALL_1.prefab","objects":[{"l":"a","n":"7","t":"pos:x!1|scale:1|rot:0"}],"tileType":2,
                   "categoryName":"Walls","countInWholeScene":1,"staticInfo":"9","tcInfo":"z"}])");
    const auto groups = VellEditorObjectGroup::LoadVellEditorObjectGroups(u"maps/town_main.json");
    ASSERT_EQ(groups.size(), 1U);
    // The file holds "9" and "z", and the load gives "1" and empty text instead. Values put in
    // these two members do not survive a reload.
    EXPECT_EQ(groups[0].staticInfo, u"1");
    EXPECT_EQ(groups[0].tcInfo, u"");
    EXPECT_EQ(groups[0].tileType, TileType::TILEDOOR);
    // The number is quoted text in the file, "7", and becomes an integer. The transform is text as
    // well: parts are split by "|", and "pos:x!1" sets x to 1.
    EXPECT_EQ(groups[0].objects.at(0).tileNumber, 7);
    EXPECT_EQ(groups[0].objects.at(0).position.x, 1.0f);
    VellEditorObjectGroup::SaveVellEditorObjectGroups(groups, u"maps/copy_main.json");
    // Both sides are compared as serialized text, which covers nested objects without an equality
    // operator. A member that the serializer leaves out would not be noticed here.
    EXPECT_EQ(VellFileUtilities::SerializeObject(VellEditorObjectGroup::LoadVellEditorObjectGroups(u"maps/copy_main.json")),
              VellFileUtilities::SerializeObject(groups));
}

// Creates maps of each kind, then checks the name lookups and the file names derived from a
// record.
TEST_F(MapRecordFilesTest, CreateNewMapAndTheExistenceChecks)
{
    // One call to CreateNewMap with its expected result and log line. The steps share the list
    // files, so their order matters: a refusal relies on the creation before it.
    struct Step {
        std::u16string name;
        bool interior;
        bool pattern;
        bool created;
        std::string line;
    };
    // The interior refusal ends with the name, while the other two end with a full stop. In the
    // last two steps the pattern flag outranks the interior flag: "tree" is created with interior
    // true and refused with interior false, because both go to the one pattern list.
    const std::vector<Step> steps = {
        { u"house", true, false, true, "" },
        { u"house", true, false, false, "Error: Map with this name already exists or map name is empty, name=house" },
        { u"house", false, false, true, "" }, // an exterior of the same name is another map
        { u"house", false, false, false, "Error: Map with this name already exists or map name is empty." },
        { u"tree", true, true, true, "" },
        { u"tree", false, true, false, "Error: Map with this name already exists or map name is empty." },
    };
    for (const Step& s : steps) {
        // Made inside the loop, so the lines compared below belong to this step alone.
        platform::LogCapture capture;
        EXPECT_EQ(Vell3DMapFileUtils::CreateNewMap(s.name, s.interior, s.pattern), s.created) << N(s.name);
        // (A missing list file also logs its exception as the read goes on to the next source.)
        EXPECT_EQ(capture.Texts(platform::LogType::Log), s.line.empty() ? std::vector<std::string> {} : std::vector<std::string> { s.line });
    }
    // One entry per list shows that a refused step adds nothing. The stored path is the directory
    // for that kind.
    EXPECT_EQ(MapNames(VellEditorMapInteriorName::LoadVellEditorMapInteriorName()), (std::vector<std::string> { N(DirUtils::interiorsDirectory()) + "house" }));
    EXPECT_EQ(MapNames(VellEditorMapExteriorName::LoadVellEditorMapExteriorName()), (std::vector<std::string> { N(DirUtils::exteriorsDirectory()) + "house" }));
    EXPECT_EQ(MapNames(VellEditorPatternName::LoadVellEditorPatternName()), (std::vector<std::string> { N(DirUtils::patternsDirectory()) + "tree" }));
    EXPECT_TRUE(Vell3DMapFileUtils::CheckIfMapInteriorExists(u"house"));
    // Names are matched by exact case, so "House" counts as free while "house" is taken.
    EXPECT_FALSE(Vell3DMapFileUtils::CheckIfMapInteriorExists(u"House"));
    EXPECT_TRUE(Vell3DMapFileUtils::CheckIfPatternExists(u"tree"));
    // Each check looks at its own list. "tree" exists as a pattern, which does not make it an
    // exterior.
    EXPECT_FALSE(Vell3DMapFileUtils::CheckIfMapExteriorExists(u"tree"));
    // An entry without a name never matches.
    VellEditorMapExteriorName::SaveVellEditorMapExteriorName({ { std::nullopt, u"p/" } });
    // The list holds one entry whose name is absent. Absent is not the same as empty, so a search
    // for empty text must not find it.
    EXPECT_FALSE(Vell3DMapFileUtils::CheckIfMapExteriorExists(u""));

    // The file names of a map record; a missing part is empty text.
    const VellEditorMapName town(u"town", std::nullopt);
    EXPECT_EQ(Vell3DMapFileUtils::GetMapMainJSON(town), u"town_main.json");
    // The path goes straight in front of the name: "p/" and "t" give "p/t-Doors.json". This suffix
    // starts with a hyphen, whereas the main file uses an underscore.
    EXPECT_EQ(Vell3DMapFileUtils::GetMapDoorsJSON(VellEditorMapName(u"t", u"p/")), u"p/t-Doors.json");
    EXPECT_EQ(Vell3DMapFileUtils::GetAllVellMapFilesForAMap(town).size(), 5U);
    EXPECT_EQ(Vell3DMapFileUtils::GetFullPathZipFromAppData(town), u"town.levelbundle.txt");
    EXPECT_FALSE(Vell3DMapFileUtils::AllFileExistForMap(town));
}

// Copies sample maps into the user's folders and adds them to the user's lists. The user already
// has "old", which is also a sample, so the merge has a duplicate to deal with.
TEST_F(MapRecordFilesTest, SampleMapsAreCopiedAndMergedIntoTheUsersLists)
{
    // The sample lists are read by the relative rule; the samples' files come from the
    // resource store under the sample folder.
    WriteText(Data() / "Resources/SampleMaps/uteMyMapsExterior.json.txt",
              R"([{"name":"port","path":"Assets/Levels/Export/TilesSystem/Exteriors/"},{"name":"old","path":"u/"}])");
    // The path "i/" says where the copied files go, not where they come from. The source is looked
    // up by kind, under SampleMaps/Interiors.
    WriteText(Data() / "Resources/SampleMaps/uteMyMapsInterior.json.txt", R"([{"name":"inn","path":"i/"}])");
    // Resource keys carry no extension; the copy on disk gets ".json.txt".
    platform::Resources::Add(u"SampleMaps/Exteriors/port_main", lang::MakeRef<platform::TextAsset>(u"port_main", Bytes("[\"port\"]")));
    platform::Resources::Add(u"SampleMaps/Exteriors/port_Partition", lang::MakeRef<platform::TextAsset>(u"p", Bytes("[]")));
    platform::Resources::Add(u"SampleMaps/Interiors/inn_info", lang::MakeRef<platform::TextAsset>(u"inn_info", Bytes("{}")));
    VellEditorMapExteriorName::SaveVellEditorMapExteriorName({ { u"old", u"u/" }, { u"mine", u"m/" } });

    Vell3DMapFileUtils::CopySampleMapsToLocalStorage();
    EXPECT_EQ(ReadBytes(User() / "Assets/Levels/Export/TilesSystem/Exteriors/port_main.json.txt"), Bytes("[\"port\"]"));
    EXPECT_TRUE(fs::exists(User() / "Assets/Levels/Export/TilesSystem/Exteriors/port_Partition.json.txt"));
    // No resource was added for this part of the map. The copy skips it without failing and leaves
    // no empty file behind.
    EXPECT_FALSE(fs::exists(User() / "Assets/Levels/Export/TilesSystem/Exteriors/port_info.json.txt"));
    EXPECT_EQ(ReadBytes(User() / "i/inn_info.json.txt"), Bytes("{}"));
    // The user's entries stay first in their own order and new samples follow. [old, mine] merged
    // with [port, old] gives [old, mine, port], with "old" listed once.
    EXPECT_EQ(MapNames(VellEditorMapExteriorName::LoadVellEditorMapExteriorName()),
              (std::vector<std::string> { "u/old", "m/mine", "Assets/Levels/Export/TilesSystem/Exteriors/port" }));
    // No interior list was saved beforehand, so merging into a missing list must work as merging
    // into an empty one.
    EXPECT_EQ(MapNames(VellEditorMapInteriorName::LoadVellEditorMapInteriorName()), (std::vector<std::string> { "i/inn" }));
}

// The typed and object-model loads read the five sources as LoadJSONFile does.
TEST_F(MapRecordFilesTest, TypedLoadsReadEverySource)
{
    // Every source gets a different layer text, so the value loaded tells which source answered.
    WriteText(User() / "ext_layers.json.txt", R"([{"layer":"external"}])");
    WriteText(Data() / "Levels/rel_layers.json.txt", R"([{"layer":"relative"}])");
    WriteText(Root() / "whole_layers.json.txt", R"([{"layer":"whole"}])");
    platform::Resources::Add(u"res_layers", lang::MakeRef<platform::TextAsset>(u"res", Bytes(R"([{"layer":"resources"}])")));
    std::vector<platform::BundleEntry> entries;
    const std::string text = R"([{"layer":"bundle"}])";
    // The entry name is the asset path in lower case with ".json.txt" at the end, while the case
    // below asks for it in mixed case and with ".json" only.
    entries.push_back({ "assets/levels/resourcesassetbundle/b_layers.json.txt", "TextAsset", -1, std::vector<uint8_t>(text.begin(), text.end()) });
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(lang::MakeRef<platform::AssetBundle>(std::move(entries)));
    // The archive table is keyed by bare file name. A request for "x/zip_layers.json" finds this
    // entry because its folder is dropped.
    CompressLevels::loadedFromZip.Set(u"zip_layers.json.txt", Bytes(R"([{"layer":"archive"}])"));
    const std::u16string whole = U((Root() / "whole_layers").string()) + u".json";

    struct Case {
        bool archiveFlag;
        std::u16string path;
        bool fromExternal;
        bool noPathModification;
        std::string layer; // "" for a missing file
    };
    // The second case has the archive flag on, but its file is not in the table, so the read must
    // go on to the bundle. The last case matches no source and gives an empty list.
    const std::vector<Case> cases = {
        { true, u"x/zip_layers.json", false, false, "archive" },
        { true, u"Assets/Levels/ResourcesAssetBundle/b_layers.json", false, false, "bundle" },
        { false, whole, false, true, "whole" },
        { false, u"ext_layers.json", true, false, "external" },
        { false, u"Assets/Levels/rel_layers.json", false, false, "relative" },
        { false, u"Assets/Levels/Resources/res_layers.json", false, false, "resources" },
        { false, u"Assets/Levels/none_layers.json", false, false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.path));
        // The flag is static and would carry over from the previous round, so each round sets it.
        CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = c.archiveFlag;
        platform::LogCapture capture;
        const auto viaFlags = VellFileUtilities::LoadJSON<std::vector<VellEditorLayer>>(c.path, c.fromExternal, c.noPathModification);
        // A missing file still yields a list, only an empty one. Callers of this form cannot tell
        // it from a file holding "[]"; the forms with a loaded flag can.
        ASSERT_TRUE(viaFlags);
        EXPECT_EQ(viaFlags->empty() ? "" : N(*viaFlags->at(0).layer), c.layer);
        // The two forms below take no argument for an unmodified path, so the whole-path case
        // cannot be put to them.
        if (!c.noPathModification) {
            // Starts as true so that the missing file has to clear it; a load that left the flag
            // alone would fail the check.
            bool loaded = true;
            const auto viaLoaded = VellFileUtilities::LoadJSON<std::vector<VellEditorLayer>>(c.path, &loaded, c.fromExternal);
            EXPECT_EQ(loaded, !c.layer.empty());
            EXPECT_EQ(viaLoaded->empty() ? "" : N(*viaLoaded->at(0).layer), c.layer);
            std::optional<JsonNode> node;
            VellFileUtilities::LoadJSON(c.path, node, loaded, c.fromExternal);
            EXPECT_EQ(loaded, !c.layer.empty());
            EXPECT_EQ(node.has_value(), loaded);
        }
    }

    // The object-model form's lines.
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = false;
    VellFileUtilities::logJSON = true;
    platform::LogCapture capture;
    std::optional<JsonNode> node;
    bool loaded = false;
    VellFileUtilities::LoadJSON(u"ext_layers.json", node, loaded, true);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->Count(), 1U);
    // The node still holds the result of the load before. A failed load must empty it, or a caller
    // reusing the variable would go on with old data.
    VellFileUtilities::LoadJSON(u"missing.json", node, loaded, true);
    EXPECT_FALSE(node);
    // The lines are compared letter for letter, so any change to the logged wording has to be made
    // here too.
    EXPECT_EQ(capture.Texts(platform::LogType::Log),
              (std::vector<std::string> { "JSON :ext_layers.json loaded =[{\"layer\":\"external\"}]", "coundnt load JSON at:missing.json" }));
}

// Invalid bytes of an entry become U+FFFD before parsing, exactly as the lossy decoding makes them.
TEST_F(MapRecordFilesTest, InvalidBytesOfAnEntryReadAsReplacementCharacters)
{
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    // The last sample is well-formed and must come through unchanged. The others break UTF-8 in
    // different ways; the first, for instance, has a lead byte followed by a plain character
    // instead of a continuation byte.
    for (const std::string& bad : { std::string("\xC3\x28"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"), std::string("\xF4\x90\x80\x80"),
                                   std::string("\xE2\x82"), std::string("\xFF"), std::string("ok \xE2\x82\xAC \xF0\x9F\x98\x80") }) {
        // The sample sits between "a" and "b" to show that replacing bad bytes does not swallow
        // its neighbours. A sequence cut short must still leave the "b" in place.
        const std::string json = "[{\"layer\":\"a" + bad + "b\"}]";
        CompressLevels::loadedFromZip.Set(u"t_layers.json.txt", Bytes(json));
        const auto layers = VellFileUtilities::LoadJSON<std::vector<VellEditorLayer>>(u"t_layers.json", false, false);
        ASSERT_EQ(layers->size(), 1U);
        // The expected text comes from the decoder itself, so this pins the agreement of the two
        // paths rather than a fixed number of replacement characters.
        EXPECT_EQ(*layers->at(0).layer, lang::text::DecodeUtf8Lossy("a" + bad + "b"));
        EXPECT_EQ(VellFileUtilities::LoadJSONFile(u"t_layers.json", false, false), lang::text::DecodeUtf8Lossy(json));
    }
}

// A level archive made by python's zipfile loads as records; an entry that is not JSON fails
// its own load with an error naming it, and the other entries still load.
TEST_F(MapRecordFilesTest, ALevelArchiveMadeByZipfileLoadsAsRecords)
{
    if (!HasTool("python3"))
        GTEST_SKIP() << "python3 missing";
    const fs::path out = Root() / "town.levelbundle.txt";
    // The script takes the output path as its first argument. The accented letter is written as a
    // JSON escape, so the loader has to decode it, and the layers entry is cut off after a comma
    // on purpose.
    ASSERT_TRUE(RunPython(Root(), R"PY(
import json, sys, zipfile
main = [{"path": "Tiles/X_WALL_01.prefab", "tileType": 0, "categoryName": "Walls", "countInWholeScene": 2,
         "objects": [{"l": "Default", "n": "1", "t": "pos:x!1.5?z!-2|scale:1|rot:y!90"},
                     {"x": "caf\u00e9", "y": "2", "z": "pos:0|scale:x!2?y!2?z!2|rot:0"}]}]
part = [{"x": 0, "z": 0, "downLeft": {"x": 0, "y": 0, "z": 0}, "upRight": {"x": 4, "y": 8, "z": 4},
         "containsForSimpleTilesByType": [{"path": "Tiles/X_WALL_01.prefab", "objects": [{"layer": "Default", "num": "1", "trans": "pos:x!1.5|scale:1|rot:0"}]}],
         "containsForOtherTilesByType": [{"path": "Tiles/X_DOOR_01.prefab", "objects": [{"layer": None, "num": "3", "trans": "pos:0|scale:1|rot:0", "t": 2}]}]}]
info = {"mapCenter": {"x": 1, "y": 2, "z": 3}, "isShowGrid": True, "unknown": [1]}
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("town_main.json.txt", json.dumps(main, indent=2, ensure_ascii=True))
    z.writestr("town_Partition.json.txt", json.dumps(part))
    z.writestr("town_info.json.txt", json.dumps(info))
    z.writestr("town_layers.json.txt", '[{"layer": "Default"},')
)PY", Quoted(out)));
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    CompressLevels::ReadMap(u"town", U(out.string()));
    // All four entries are in the table, the broken one included: reading an archive stores bytes,
    // and parsing waits until a record is loaded.
    ASSERT_EQ(CompressLevels::loadedFromZip.Size(), 4U);

    const auto groups = VellEditorObjectGroup::LoadVellEditorObjectGroups(Vell3DMapFileUtils::GetMapMainJSON(u"", u"town"));
    ASSERT_EQ(groups.size(), 1U);
    ASSERT_EQ(groups[0].objects.size(), 2U);
    // Traced from "pos:x!1.5?z!-2": axes are split by "?", each is a letter, "!" and a number, and
    // the y left out becomes 0. The rotation "y!90" gives (0, 90, 0) in the same way.
    EXPECT_EQ(groups[0].objects[0].position, (platform::Vector3 { 1.5f, 0, -2 }));
    EXPECT_EQ(groups[0].objects[0].rotationEuler, (platform::Vector3 { 0, 90, 0 }));
    EXPECT_EQ(groups[0].objects[1].scale, (platform::Vector3 { 2, 2, 2 }));
    // Read by position, whatever the members are named.
    EXPECT_EQ(groups[0].objects[1].layerName, u"caf\u00e9");
    EXPECT_EQ(groups[0].objects[1].tileNumber, 2);
    EXPECT_EQ(groups[0].countInWholeScene, 2);

    bool loaded = false;
    const auto chunks = VellFileUtilities::LoadJSON<std::vector<PartitionFileChunk>>(Vell3DMapFileUtils::GetMapPartitionJSON(u"", u"town"), &loaded, false);
    EXPECT_TRUE(loaded);
    ASSERT_EQ(chunks->size(), 1U);
    EXPECT_EQ(chunks->at(0).upRight, (platform::Vector3 { 4, 8, 4 }));
    ASSERT_EQ(chunks->at(0).containsForOtherTilesByType.at(0).objects.size(), 1U);
    EXPECT_EQ(chunks->at(0).containsForOtherTilesByType[0].objects[0].tileType, TileType::TILEDOOR);
    // Python's None is written as null and must load as an absent layer, not as empty text.
    EXPECT_FALSE(chunks->at(0).containsForOtherTilesByType[0].objects[0].layerName);

    const auto info = VellEditorMapSettings::LoadVellEditorMapSettings(Vell3DMapFileUtils::GetMapInfosJSON(u"", u"town"));
    EXPECT_EQ(info.mapCenter, (platform::Vector3 { 1, 2, 3 }));
    // The entry also has a member the record does not know. It is ignored, and the known members
    // still load.
    EXPECT_TRUE(info.isShowGrid);

    const std::string error = Message([] { VellEditorLayer::LoadVellEditorLayer(u"town_layers.json"); });
    // A result of 0 from rfind with start 0 means that the message begins with the entry name.
    EXPECT_EQ(error.rfind("town_layers.json.txt: ", 0), 0U) << error;
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    // The table is untouched by the failed read.
    EXPECT_EQ(Text(CompressLevels::loadedFromZip.Find(u"town_layers.json.txt")), "[{\"layer\": \"Default\"},");
}

// While an archive is being built, record saves go to its table instead of the disk. The test then
// writes the archive out and reads it back to complete the trip.
TEST_F(MapRecordFilesTest, ObjectWritesDuringAnArchiveBuildGoIntoTheArchive)
{
    CompressLevels::StartZip(U((Root() / "out.zip").string()), u"", 6);
    VellFileUtilities::WriteJSONObject(u"maps/town_layers.json", std::vector<VellEditorLayer> { { u"a" } }, true);
    VellEditorLayer::SaveVellEditorLayer({ { u"b" } }, u"maps/town_layers.json");
    // Both writes used the same name and leave one entry, so the later one, "b", wins. The key has
    // lost its "maps/" folder, which means files of the same name from different folders would
    // share one entry.
    EXPECT_EQ(Names(CompressLevels::savedToZip), (std::vector<std::string> { "town_layers.json.txt" }));
    EXPECT_EQ(Text(CompressLevels::savedToZip.Find(u"town_layers.json.txt")), R"([{"layer":"b"}])");
    EXPECT_FALSE(fs::exists(User() / "maps"));
    // The archive has to be written out before ReadMap can open it from disk.
    CompressLevels::SaveZip();
    CompressLevels::ReadMap(u"town", U((Root() / "out.zip").string()));
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    EXPECT_EQ(VellEditorLayer::LoadVellEditorLayer(u"maps/town_layers.json").at(0).layer, u"b");
}
