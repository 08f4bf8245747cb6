// The door linker over the fixture city: the door file compared with python's expectation,
// the log of the left-out doors, both archive-flag modes, the target that is both an interior
// and a house, refused paths and tiles without their records.
#include "CitiesTestSupport.h"

#include "lang/Exception.h"

namespace cities_tests {
namespace {

const std::string kLeftOutLog = "interior =Z doesn't exists, omitting door\nhouse =Z doesn't exists, omitting door\n"
                                "interior =Q doesn't exists, omitting door\nhouse =Q doesn't exists, omitting door";

using DoorLinkerTest = CitiesTest;

TEST_F(DoorLinkerTest, WritesTheFixtureCitysDoorFileAsPythonExpectsIt)
{
    if (!MakeCity(User()))
        GTEST_SKIP() << "python3 is needed";
    SaveLists();
    auto linker = NewLinker();
    EXPECT_EQ(CityDoorsLinker::Instance, linker);
    platform::LogCapture capture;
    std::u16string log;
    ASSERT_TRUE(linker->CreateDoorsFile(u"cityomap", log));
    EXPECT_EQ(N(log), kLeftOutLog);
    const auto texts = capture.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), kLeftOutLog), texts.end()) << "the log goes to the host log";
    ASSERT_TRUE(fs::exists(DoorsFile()));
    EXPECT_EQ(CompareJson(DoorsFile(), Expected()), "same");

    // After the run the linker holds nothing.
    EXPECT_EQ(linker->transform()->childCount(), 0);
    EXPECT_TRUE(linker->doorDefs.empty());
    EXPECT_TRUE(linker->exteriorHouses.empty());
    EXPECT_TRUE(linker->mapsInteriorGOs.empty());
    EXPECT_FALSE(platform::IsAlive(linker->proTileParameters));

    // A second run starts its log empty and writes the same file.
    ASSERT_TRUE(linker->CreateDoorsFile(u"cityomap", log));
    EXPECT_EQ(N(log), kLeftOutLog);
    EXPECT_EQ(CompareJson(DoorsFile(), Expected()), "same");

    // The file reads back in order, with the converters.
    const auto back = JSONDoorDefinition::LoadDoorDefinitions(kExteriors + u"cityomap-Doors.json");
    ASSERT_EQ(back.size(), 7u);
    EXPECT_EQ(N(back[0]->Log()), "door from  house H1,  door toA , to  interior A ,  spawn sA");
    EXPECT_EQ(back[6]->outTileNumber, 1);
    EXPECT_EQ(back[1]->outPosition, (Vector3 { 6, 0.5f, 6 }));
}

TEST_F(DoorLinkerTest, ReadsTheZippedCityWhileTheArchiveFlagIsOn)
{
    // The map files only in the archive table; the lists only in the bundle.
    if (!MakeCity(Root() / "loose"))
        GTEST_SKIP() << "python3 is needed";
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    CompressLevels::ReadMap(u"cityomap", ReadBytes(Zip()));
    auto text = [](const std::string& name, const std::string& json) {
        return platform::BundleEntry { "assets/levels/resourcesassetbundle/export/velltileeditorinternal/" + name, "TextAsset", -1,
                                       std::vector<uint8_t>(json.begin(), json.end()) };
    };
    const std::string ext = R"([{"name": "cityomap", "path": "Assets/Levels/Export/TilesSystem/Exteriors/"}])";
    const std::string in = R"([{"name": "A", "path": "Assets/Levels/Export/TilesSystem/Interiors/"},
                               {"name": "B", "path": "Assets/Levels/Export/TilesSystem/Interiors/"}])";
    auto bundle = platform::AssetBundle::LoadFromMemory(
        platform::BundleFormat::Encode({ text("utemymapsexterior.json.txt", ext), text("utemymapsinterior.json.txt", in) }));
    ASSERT_TRUE(bundle);
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(bundle);

    auto linker = NewLinker();
    std::u16string log;
    ASSERT_TRUE(linker->CreateDoorsFile(u"cityomap", log));
    EXPECT_EQ(N(log), kLeftOutLog);
    EXPECT_EQ(CompareJson(DoorsFile(), Expected()), "same");
    // While the flag is on the door file comes from the bundle only: the one just written
    // into the folder is not read.
    EXPECT_TRUE(JSONDoorDefinition::LoadDoorDefinitions(kExteriors + u"cityomap-Doors.json").empty());
}

