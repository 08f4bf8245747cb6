// City mode without maps to build: the node objects, the checks that come before anything is
// built or switched, the damaged door file and the deactivation that only logs.
#include "CitiesTestSupport.h"

#include "lang/Exception.h"
#include "world/cities/City.h"
#include "worldfiles/json/JsonReadException.h"

namespace cities_tests {
namespace {

using Morvane3D::City;

// Fixture that puts a City on a bare game object. City::Instance is static and outlives a test, so
// it is reset after each one. Message turns a thrown error into text, letting a test check its
// type and wording with one search.
class CityTest : public CitiesTest {
protected:
    void TearDown() override
    {
        City::Instance = nullptr;
        CitiesTest::TearDown();
    }
    lang::Ref<City> NewCity()
    {
        auto go = platform::GameObject::Create(u"CityRoot");
        return go->AddComponent<City>();
    }
    // A body that returns normally gives "<no error>", so a search for the expected text fails
    // instead of passing by accident. Only lang::ThrownException is caught; another exception type
    // would escape into the test.
    static std::string Message(const std::function<void()>& body)
    {
        try {
            body();
        } catch (const lang::ThrownException& e) {
            return e.Object()->GetType().Name() + ": " + N(e.Object()->Message());
        }
        return "<no error>";
    }
};

TEST_F(CityTest, NodeObjectsAreMadeInOrderAndMarkedStatic)
{
    auto city = NewCity();
    city->CreateNodeTransforms();
    const auto& children = city->transform()->Children();
    // Fatal on a mismatch, because the loop and the templates check index children 0 to 3.
    ASSERT_EQ(children.size(), 4u);
    const char* names[] = { "City", "Houses", "Interiors", "Templates" };
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(N(children[i]->gameObject()->GetName()), names[i]);
        EXPECT_TRUE(children[i]->gameObject()->isStatic());
    }
    EXPECT_TRUE(city->gameObject()->isStatic());
    EXPECT_EQ(city->templatesTransform, children[3]);
    EXPECT_TRUE(city->ValidateCity());
}

TEST_F(CityTest, UnknownInteriorsRaiseBeforeAnythingIsBuiltOrSwitched)
{
    auto city = NewCity();
    city->CreateNodeTransforms();
    // Counted after the nodes exist, so a builder object parented to the city before the name
    // check would show up as an extra child.
    const auto childrenBefore = city->transform()->childCount();
    EXPECT_NE(Message([&] { city->GetInteriorMap(u"Nowhere"); }).find("ArgumentException: The interior Nowhere"), std::string::npos);
    EXPECT_EQ(city->transform()->childCount(), childrenBefore) << "no builder object is made";

    JSONDoorDefinition into;
    into.To = u"Nowhere";
    into.ToType = TempHouseType::INTERIOR;
    EXPECT_NE(Message([&] { city->GoToInteriorMap(into); }).find("Nowhere"), std::string::npos);
    JSONDoorDefinition out;
    out.From = u"Nowhere";
    EXPECT_NE(Message([&] { city->GoToExterior(out); }).find("ArgumentException"), std::string::npos);
    for (const auto& child : city->transform()->Children())
        EXPECT_TRUE(child->gameObject()->activeSelf()) << "nothing switched";
    EXPECT_TRUE(city->interiors.empty());
}

TEST_F(CityTest, ADamagedDoorFileFailsLoadFromMapNamingTheFile)
{
    const fs::path file = User() / "Assets/Levels/Export/TilesSystem/Exteriors/cityomap-Doors.json.txt";
    fs::create_directories(file.parent_path());
    // The text ends right after the first key's colon, so the parser runs out of input inside the
    // first object.
    WriteText(file, "[{\"FromType\": ");
    auto city = NewCity();
    const std::string message = Message([&] { city->LoadFromMap(VellEditorMapExteriorName(u"cityomap", kExteriors)); });
    EXPECT_NE(message.find("cityomap-Doors.json.txt"), std::string::npos) << message;
    // The failed load still leaves this city in the static Instance, while cityMap stays empty.
    EXPECT_EQ(City::Instance, city);
    EXPECT_FALSE(city->cityMap) << "nothing is built";
}

TEST_F(CityTest, DeactivationWhileConnectedOnlyLogs)
{
    auto city = NewCity();
    platform::LogCapture capture;
    city->OnDeactivation(true);
    EXPECT_EQ(capture.Texts(), std::vector<std::string> { "city OnDeactivation1" });
    // Without this the second comparison would also contain the line logged by the first call.
    capture.Clear();
    city->OnDeactivation(false);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "city OnDeactivation1", "city OnDeactivation2" }));
}

} // namespace
} // namespace cities_tests
