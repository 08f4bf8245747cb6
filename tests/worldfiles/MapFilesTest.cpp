/*
 * Checks how map and editor files are found, named, listed, written and copied, against real
 * folders that each test fills first. Reads run through a table of paths whose expected text tells
 * which source answered, and a LogCapture around each call shows what was logged on the way.
 * Static switches, the archive's file table and the loaded bundle steer the lookup, so they must
 * be set before the call they are meant for. Names that would lead out of their folder are tried
 * on reads and writes alike, and the writes must leave the set of files unchanged.
 */
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleAsset.h"
#include "tests/worldfiles/WorldFilesTestSupport.h"
#include "worldfiles/files/DirUtils.h"
#include "worldfiles/files/SafePath.h"
#include "worldfiles/files/Vell3DEditorParameters.h"
#include "worldfiles/files/Vell3DMapFileUtils.h"

using namespace worldfiles_tests;
using worldfiles::DirUtils;
using worldfiles::Vell3DEditorParameters;
using worldfiles::Vell3DMapFileUtils;

namespace {

class MapFilesTest : public WorldFilesTest {
protected:
    // Number of log lines of each kind. The defaults are zero, so {} in a case table means that
    // the call must log nothing of these kinds.
    struct Lines {
        size_t errors = 0;
        size_t exceptions = 0;
        size_t logs = 0;
        bool operator==(const Lines&) const = default;
    };
    static Lines Count(const platform::LogCapture& capture)
    {
        return { capture.Texts(platform::LogType::Error).size(), capture.Texts(platform::LogType::Exception).size(),
                 capture.Texts(platform::LogType::Log).size() };
    }
    // Installs a bundle with a single text asset. Its name is stored in lower case, while the
    // tests ask with mixed case, so finding it also proves that the lookup does not depend on
    // case.
    void LoadBundle()
    {
        std::vector<platform::BundleEntry> entries;
        const std::string text = "from the bundle";
        entries.push_back({ "assets/levels/resourcesassetbundle/export/b_main.json.txt", "TextAsset", -1, std::vector<uint8_t>(text.begin(), text.end()) });
        baselib::ResourcesSystem::SetLevelscontentAssetBundle(lang::MakeRef<platform::AssetBundle>(std::move(entries)));
    }
};

// Keeps a missing text apart from an empty one: nullopt stays nullopt, and "" would become an
// empty string. UTF-8 also makes a failed comparison readable.
std::optional<std::string> Utf8(const std::optional<std::u16string>& text)
{
    return text ? std::optional<std::string>(N(*text)) : std::nullopt;
}

} // namespace

