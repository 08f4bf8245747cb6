// The world-file components in "GameObject" templates of a bundle: every public field a template
// sets is read, fields it leaves out keep the component's defaults, references point into the
// instantiated copy, and a field of the wrong form fails the template naming component and field.
#include "worldfiles/ComponentTemplateReaders.h"

#include "platform/Log.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/loop/Engine.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"
#include "worldfiles/BundleMeshAssets.h"
#include "worldfiles/graphics/AnimatedTexture.h"
#include "worldfiles/graphics/FPSDisplay.h"
#include "worldfiles/graphics/MousePositionOnPointerEvent.h"
#include "worldfiles/graphics/MousePositionRttConvert.h"
#include "worldfiles/mesh/MeshSplit.h"
#include "worldfiles/mesh/OBJExporter.h"
#include "worldfiles/mesh/SimpleMeshSubdivide.h"
#include "worldfiles/mesh/TileMeshFloatPrecisionAdjust.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace worldfiles;
using platform::Vector2;
using platform::Vector3;

// Mesh text behind the one entry that Bundle adds to every test bundle, so that a template's
// {"asset": "roof"} has something to resolve to.
constexpr const char* kRoof = R"({"vertices":"0u0u0o1u0u0o1u1u1","triangles":"0o1o2","normals":"","uvs":""})";

// Joins the pieces as plain text with no escaping, so name must need none. components is the
// inside of the array, objects parted by commas and without brackets, while children brings its
// own brackets.
std::string Template(const std::string& name, const std::string& components, const std::string& children = "[]")
{
    return R"({"name": ")" + name + R"(", "components": [)" + components + R"(], "children": )" + children + "}";
}

// Every component of the list, without fields.
std::string Bare()
{
    // An empty out marks the first entry, so the comma goes before each later one and the list
    // never ends in a trailing comma, which JSON does not allow.
    std::string out;
    for (const char* type : { "AnimatedTexture", "FPSDisplay", "MeshSplit", "SimpleMeshSubdivide", "TileMeshFloatPrecisionAdjust", "OBJExporter",
             "MousePositionOnPointerEvent", "MousePositionRttConvert" })
        out += std::string(out.empty() ? "" : ", ") + R"({"type": ")" + type + R"("})";
    return out;
}

// Resets the engine before and after each test and gives the tests one way to turn template texts
// into a loaded bundle.
class ComponentTemplateReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the two registrations, so each test registers its readers on a
        // freshly reset engine.
        platform::Engine::ResetForTests();
        RegisterComponentTemplateReaders();
        RegisterBundleMeshAssets();
    }
    void TearDown() override { platform::Engine::ResetForTests(); }

    // Encodes the entries and loads the bytes back, so the tests go through the real bundle
    // format. Each template is stored as "assets/world/<name>.prefab", yet the tests ask for it by
    // the bare name: "gadget" finds assets/world/gadget.prefab.
    static lang::Ref<platform::AssetBundle> Bundle(const std::vector<std::pair<std::string, std::string>>& templates)
    {
        // strlen leaves out the literal's closing zero, so the entry holds just the JSON bytes.
        std::vector<platform::BundleEntry> entries { { "assets/world/roof.mesh", "Mesh", -1, std::vector<uint8_t>(kRoof, kRoof + std::strlen(kRoof)) } };
        for (const auto& [name, json] : templates)
            entries.push_back({ "assets/world/" + name + ".prefab", "GameObject", -1, std::vector<uint8_t>(json.begin(), json.end()) });
        return platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode(entries));
    }
};

