// The door definition record (equality, reverse, text, file), the door's spawn, the door
// resolution of a loaded house and the city build's records.
#include "CitiesTestSupport.h"

#include "lang/Exception.h"
#include "platform/loop/Engine.h"
#include "world/cities/CityBuildRecords.h"
#include "world/cities/CityBuildUtils.h"
#include "worldfiles/json/JsonReadException.h"

namespace cities_tests {
namespace {

using Morvane3D::JSONDoorDefinitionRef;

// Builds a record from the six fields that equality covers, in the order from-type, from,
// from-door, to-type, to, to-door. outPosition and outTileNumber keep their defaults, so tests
// that need them set them afterwards. The four texts are always present here; a test that wants an
// absent one has to assign nullopt itself.
JSONDoorDefinitionRef Def(TempHouseType from, std::u16string f, std::u16string df, TempHouseType to, std::u16string t, std::u16string dt)
{
    auto d = std::make_shared<JSONDoorDefinition>();
    d->FromType = from;
    d->From = std::move(f);
    d->doorFrom = std::move(df);
    d->ToType = to;
    d->To = std::move(t);
    d->doorTo = std::move(dt);
    return d;
}

using DoorsTest = CitiesTest;

TEST_F(DoorsTest, EqualityIsOverTheSixFieldsOnly)
{
    const auto base = Def(TempHouseType::HOUSE, u"H", u"d", TempHouseType::INTERIOR, u"I", u"s");
    // Each call copies base before changing it, so a table row differs from base in exactly one
    // field and its result can be put down to that field alone.
    auto copy = [&](auto change) {
        auto c = std::make_shared<JSONDoorDefinition>(*base);
        change(*c);
        return c;
    };
    struct Case {
        const char* what;
        JSONDoorDefinitionRef other;
        bool equal;
    };
    // The text rows are near misses on purpose: "h" against "H", "I " against "I" and "S" against
    // "s" show that neither case nor trailing spaces are forgiven. An absent text also differs
    // from a present one.
    const Case cases[] = {
        { "outPosition", copy([](JSONDoorDefinition& c) { c.outPosition = { 1, 2, 3 }; }), true },
        { "outTileNumber", copy([](JSONDoorDefinition& c) { c.outTileNumber = 9; }), true },
        { "FromType", copy([](JSONDoorDefinition& c) { c.FromType = TempHouseType::INTERIOR; }), false },
        { "ToType", copy([](JSONDoorDefinition& c) { c.ToType = TempHouseType::HOUSE; }), false },
        { "From", copy([](JSONDoorDefinition& c) { c.From = u"h"; }), false },
        { "doorFrom", copy([](JSONDoorDefinition& c) { c.doorFrom = std::nullopt; }), false },
        { "To", copy([](JSONDoorDefinition& c) { c.To = u"I "; }), false },
        { "doorTo", copy([](JSONDoorDefinition& c) { c.doorTo = u"S"; }), false },
    };
    for (const auto& c : cases) {
        // Both operators are checked on each row, so a change to one that leaves the other behind
        // is caught.
        EXPECT_EQ(*base == *c.other, c.equal) << c.what;
        EXPECT_EQ(*base != *c.other, !c.equal) << c.what;
    }
    // Equals takes pointers and accepts null: two nulls are equal, and a null never equals a
    // record, whichever side it is on.
    EXPECT_TRUE(JSONDoorDefinition::Equals(nullptr, nullptr));
    EXPECT_FALSE(JSONDoorDefinition::Equals(base.get(), nullptr));
    EXPECT_FALSE(JSONDoorDefinition::Equals(nullptr, base.get()));
    JSONDoorDefinition a, b;
    EXPECT_TRUE(a == b) << "two absent texts are equal";
}

TEST_F(DoorsTest, ReverseAndText)
{
    auto d = Def(TempHouseType::HOUSE, u"H1", u"toA", TempHouseType::INTERIOR, u"A", u"sA");
    // Set to non-default values so that the zeros expected on the reversed record prove they are
    // dropped. They describe the arrival point of this direction, not of the way back.
    d->outPosition = { 1, 2, 3 };
    d->outTileNumber = 7;
    EXPECT_EQ(N(d->Log()), "door from  house H1,  door toA , to  interior A ,  spawn sA");
    const auto r = JSONDoorDefinition::GetReverse(d.get());
    EXPECT_EQ(r->FromType, TempHouseType::INTERIOR);
    EXPECT_EQ(r->ToType, TempHouseType::HOUSE);
    // The wording follows the type of each side: a house side is said to have a door, an interior
    // side a spawn. After the swap "sA" is therefore still printed as a spawn and "toA" as a door.
    EXPECT_EQ(N(r->Log()), "door from  interior A,  spawn sA , to  house H1 ,  door toA");
    EXPECT_EQ(r->outPosition, Vector3::Zero());
    EXPECT_EQ(r->outTileNumber, 0);
    EXPECT_THROW(JSONDoorDefinition::GetReverse(nullptr), lang::ThrownException);
}

TEST_F(DoorsTest, TheDoorFileReadsBackAndADamagedOneNamesItself)
{
    auto d = Def(TempHouseType::INTERIOR, u"A", u"x", TempHouseType::HOUSE, u"H", u"d");
    // 1.5 and -2 are exact in binary floating point, so the position can be compared for equality
    // after the trip through text.
    d->outPosition = { 1.5f, 0, -2 };
    d->outTileNumber = 12;
    const std::u16string path = kExteriors + u"town-Doors.json";
    // The null entry must keep its place in the list: it is written as JSON null and read back as
    // a null reference, giving two entries rather than one.
    JSONDoorDefinition::SaveDoorDefinitions({ d, nullptr }, path);
    // Saving adds ".txt" to the given path, so town-Doors.json ends up as town-Doors.json.txt.
    // Loading takes the path without that ending.
    const fs::path file = User() / (N(path) + ".txt");
    ASSERT_TRUE(fs::exists(file));
    // A second reader checks the key order, the type written as a number (INTERIOR is 1) and the
    // null entry. Without python only this part is skipped.
    if (HasTool("python3")) {
        const auto out = RunPython(Root(), "import json,sys\nr=json.load(open(sys.argv[1]))\nprint(list(r[0].keys()), r[0]['FromType'], r[0]['outPosition'], r[1])",
            Quoted(file));
        ASSERT_TRUE(out);
        EXPECT_EQ(*out,
            "['FromType', 'ToType', 'From', 'doorFrom', 'To', 'doorTo', 'outPosition', 'outTileNumber'] 1 {'x': 1.5, 'y': 0.0, 'z': -2.0} None\n");
    }
    const auto back = JSONDoorDefinition::LoadDoorDefinitions(path);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(*back[0] == *d);
    // Position and tile number need their own checks, since the equality above ignores them.
    EXPECT_EQ(back[0]->outPosition, d->outPosition);
    EXPECT_EQ(back[0]->outTileNumber, 12);
    EXPECT_FALSE(back[1]);
    // A file that does not exist gives an empty list, unlike a damaged one, which throws.
    EXPECT_TRUE(JSONDoorDefinition::LoadDoorDefinitions(kExteriors + u"none-Doors.json").empty());

    // Three kinds of damage: a type number that is not accepted, text cut off inside an object,
    // and an object where the list should be.
    for (const std::string bad : { "[{\"FromType\": 2}]", "[{\"FromType\": 0", "{}" }) {
        WriteText(file, bad);
        try {
            JSONDoorDefinition::LoadDoorDefinitions(path);
            // Records the failure without leaving the loop, so the remaining inputs are still
            // tried.
            ADD_FAILURE() << bad;
        } catch (const lang::ThrownException& e) {
            EXPECT_NE(N(e.Object()->Message()).find("town-Doors.json.txt"), std::string::npos) << N(e.Object()->Message());
        }
    }
}

TEST_F(DoorsTest, ADoorSpawnsAtSpawnOutOrItsChildOut)
{
    auto withSpawnOut = platform::GameObject::Create(u"D1");
    auto point = platform::GameObject::Create(u"front");
    point->transform()->SetParent(withSpawnOut->transform(), false);
    auto d1 = withSpawnOut->AddComponent<Morvane3D::Door>();
    // Assigned after AddComponent but before the engine step, so the door has to read it during
    // the step and not while it is being added.
    d1->spawnOut = point->transform();

    auto withOut = platform::GameObject::Create(u"D2");
    auto out = platform::GameObject::Create(u"out");
    out->transform()->SetParent(withOut->transform(), false);
    auto d2 = withOut->AddComponent<Morvane3D::Door>();

    auto bare = platform::GameObject::Create(u"D3");
    auto d3 = bare->AddComponent<Morvane3D::Door>();
    // The spawns are checked only after this step, which gives the doors their chance to set
    // themselves up.
    platform::Engine::Step(0.02);

    ASSERT_TRUE(d1->spawn);
    EXPECT_EQ(d1->spawn->gameObject(), point);
    EXPECT_EQ(d1->spawn->outTransform, point->transform());
    ASSERT_TRUE(d2->spawn);
    // With no spawnOut assigned, the door takes its child named "out" and stores it in the field
    // as well. The bare door has neither, so both its fields stay empty.
    EXPECT_EQ(d2->spawnOut, out->transform());
    EXPECT_EQ(d2->spawn->outTransform, out->transform());
    EXPECT_FALSE(d3->spawn);
    EXPECT_FALSE(d3->spawnOut);
}

TEST_F(DoorsTest, AHouseGetsItsDoorsResolvedUnlessTheMapComesFromTheEditor)
{
    auto houseObject = platform::GameObject::Create(u"HouseTile");
    auto house = houseObject->AddComponent<Morvane3D::Tiles::TileHouse>();
    auto houseRoot = houseObject->AddComponent<Morvane3D::House>();
    house->Init(false);
    house->house = houseRoot;
    auto name = lang::MakeRef<world::TileNameParameters>();
    // Definitions are matched on this name, H1, and not on the game object's name, HouseTile,
    // which appears only in the first log line.
    name->Name = u"H1";
    house->tilesNameParameters->Add(name);
    auto doorObject = platform::GameObject::Create(u"door");
    auto door = doorObject->AddComponent<Morvane3D::Door>();
    auto first = lang::MakeRef<world::TileDoorParameters>();
    first->DoorName = u"toA";
    first->door = door;
    auto second = lang::MakeRef<world::TileDoorParameters>();
    // This record has no door object. It must be logged as null and passed over without an error.
    second->DoorName = u"toB";
    house->tileDoorsParameters->Add(first);
    house->tileDoorsParameters->Add(second);

    auto rootObject = platform::GameObject::Create(u"map");
    auto root = rootObject->AddComponent<Morvane3D::CityMapObjectAbstract>();
    const auto wanted = Def(TempHouseType::HOUSE, u"H1", u"toA", TempHouseType::INTERIOR, u"A", u"sA");
    // The first definition has the same name and door but starts from an interior. Placed ahead of
    // the wanted one, it would be picked by a lookup that ignored FromType.
    root->doorDefinitions = { Def(TempHouseType::INTERIOR, u"H1", u"toA", TempHouseType::HOUSE, u"X", u"y"), wanted };

    // From the editor: activated, no resolution.
    root->OnLoadATile(house);
    EXPECT_FALSE(door->jsonDoorDef);
    EXPECT_TRUE(houseRoot->activated);

    // Init leaves fromEditorAutoPlay false, and that makes the second load of the same house
    // resolve its doors.
    root->Init(root->doorDefinitions);
    EXPECT_FALSE(root->fromEditorAutoPlay);
    platform::LogCapture capture;
    root->OnLoadATile(house);
    // Compares references, so the door must hold the very record from the list and not an equal
    // copy.
    EXPECT_EQ(door->jsonDoorDef, wanted);
    // The order is part of the check: the house object, every definition in list order, then one
    // lookup for each door record.
    const std::vector<std::string> expected = {
        "MakeDoorForHouse=HouseTile",
        "door from  interior H1,  spawn toA , to  house X ,  door y",
        "door from  house H1,  door toA , to  interior A ,  spawn sA",
        "MakeDoorForHouse look for from=H1 doorfrom=toA",
        "door found=door from  house H1,  door toA , to  interior A ,  spawn sA",
        "MakeDoorForHouse look for from=H1 doorfrom=toB",
        "doorParameter.door=null",
    };
    EXPECT_EQ(capture.Texts(platform::LogType::Log), expected);
}

TEST_F(DoorsTest, CityBuildRecordsRoundTripThroughTheirFiles)
{
    EXPECT_EQ(N(world::CityBuildUtils::CityHousesFile()), "Assets/Levels/Export/cityHouses.json");
    EXPECT_EQ(N(world::CityBuildUtils::HeadLessCityToImportFileFBX()),
        "Assets/Levels/ResourcesImport/Import/City/Templates_Exterieur_House.FBX");
    EXPECT_EQ(world::CityBuildUtils::DoorsFile(), world::CityBuildUtils::DoorsFileExport());

    auto object = platform::GameObject::Create(u"t");
    object->transform()->SetPosition({ 1, 2, 3 });
    // A quarter turn about y gives y and w of about 0.7071, which has no exact decimal form.
    // Rotation is therefore compared within 1e-6, while the whole-number position and scale are
    // compared exactly.
    object->transform()->SetRotation(platform::Quaternion::Euler({ 0, 90, 0 }));
    object->transform()->SetLocalScale({ 2, 2, 2 });
    world::JSONCityHouseDefinition house;
    house.path = u"Templates/House1";
    house.name = u"House1";
    house.transform = world::TransformJSON::CopyFromHostTransform(*object->transform());
    world::JSONCityHouseDefinition::SaveCityHousesDefinitions({ house });
    const auto houses = world::JSONCityHouseDefinition::LoadCityHousesDefinitions();
    ASSERT_EQ(houses.size(), 1u);
    EXPECT_EQ(houses[0].name, house.name);
    EXPECT_EQ(houses[0].transform.position, (Vector3 { 1, 2, 3 }));
    EXPECT_NEAR(houses[0].transform.rotation.y, house.transform.rotation.y, 1e-6);
    EXPECT_NEAR(houses[0].transform.rotation.w, house.transform.rotation.w, 1e-6);
    EXPECT_EQ(houses[0].transform.scale, (Vector3 { 2, 2, 2 }));

    world::JSONCityTemplateDefinition other;
    other.name = u"Lamp";
    // The second instance is a default transform. Its w must come back as 1, the identity
    // rotation, and not as 0.
    other.instances = { house.transform, world::TransformJSON {} };
    world::JSONCityTemplateDefinition::SaveCityTemplateDefinitions({ other });
    const auto others = world::JSONCityTemplateDefinition::LoadCityTemplateDefinitions();
    ASSERT_EQ(others.size(), 1u);
    ASSERT_EQ(others[0].instances.size(), 2u);
    EXPECT_EQ(others[0].instances[1].rotation.w, 1.0f);
    // The files lie under the relative rule, in the app's data folder.
    EXPECT_TRUE(fs::exists(Data() / "Levels/Export/cityHouses.json.txt"));
    EXPECT_TRUE(fs::exists(Data() / "Levels/Export/cityOther.json.txt"));
}

} // namespace
} // namespace cities_tests