// The five sources of LoadJSONFile with the archive flag off and on, and the lines each logs.
TEST_F(MapFilesTest, LoadJSONFileLooksInItsSourcesInOrder)
{
    // The sources hold different texts, so the result alone names the one that answered. The files
    // end in ".json.txt" while the cases ask for ".json", because the loader adds the ".txt".
    WriteText(User() / "ext" / "a.json.txt", "external");
    // The file starts with a UTF-8 byte-order mark, and the expected text has none, so the loader
    // must drop it.
    WriteText(Data() / "Levels" / "rel.json.txt", "\xEF\xBB\xBFrelative");
    WriteText(Root() / "whole.json.txt", "whole");
    // A real file, so that a path climbing out of its folder has something to find. Such paths are
    // told from plain misses by their lines: two errors instead of an error and an exception.
    WriteText(Root() / "escape.json.txt", "must not be read");
    // The same name is also in the archive with another text, which shows which of the two wins
    // under each flag.
    WriteText(Data() / "Levels" / "m_main.json.txt", "folder copy of a map file");
    platform::Resources::Add(u"rel2", lang::MakeRef<platform::TextAsset>(u"rel2", Bytes("from resources")));
    LoadBundle();
    CompressLevels::loadedFromZip.Set(u"m_main.json.txt", Bytes("from the archive"));
    CompressLevels::loadedFromZip.Set(u"tileBounds.json.txt", Bytes("bounds"));
    // A full path, used with noPathModification. Even then ".txt" is added, since the file on disk
    // is whole.json.txt.
    const std::u16string whole = U((Root() / "whole").string()) + u".json";

    struct Case {
        bool archiveFlag;
        bool useLevelContent;
        std::u16string path;
        bool fromExternal;
        bool noPathModification;
        std::optional<std::string> expected;
        Lines lines;
    };
    // Columns follow Case, and the last holds errors, exceptions and logs in that order. With the
    // flag off the folders answer, and a hit in the resources or the bundle still costs one
    // exception line. With it on, map files come from the archive and the rest from the bundle, so
    // ext/a.json is not found although its file exists. tileBounds counts as a map file only while
    // useLevelContent is off, hence its two rows with different answers.
    const std::vector<Case> cases = {
        { false, true, u"ext/a.json", true, false, "external", {} },
        { false, true, u"ext/missing.json", true, false, std::nullopt, { 1, 1, 0 } },
        { false, true, u"Assets/Levels/rel.json", false, false, "relative", {} },
        { false, true, u"Assets/Levels/Resources/rel2.json", false, false, "from resources", { 0, 1, 0 } },
        { false, true, u"Assets/Levels/ResourcesAssetBundle/Export/b_main.json", false, false, "from the bundle", { 0, 1, 0 } },
        { false, true, u"Assets/Levels/nothing.json", false, false, std::nullopt, { 1, 1, 0 } },
        { false, true, whole, false, true, "whole", {} },
        { false, true, whole + u"x", false, true, std::nullopt, { 1, 1, 1 } },
        { false, true, u"../escape.json", true, false, std::nullopt, { 2, 0, 0 } },
        { false, true, u"Assets/../../escape.json", false, false, std::nullopt, { 2, 0, 0 } },
        { false, true, u"Assets/Levels/m_main.json", false, false, "folder copy of a map file", {} },
        { true, true, u"Assets/Levels/m_main.json", false, false, "from the archive", {} },
        { true, true, u"ext/M_main.json", true, false, "from the archive", {} },
        // The map-file test reads the suffix exactly; the archive's names compare lower-cased.
        { true, true, u"ext/m_MAIN.json", true, false, std::nullopt, { 1, 0, 1 } },
        { true, true, u"Assets/Levels/ResourcesAssetBundle/Export/b_main.json", false, false, "from the bundle", {} },
        { true, true, u"ext/a.json", true, false, std::nullopt, { 1, 0, 1 } },
        { true, true, u"Assets/Levels/ResourcesAssetBundle/Export/TilesSystem/tileBounds.json", false, false, std::nullopt, { 1, 0, 1 } },
        { true, false, u"Assets/Levels/ResourcesAssetBundle/Export/TilesSystem/tileBounds.json", false, false, "bounds", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.path) + (c.archiveFlag ? " flag on" : " flag off"));
        // Both switches are static and keep their value after a call, so every row sets both and
        // none depends on the row before it.
        CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = c.archiveFlag;
        baselib::ResourcesSystem::USELEVELCONTENT = c.useLevelContent;
        // Created anew for each row, so the counts cover this one call.
        platform::LogCapture capture;
        EXPECT_EQ(Utf8(VellFileUtilities::LoadJSONFile(c.path, c.fromExternal, c.noPathModification)), c.expected);
        const Lines lines = Count(capture);
        EXPECT_EQ(lines.errors, c.lines.errors);
        EXPECT_EQ(lines.exceptions, c.lines.exceptions);
        EXPECT_EQ(lines.logs, c.lines.logs);
    }

    // The texts of the lines.
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    platform::LogCapture capture;
    // The order matters too: the error about the bundle comes first and the plain line about the
    // file system second. Both show the path with ".txt" already added.
    EXPECT_FALSE(VellFileUtilities::LoadJSONFile(u"ext/a.json", true, false));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "ERROR LoadFromRessourcesAssetBundle path=ext/a.json.txt == null",
                                                            "LoadJSONFile from filesystem doesnt exists at :ext/a.json.txt" }));
}