TEST_F(ComponentTemplateReadersTest, EveryFieldReadsAndReferencesFollowTheCopy)
{
    // Wherever the defaults test below checks a field, the value here differs from that default
    // (updateInterval 0.25 against 0.5, size 2 against 16, firstTileOffset 0 against -1). A reader
    // that skipped such a field would therefore fail here and not pass by luck. Keep that so when
    // adding fields.
    const std::string gadget = Template("Gadget", R"(
        {"type": "Engine.MeshFilter", "fields": {"mesh": {"asset": "roof"}}},
        {"type": "Engine.MeshRenderer"},
        {"type": "AnimatedTexture", "fields": {"numberOfHorizontalTilesInTexture": 4, "numberOfVerticalTilesInTexture": 2,
            "firstTileOffset": 0, "lastTileOffset": 7, "timeForTileSwitchInMs": 100, "_size": [0.25, 0.5],
            "textureparams": "ROOF_ANIMATED-X4-Y2-B0-E7-S100", "meshRenderer": {"object": "", "component": "Engine.MeshRenderer"},
            "parametersOk": true, "alreadyInitialized": true}},
        {"type": "FPSDisplay", "fields": {"updateInterval": 0.25, "accum": 1.5, "frames": 3, "timeleft": 0.125, "text": null}},
        {"type": "MeshSplit", "fields": {"baseMesh": {"asset": "roof"}, "baseRenderer": {"object": "", "component": "Engine.MeshRenderer"},
            "size": 2, "secondaryAxis": 1, "renderLayerIndex": 3, "renderLayerName": "Front", "useSortingLayerFromThisMesh": false,
            "baseVerticles": [0, 0, 0, 1, 0, 0.5], "baseTriangles": [0, 1, 0], "baseUvs": [0, 0, 1, 0.5], "meshSubdivideCount": 2,
            "childen": [{"object": "Cell"}]}},
        {"type": "SimpleMeshSubdivide"}, {"type": "TileMeshFloatPrecisionAdjust"}, {"type": "OBJExporter"},
        {"type": "MousePositionOnPointerEvent", "fields": {"mouseOnIt": true}},
        {"type": "MousePositionRttConvert"})",
        R"([{"name": "Cell"}])");
    // Opened before the bundle is loaded, so that errors from loading, reading and instantiating
    // all reach the check at the end of the test.
    platform::LogCapture log;
    auto bundle = Bundle({ { "gadget", gadget } });
    ASSERT_NE(bundle, nullptr);
    auto original = bundle->LoadAsset<platform::GameObject>(u"gadget");
    ASSERT_NE(original, nullptr) << testing::PrintToString(log.Texts());
    // Loaded separately to have the mesh's identity at hand: the MeshSplit check compares
    // references, not mesh contents.
    const auto roof = bundle->LoadAsset<platform::Mesh>(u"roof");
    ASSERT_NE(roof, nullptr);

    // The values are checked on the copy, because references to objects inside the template must
    // be moved over to the copy while assets are not.
    const auto copy = platform::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    const auto renderer = copy->GetComponent<platform::MeshRenderer>();
    // The Ref returned here ends with the statement; t stays valid because copy still holds the
    // component. The same goes for d and m below.
    const auto& t = *copy->GetComponent<AnimatedTexture>();
    EXPECT_EQ(t.numberOfHorizontalTilesInTexture, 4);
    EXPECT_EQ(t.numberOfVerticalTilesInTexture, 2);
    EXPECT_EQ(t.firstTileOffset, 0);
    EXPECT_EQ(t.lastTileOffset, 7);
    EXPECT_EQ(t.timeForTileSwitchInMs, 100);
    EXPECT_EQ(t._size, (Vector2 { 0.25f, 0.5f }));
    EXPECT_EQ(t.textureparams, u"ROOF_ANIMATED-X4-Y2-B0-E7-S100");
    // renderer was taken from copy, so a reference still pointing into the original would fail
    // here.
    EXPECT_EQ(t.meshRenderer, renderer);
    EXPECT_TRUE(t.parametersOk);
    EXPECT_TRUE(t.alreadyInitialized);

    const auto& d = *copy->GetComponent<FPSDisplay>();
    EXPECT_EQ(d.updateInterval, 0.25f);
    EXPECT_EQ(d.accum, 1.5f);
    EXPECT_EQ(d.frames, 3);
    EXPECT_EQ(d.timeleft, 0.125f);
    EXPECT_EQ(d.text, nullptr);

    const auto& m = *copy->GetComponent<MeshSplit>();
    EXPECT_EQ(m.baseMesh, roof) << "assets stay shared";
    EXPECT_EQ(m.baseRenderer, renderer);
    EXPECT_EQ(m.size, 2.0f);
    // The template gives the axis as a number, and 1 reads as z.
    EXPECT_EQ(m.secondaryAxis, MeshSplit::Axis::z);
    EXPECT_EQ(m.renderLayerIndex, 3);
    EXPECT_EQ(m.renderLayerName, u"Front");
    EXPECT_FALSE(m.useSortingLayerFromThisMesh);
    // Vectors are written as one flat list: the six numbers 0, 0, 0, 1, 0, 0.5 make two points of
    // three. baseUvs works the same way with two numbers to a pair, so its four numbers make two.
    EXPECT_EQ(m.baseVerticles, (std::vector<Vector3> { { 0, 0, 0 }, { 1, 0, 0.5f } }));
    EXPECT_EQ(m.baseTriangles, (std::vector<int32_t> { 0, 1, 0 }));
    EXPECT_EQ(m.baseUvs, (std::vector<Vector2> { { 0, 0 }, { 1, 0.5f } }));
    EXPECT_EQ(m.meshSubdivideCount, 2);
    ASSERT_EQ(m.childen.size(), 1u);
    // Cell is looked up below copy, so the child reference must have followed the instantiated
    // hierarchy as well.
    EXPECT_EQ(m.childen[0], copy->transform()->Find(u"Cell")->gameObject());

    EXPECT_TRUE(copy->GetComponent<MousePositionOnPointerEvent>()->mouseOnIt);
    // These four have no fields to check, only their presence. Their types differ, so the list
    // names the base Ref that each converts to.
    for (const lang::Ref<platform::Component>& c :
        std::initializer_list<lang::Ref<platform::Component>> { copy->GetComponent<SimpleMeshSubdivide>(), copy->GetComponent<TileMeshFloatPrecisionAdjust>(),
            copy->GetComponent<OBJExporter>(), copy->GetComponent<MousePositionRttConvert>() })
        EXPECT_NE(c, nullptr);
    // The original keeps its own references.
    EXPECT_EQ(original->GetComponent<AnimatedTexture>()->meshRenderer, original->GetComponent<platform::MeshRenderer>());
    // Only errors count; a warning would not fail the test.
    EXPECT_TRUE(log.Texts(platform::LogType::Error).empty()) << testing::PrintToString(log.Texts());
}