TEST_F(DoorLinkerTest, ATargetThatIsBothAnInteriorAndAHouseLeadsToTheHouse)
{
    if (!MakeCity(User(), "both"))
        GTEST_SKIP() << "python3 is needed";
    SaveLists();
    std::u16string log;
    ASSERT_TRUE(NewLinker()->CreateDoorsFile(u"cityomap", log));
    const auto defs = JSONDoorDefinition::LoadDoorDefinitions(kExteriors + u"cityomap-Doors.json");
    ASSERT_FALSE(defs.empty());
    EXPECT_EQ(defs[0]->ToType, TempHouseType::HOUSE);
    EXPECT_EQ(defs[0]->outPosition, (Vector3 { 7, 0, 7 })) << "the house door's saved position";
    EXPECT_EQ(defs[0]->outTileNumber, 3) << "the house's tile number";
}

TEST_F(DoorLinkerTest, AnUnknownMapOrAPathLeadingOutsideWritesNothing)
{
    if (!MakeCity(User()))
        GTEST_SKIP() << "python3 is needed";
    auto linker = NewLinker();
    std::u16string log;
    SaveLists();
    const auto before = AllFiles();
    EXPECT_FALSE(linker->CreateDoorsFile(u"nocity", log));
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(AllFiles(), before);

    for (const std::u16string path : { u"../../outside/", u"/tmp/outside/", u"Assets/../../x/" }) {
        SaveLists(path);
        const auto files = AllFiles();
        EXPECT_FALSE(linker->CreateDoorsFile(u"cityomap", log)) << N(path);
        EXPECT_NE(N(log).find("refused"), std::string::npos) << N(log);
        EXPECT_EQ(AllFiles(), files) << N(path);
        EXPECT_EQ(linker->transform()->childCount(), 0);
    }
}

TEST_F(DoorLinkerTest, TilesWithoutTheirRecordsAreLeftOutAndTheRunGoesOn)
{
    if (!MakeCity(User(), "bad"))
        GTEST_SKIP() << "python3 is needed";
    SaveLists();
    std::u16string log;
    auto linker = NewLinker();
    ASSERT_TRUE(linker->CreateDoorsFile(u"cityomap", log));
    // Spawn 20 (sB) has no name record: the doors into B are left out, the others stay.
    EXPECT_NE(N(log).find("tile =20 "), std::string::npos) << N(log);
    EXPECT_NE(N(log).find("spawn =sB in interior =B doesn't exists, omitting door"), std::string::npos) << N(log);
    const auto defs = JSONDoorDefinition::LoadDoorDefinitions(kExteriors + u"cityomap-Doors.json");
    ASSERT_FALSE(defs.empty());
    EXPECT_EQ(N(defs[0]->To.value_or(u"")), "A");
    for (const auto& d : defs)
        EXPECT_NE(d->To, std::optional<std::u16string>(u"B"));
    EXPECT_EQ(linker->transform()->childCount(), 0);
}

TEST_F(DoorLinkerTest, AMissingRecordFileFailsTheRunWithItsError)
{
    if (!MakeCity(User()))
        GTEST_SKIP() << "python3 is needed";
    SaveLists();
    fs::remove(User() / "Assets/Levels/Export/TilesSystem/Interiors/B_VellInfos.json.txt");
    auto linker = NewLinker();
    std::u16string log;
    EXPECT_FALSE(linker->CreateDoorsFile(u"cityomap", log));
    EXPECT_NE(N(log).find("not written"), std::string::npos) << N(log);
    EXPECT_FALSE(fs::exists(DoorsFile()));
    EXPECT_EQ(linker->transform()->childCount(), 0);
}

} // namespace
} // namespace cities_tests