TEST_F(MapFilesTest, BundlesAreNeverAskedBeforeTheBaseBundleIsLoaded)
{
    // With the archive flag on, a missing bundle must yield nothing and log nothing. The same path
    // succeeds once LoadBundle has run, so the absent bundle was the only reason for the empty
    // answer.
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    platform::LogCapture capture;
    EXPECT_FALSE(VellFileUtilities::LoadFromRessourcesAssetBundle(u"Assets/Levels/ResourcesAssetBundle/Export/b_main.json.txt"));
    EXPECT_TRUE(capture.Texts().empty());
    LoadBundle();
    EXPECT_EQ(VellFileUtilities::LoadFromRessourcesAssetBundle(u"Assets/Levels/ResourcesAssetBundle/Export/b_main.json.txt"), u"from the bundle");
}

TEST_F(MapFilesTest, IsFileFromAMapBothWays)
{
    // The answer depends on the exact ending, case included: "_Partition.json.txt" counts and
    // "_partition.json.txt" does not, nor does "_main.json" without ".txt". The tile bounds and
    // the two category files count only while USELEVELCONTENT is off.
    const std::vector<std::pair<std::u16string, std::pair<bool, bool>>> cases = {
        // name, { with USELEVELCONTENT on, off }
        { u"x/town_main.json.txt", { true, true } },
        { u"town_info.json.txt", { true, true } },
        { u"town_layers.json.txt", { true, true } },
        { u"town_VellInfos.json.txt", { true, true } },
        { u"town_Partition.json.txt", { true, true } },
        { u"town_partition.json.txt", { false, false } },
        { u"town-Doors.json.txt", { false, false } },
        { u"town_main.json", { false, false } },
        { u"a/tileBounds.json.txt", { false, true } },
        { u"uteCategories.json.txt", { false, true } },
        { u"uteCategoriesInfos.json.txt", { false, true } },
        { u"uteSettings.json.txt", { false, false } },
    };
    // The static switch is set before each of the two calls, since the preceding round leaves it
    // off.
    for (const auto& [name, answers] : cases) {
        baselib::ResourcesSystem::USELEVELCONTENT = true;
        EXPECT_EQ(VellFileUtilities::IsFileFromAMap(name), answers.first) << N(name);
        baselib::ResourcesSystem::USELEVELCONTENT = false;
        EXPECT_EQ(VellFileUtilities::IsFileFromAMap(name), answers.second) << N(name);
    }
}

TEST_F(MapFilesTest, IsCorrectMapNameAnswersAndLines)
{
    const std::string symbols = "Warning: empty spaces or symbols: \" : / $ : . ";
    // A missing name and an empty one get the same line. Forbidden words are searched anywhere and
    // by exact case, so "attempt" is refused for the "temp" inside it while "Temp" and "town_Main"
    // pass. A hyphen is allowed.
    const std::vector<std::tuple<std::optional<std::u16string>, bool, std::string>> cases = {
        { std::nullopt, false, "map name cannot be empty" },
        { u"", false, "map name cannot be empty" },
        { u"my town", false, symbols },
        { u"a/b", false, symbols },
        { u"a\"b", false, symbols },
        { u"a<b", false, symbols },
        { u"town_info", false, "map name cannot contains: _info" },
        { u"x_Doors", false, "map name cannot contains: _Doors" },
        { u"temp1", false, "map name cannot be: temp" },
        { u"attempt", false, "map name cannot be: temp" },
        { u"Temp", true, "" },
        { u"north-town", true, "" },
        { u"town_Main", true, "" },
    };
    for (const auto& [name, answer, line] : cases) {
        platform::LogCapture capture;
        // Turns the absent name into a null text, so that null and "" reach the check as two
        // different inputs.
        const baselib::NullableText text = name ? baselib::NullableText(*name) : std::nullopt;
        EXPECT_EQ(Vell3DMapFileUtils::IsCorrectMapName(text), answer) << (name ? N(*name) : "<missing>");
        // A refusal logs exactly one line, so the first rule broken ends the check. An accepted
        // name logs nothing.
        EXPECT_EQ(capture.Texts(), line.empty() ? std::vector<std::string> {} : std::vector<std::string> { line });
    }
}