TEST_F(ComponentTemplateReadersTest, FieldsLeftOutKeepTheDefaults)
{
    // No component here has a "fields" key at all, and the checks read the loaded template itself,
    // not an instance of it.
    auto bundle = Bundle({ { "bare", Template("Bare", Bare()) } });
    ASSERT_NE(bundle, nullptr);
    auto bare = bundle->LoadAsset<platform::GameObject>(u"bare");
    ASSERT_NE(bare, nullptr);
    const auto& t = *bare->GetComponent<AnimatedTexture>();
    EXPECT_EQ(t.numberOfHorizontalTilesInTexture, 1);
    EXPECT_EQ(t.numberOfVerticalTilesInTexture, 1);
    EXPECT_EQ(t.firstTileOffset, -1);
    EXPECT_EQ(t.timeForTileSwitchInMs, -1);
    EXPECT_FALSE(t.parametersOk);
    EXPECT_EQ(bare->GetComponent<FPSDisplay>()->updateInterval, 0.5f);
    const auto& m = *bare->GetComponent<MeshSplit>();
    EXPECT_EQ(m.size, 16.0f);
    EXPECT_EQ(m.secondaryAxis, MeshSplit::Axis::y);
    EXPECT_EQ(m.renderLayerName, u"Default");
    EXPECT_TRUE(m.useSortingLayerFromThisMesh);
    EXPECT_TRUE(m.childen.empty());
    EXPECT_FALSE(bare->GetComponent<MousePositionOnPointerEvent>()->mouseOnIt);
}

TEST_F(ComponentTemplateReadersTest, AFieldOfTheWrongFormFailsTheTemplateNamingIt)
{
    // One broken rule per row: an axis number past z, two numbers where points take three, three
    // where pairs take two, a fraction and a negative number as triangle indices, a child and an
    // asset that do not exist, a string for an integer, one number for a two-part size, a
    // reference to a component the template lacks, a fraction for a count, and 1 for a boolean.
    const struct {
        const char* component;
        const char* fields;
        const char* field;
    } cases[] = {
        { "MeshSplit", R"({"secondaryAxis": 2})", "secondaryAxis" },
        { "MeshSplit", R"({"baseVerticles": [0, 0]})", "baseVerticles" },
        { "MeshSplit", R"({"baseUvs": [0, 0, 1]})", "baseUvs" },
        { "MeshSplit", R"({"baseTriangles": [0.5]})", "baseTriangles" },
        { "MeshSplit", R"({"baseTriangles": [-1]})", "baseTriangles" },
        { "MeshSplit", R"({"childen": [{"object": "Nowhere"}]})", "childen" },
        { "MeshSplit", R"({"baseMesh": {"asset": "nothing"}})", "baseMesh" },
        { "AnimatedTexture", R"({"firstTileOffset": "0"})", "firstTileOffset" },
        { "AnimatedTexture", R"({"_size": [1]})", "_size" },
        { "AnimatedTexture", R"({"meshRenderer": {"object": "", "component": "Engine.Light"}})", "meshRenderer" },
        { "FPSDisplay", R"({"frames": 1.5})", "frames" },
        { "MousePositionOnPointerEvent", R"({"mouseOnIt": 1})", "mouseOnIt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " " + c.fields);
        auto bundle = Bundle({ { "bad", Template("Bad", std::string(R"({"type": ")") + c.component + R"(", "fields": )" + c.fields + "}") } });
        ASSERT_NE(bundle, nullptr);
        // Starts after the bundle has loaded, so the count below covers LoadAsset alone. The
        // bundle itself loads without trouble; the bad template fails only when it is asked for.
        platform::LogCapture log;
        EXPECT_EQ(bundle->LoadAsset<platform::GameObject>(u"bad"), nullptr);
        const auto errors = log.Texts(platform::LogType::Error);
        // Exactly one error is expected, with no follow-up messages. ASSERT stops the test here,
        // as errors[0] must exist for the next checks.
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(log.Texts());
        EXPECT_NE(errors[0].find(c.component), std::string::npos) << errors[0];
        // The quotes are part of the search, so a longer name that merely contains the field's
        // name does not match.
        EXPECT_NE(errors[0].find(std::string("\"") + c.field + "\""), std::string::npos) << errors[0];
    }
}

} // namespace