TEST_F(MapFilesTest, AssetPathsAndNamesFromPaths)
{
    // In the first row the part up to ResourcesAssetBundle/ goes and then ".png", leaving
    // Export/TilesSystem/Tiles/x. Endings are matched by exact case, so ".FBX" is removed and
    // ".fbx" stays. Only the last ending goes: t.json.txt becomes t.json.
    const std::vector<std::tuple<std::u16string, bool, std::u16string>> cases = {
        { u"Assets/Levels/ResourcesAssetBundle/Export/TilesSystem/Tiles/x.png", true, u"Export/TilesSystem/Tiles/x" },
        { u"Assets/Levels/ResourcesAssetBundle/Export/TilesSystem/Tiles/x.png", false, u"Export/TilesSystem/Tiles/x.png" },
        // The decal folder can no longer match once the first removal has run.
        { u"Assets/Levels/ResourcesAssetBundle/Export/Decals/d.png", true, u"Export/Decals/d" },
        { u"Assets/Levels/3DPlugin/Assets/Levels/Particles/fire.prefab", true, u"fire" },
        { u"Assets/Levels/3DPlugin/Assets/Levels/Sounds/rain.mat", true, u"rain" },
        { u"Assets/Levels/3DPlugin/Assets/Levels/Skyboxes/sky.FBX", true, u"sky" },
        { u"Assets/Levels/3DPlugin/Assets/Levels/Skyboxes/sky.fbx", true, u"sky.fbx" },
        { u"Assets/Levels/Resources/t.psd", true, u"t" },
        { u"Assets/Levels/Resources/t.json.txt", true, u"t.json" },
        { u"plain", true, u"plain" },
    };
    for (const auto& [path, removeSuffix, expected] : cases)
        EXPECT_EQ(VellFileUtilities::GetAssetPathFromResources(path, removeSuffix), expected) << N(path);

    // Names are cut at the last slash and extensions at the last dot. Text without the separator
    // comes back whole, so "noext" is its own extension and the caller cannot take a result as
    // proof that there was one.
    EXPECT_EQ(VellFileUtilities::GetAssetNameFromPath(u"a/b/c.d.png"), u"c.d.png");
    EXPECT_EQ(VellFileUtilities::GetAssetNameFromPath(u"plain"), u"plain");
    EXPECT_EQ(VellFileUtilities::GetAssetExtensionFromPath(u"a/b/c.d.png"), u"png");
    EXPECT_EQ(VellFileUtilities::GetAssetExtensionFromPath(u"noext"), u"noext");
    // The folder is removed before the dot is looked for, so the dot in "b.c" does no harm, and
    // only the last ending is dropped: "d.e.png" gives "d.e".
    EXPECT_EQ(VellFileUtilities::GetAssetNameFromPathWithoutExtension(u"a/b.c/d.e.png"), u"d.e");
    EXPECT_EQ(VellFileUtilities::GetAssetNameFromPathWithoutExtension(u"a/b"), u"b");
    EXPECT_EQ(VellFileUtilities::GetPathFromFilePath(u"a/b/c.png"), u"a/b");
    // Without a slash the file name itself is returned, not an empty folder.
    EXPECT_EQ(VellFileUtilities::GetPathFromFilePath(u"c.png"), u"c.png");
}

TEST_F(MapFilesTest, FolderListsWithTheExtensionFilter)
{
    // A mix of upper and lower case, a .meta file and two levels of subfolders, so each rule of
    // the filter has a file that it must keep or leave out.
    for (const char* name : { "a.png", "b.JPG", "a.png.meta", "c.txt", "sub/d.png", "sub/deeper/e.jpg", "sub/f.tga" })
        WriteText(Data() / "Tiles" / name, "x");
    const std::u16string folder = U((Data() / "Tiles").string()) + u"/";
    // Folder listing has no fixed order, so the lists are compared as sets. A path listed twice
    // would go unnoticed here.
    auto asSet = [](const std::vector<std::u16string>& list) {
        std::set<std::string> set;
        for (const auto& p : list)
            set.insert(N(p));
        return set;
    };
    // The filter is a comma-separated list that ignores case: ".PNG" takes a.png and ".jpg" takes
    // b.JPG. Results begin with "Assets/" although the folder was given as a full path.
    EXPECT_EQ(asSet(VellFileUtilities::GetFilePathListInDirectory(folder, u".PNG,.jpg", false)),
              (std::set<std::string> { "Assets/Tiles/a.png", "Assets/Tiles/b.JPG" }));
    EXPECT_EQ(asSet(VellFileUtilities::GetFilePathListInDirectory(folder, u".PNG,.jpg", true)),
              (std::set<std::string> { "Assets/Tiles/a.png", "Assets/Tiles/b.JPG", "Assets/Tiles/sub/d.png", "Assets/Tiles/sub/deeper/e.jpg" }));
    // An empty filter lets every kind through except the .meta file, which is still left out.
    EXPECT_EQ(asSet(VellFileUtilities::GetFilePathListInDirectory(folder, u"", false)),
              (std::set<std::string> { "Assets/Tiles/a.png", "Assets/Tiles/b.JPG", "Assets/Tiles/c.txt" }));
    const auto names = VellFileUtilities::GetFileNameListInDirectory(folder);
    EXPECT_EQ(asSet(names), (std::set<std::string> { "a.png", "b.JPG", "c.txt" }));
    // A folder that does not exist throws, so an empty list can only mean that nothing matched.
    EXPECT_THROW(VellFileUtilities::GetFilePathListInDirectory(folder + u"none", u"", false), lang::ThrownException);
}

TEST_F(MapFilesTest, WritesFollowTheFolderRulesAndRefuseNamesThatLeaveThem)
{
    // Writes are logged only with this switch on, and the lines are compared below.
    VellFileUtilities::logJSON = true;
    platform::LogCapture capture;
    // The last argument picks the root: false writes below the data folder, true below the user's
    // folder. Missing folders such as deep/er are made on the way, and ".txt" is added to the
    // name.
    VellFileUtilities::WriteJSON(u"Assets/Levels/Export/deep/er/town_main.json", u"[\"\u00e9\"]", false);
    VellFileUtilities::WriteJSON(u"Assets/Levels/Export/town_info.json", u"{}", true);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "wrote JSON at Assets/Levels/Export/deep/er/town_main.json.txt--->[\"\u00e9\"]",
                                                            "wrote JSON at " + N(platform::Application::persistentDataPath())
                                                                + "/Assets/Levels/Export/town_info.json.txt--->{}" }));
    // The bytes equal the text exactly, so no byte-order mark is written.
    EXPECT_EQ(ReadBytes(Data() / "Levels/Export/deep/er/town_main.json.txt"), Bytes("[\"\u00e9\"]"));
    EXPECT_EQ(ReadBytes(User() / "Assets/Levels/Export/town_info.json.txt"), Bytes("{}"));
    // A relative write reads back by the relative rule.
    EXPECT_EQ(VellFileUtilities::LoadJSONFile(u"Assets/Levels/Export/deep/er/town_main.json", false, false), u"[\"\u00e9\"]");

    // Taken before the refused writes and compared after them. The link made further down must be
    // removed before that comparison, or it could show up as a difference.
    const std::set<std::string> before = AllFiles();
    // Covers a parent step, an absolute path, backslashes, a drive letter, a path that goes down
    // one and up two, and an embedded null. That last string needs its length of 3, or it would
    // end at the null and be just "a".
    for (const std::u16string& bad : { std::u16string(u"../x"), std::u16string(u"/etc/x"), std::u16string(u"a\\..\\x"), std::u16string(u"C:x"),
                                       std::u16string(u"a/../../x"), std::u16string(u"a\0b", 3) }) {
        for (bool external : { false, true }) {
            EXPECT_THROW(VellFileUtilities::WriteJSON(bad, u"{}", external), lang::ThrownException) << N(bad);
            EXPECT_THROW(VellFileUtilities::CreateDirectory(bad, external), lang::ThrownException) << N(bad);
        }
    }
    // A link inside the folder that points out of it is no way out either.
    fs::create_symlink(Root(), User() / "out");
    // The name itself holds nothing forbidden, so the refusal has to come from where the link
    // leads, not from the text of the path.
    EXPECT_THROW(VellFileUtilities::WriteJSON(u"out/x", u"{}", true), lang::ThrownException);
    fs::remove(User() / "out");
    EXPECT_EQ(AllFiles(), before);
    // The type of the exception is checked above, so here only its text matters. It names
    // "../x.txt", which shows that the ending is added before the name is checked.
    try {
        VellFileUtilities::WriteJSON(u"../x", u"{}", true);
    } catch (const lang::ThrownException& e) {
        EXPECT_EQ(N(e.Object()->Message()), "Refused the file name \"../x.txt\": it holds a \"..\" part");
    }

    VellFileUtilities::CreateExportDirectory();
    EXPECT_TRUE(fs::is_directory(Data() / "Levels/Export"));
    Vell3DEditorParameters::CreateDirectories();
    EXPECT_TRUE(fs::is_directory(Data() / "Levels/ResourcesAssetBundle/Export/VellTileEditorInternal"));
    VellFileUtilities::CreateDirectory(u"made/here", true);
    EXPECT_TRUE(fs::is_directory(User() / "made/here"));
    EXPECT_EQ(VellFileUtilities::ConvertToExternalPath(u"a/b.json"), U(User().string()) + u"/a/b.json");
    // Unlike the writes, this returns an empty path for a refused name instead of throwing, so
    // callers have to test for it.
    EXPECT_EQ(VellFileUtilities::ConvertToExternalPath(u"../b.json"), u"");
}

TEST_F(MapFilesTest, MapFileNamesAndEditorFiles)
{
    const std::u16string dir = DirUtils::exteriorsDirectory();
    EXPECT_EQ(dir, u"Assets/Levels/Export/TilesSystem/Exteriors/");
    // Folder and name are simply joined, so the folder must bring its own closing slash, as
    // exteriorsDirectory does. An empty folder gives the bare file name.
    EXPECT_EQ(Vell3DMapFileUtils::GetMapMainJSON(u"", u"town"), u"town_main.json");
    EXPECT_EQ(Vell3DMapFileUtils::GetMapDoorsJSON(dir, u"town"), dir + u"town-Doors.json");
    EXPECT_EQ(Vell3DMapFileUtils::GetFullPathZipFromAppData(dir, u"town"), dir + u"town.levelbundle.txt");
    // The five files that make up a map. The doors file is not among them, so a map counts as
    // complete without it.
    EXPECT_EQ(Vell3DMapFileUtils::GetAllVellMapFilesForAMap(u"p/", u"t"),
              (std::vector<std::u16string> { u"p/t_main.json", u"p/t_info.json", u"p/t_layers.json", u"p/t_VellInfos.json", u"p/t_Partition.json" }));
    EXPECT_EQ(Vell3DMapFileUtils::GetFullPathZipFromStreamingAsset(u"town"), U(Streaming().string()) + u"/Assets/town.levelbundle.txt");
    // Here the map name must be a single plain part. Separators, "..", an empty name and a drive
    // letter each give an empty path and exactly one error.
    for (const char16_t* bad : { u"../town", u"a/b", u"a\\b", u"..", u"", u"C:x" }) {
        platform::LogCapture capture;
        EXPECT_EQ(Vell3DMapFileUtils::GetFullPathZipFromStreamingAsset(bad), u"") << N(bad);
        EXPECT_EQ(capture.Texts(platform::LogType::Error).size(), 1U);
    }
    EXPECT_EQ(Vell3DMapFileUtils::GetFinalFieldNameWithJsonRemovedFields(u"a \"b\""), u"a \"b\"");

    // False at first because nothing has been written. The loop then creates the five files below
    // the user's folder, which is where the check looks. A folder that climbs out answers false
    // and does not throw.
    EXPECT_FALSE(Vell3DMapFileUtils::AllFileExistForMap(dir, u"town"));
    for (const auto& name : Vell3DMapFileUtils::GetAllVellMapFilesForAMap(dir, u"town"))
        WriteText(User() / N(name), "x");
    EXPECT_TRUE(Vell3DMapFileUtils::AllFileExistForMap(dir, u"town"));
    EXPECT_FALSE(Vell3DMapFileUtils::AllFileExistForMap(u"../", u"town"));

    const std::u16string internal = u"Assets/Levels/ResourcesAssetBundle/Export/VellTileEditorInternal";
    EXPECT_EQ(Vell3DEditorParameters::editorInternalDirectory(), internal);
    // Pairs each editor file with the place it belongs to. The two category files are relative,
    // the others external, except utePrievs.json, where the caller decides.
    const std::vector<std::tuple<std::u16string, std::u16string, worldfiles::EditorFileLocation>> files = {
        { Vell3DEditorParameters::uteCategoriesJSON(), u"/uteCategories.json", worldfiles::EditorFileLocation::Relative },
        { Vell3DEditorParameters::uteSettingsJSON(), u"/uteSettings.json", worldfiles::EditorFileLocation::External },
        { Vell3DEditorParameters::uteMyMapsInteriorsJSON(), u"/uteMyMapsInterior.json", worldfiles::EditorFileLocation::External },
        { Vell3DEditorParameters::uteMyMapsExteriorsJSON(), u"/uteMyMapsExterior.json", worldfiles::EditorFileLocation::External },
        { Vell3DEditorParameters::utePrievsInternalJSON(), u"/utePrievs.json", worldfiles::EditorFileLocation::CallersChoice },
        { Vell3DEditorParameters::uteMyPatternsJSON(), u"/uteMyPatterns.json", worldfiles::EditorFileLocation::External },
        { Vell3DEditorParameters::uteCategoriesInfosJSON(), u"/uteCategoriesInfos.json", worldfiles::EditorFileLocation::Relative },
        { Vell3DEditorParameters::uteTileImportClientStatusJSON(), u"/uteTileImportClientStatus.json", worldfiles::EditorFileLocation::External },
    };
    // LocationOf is given the full path just as the accessor returns it, so the two have to keep
    // agreeing when a file is renamed.
    for (const auto& [path, file, location] : files) {
        EXPECT_EQ(path, internal + file);
        EXPECT_EQ(Vell3DEditorParameters::LocationOf(path), location) << N(file);
    }
    EXPECT_EQ(Vell3DEditorParameters::NumberOfChunksToLoadAroundPosition, 4);
    EXPECT_EQ(DirUtils::TilesBounds(), u"Assets/Levels/ResourcesAssetBundle/Export/TilesSystem/tileBounds.json");
    EXPECT_EQ(DirUtils::ParticlesDirectory(), u"Assets/Levels/3DPlugin/Assets/Levels/Particles/");
    EXPECT_EQ(Vell3DMapFileUtils::mapSamplesExteriorsMapsFile(), u"Assets/Resources/SampleMaps/uteMyMapsExterior.json");
}

TEST_F(MapFilesTest, CopyReplacesFilesAndSkipsFolderLinks)
{
    WriteText(Root() / "src" / "a.txt", "new a");
    WriteText(Root() / "src" / "sub" / "b.txt", "b");
    // The link points back at its own parent, so a copy that followed it would go down into src
    // again and again.
    fs::create_directory_symlink(Root() / "src", Root() / "src" / "loop");
    // An older file of the same name, which the copy has to overwrite instead of keeping it or
    // failing.
    WriteText(Root() / "dst" / "a.txt", "old a");
    platform::LogCapture capture;
    // The dst folder exists already but dst/sub does not, so one call covers both merging into a
    // folder and creating one.
    Vell3DMapFileUtils::Copy(U((Root() / "src").string()), U((Root() / "dst").string()));
    EXPECT_EQ(ReadBytes(Root() / "dst" / "a.txt"), Bytes("new a"));
    EXPECT_EQ(ReadBytes(Root() / "dst" / "sub" / "b.txt"), Bytes("b"));
    EXPECT_FALSE(fs::exists(Root() / "dst" / "loop"));
    EXPECT_NE(std::find(capture.Texts().begin(), capture.Texts().end(), "Copying =" + (Root() / "dst").string() + " to=a.txt"), capture.Texts().end());
}
