// "GameObject" templates: packed by the packer, read from the bundle with the registered
// readers, kept outside every scene, and instantiated with their references pointing into the
// copy; templates that are not in the form fail whole with an error naming the place.
#include "EngineFixture.h"

#include "lang/TextCodec.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleAsset.h"
#include "platform/bundles/GameObjectTemplate.h"
#include "platform/bundles/MaterialAsset.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/scene/SceneManager.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

// A component with a field of every form a template may set, and the references it holds.
class Linked : public ScriptComponent {
    MORVANE_OBJECT_TYPE(Linked)
public:
    MORVANE_COMPONENT_CLONE(Linked)

    void Awake() override { ++awakened; }
    // A cloned component still points into the tree it was copied from; this swaps those
    // references for their counterparts in the copy. The notes are left out on purpose, so that a
    // copy shares the asset.
    void RemapReferences(const ReferenceMap& map) override
    {
        map.MapInPlace(target);
        map.MapInPlace(other);
        map.MapInPlace(list);
    }

    // Stays 0 in a template, which never wakes, and becomes 1 in a copy that is active.
    int awakened = 0;
    float speed = 0.0f;
    int32_t count = 0;
    bool flag = false;
    std::u16string label;
    Vector3 offset;
    Color tint;
    lang::Ref<GameObject> target;
    lang::Ref<Component> other;
    std::vector<lang::Ref<Component>> list;
    lang::Ref<TextAsset> notes;

protected:
    // References into the own tree would keep a destroyed tree alive.
    void EndDestroy() override
    {
        // The base class ends first, then the references go. The notes can stay, since the asset
        // lies outside the tree.
        ScriptComponent::EndDestroy();
        target.reset();
        other.reset();
        list.clear();
    }
};

// Describes the type under the full name Tests.Linked, the name that templates give as "type". The
// base type matters too: it lets a reference asking for Engine.ScriptComponent find a Linked.
const lang::TypeInfo& Linked::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Tests", .name = "Linked",
        .baseType = &ScriptComponent::StaticType() });
    return type;
}

// Tells the template readers how to fill a Linked from its JSON fields. Without this, a template
// naming Tests.Linked fails to load, as the unregistered types below do.
void RegisterLinked()
{
    TemplateReaders::Register<Linked>([](Linked& c, const TemplateFields& f) {
        // The fallback of 1.5 differs from the member's own 0, so a test can tell that the reader
        // ran even where the field is absent.
        c.speed = f.GetFloat("speed", 1.5f);
        c.count = f.GetInt("count");
        c.flag = f.GetBool("flag");
        c.label = f.GetString("label");
        c.offset = f.GetVector3("offset");
        c.tint = f.GetColor("tint");
        // References are paths from the template's root, such as "Frame/Leaf"; an empty path is
        // the root itself.
        c.target = f.GetObject("target");
        c.other = f.GetComponent("other");
        c.list = f.GetComponents("list");
        c.notes = f.GetAsset<TextAsset>("notes");
    });
}

// A tree of three levels, Door, Frame and Leaf, whose references run both ways: Door points at
// Leaf, which comes later in the text, and Frame points back at the root. They can only be
// resolved once the objects they name exist. Frame is inactive, its notes are an explicit null,
// and Leaf's component has no fields at all.
const char* kDoor = R"({
  "name": "Door", "layer": 9, "tag": "Respawn", "position": [1, 2, 3], "rotation": [0, 0, 0, 1], "scale": [2, 2, 2],
  "components": [ { "type": "Tests.Linked", "fields": {
      "speed": 4.25, "count": -7, "flag": true, "label": "front door", "offset": [0.5, 0, -1], "tint": [1, 0.5, 0],
      "target": { "object": "Frame/Leaf" },
      "other": { "object": "Frame", "component": "Tests.Linked" },
      "list": [ { "object": "", "component": "Engine.Transform" }, { "object": "Frame/Leaf", "component": "Engine.ScriptComponent" } ],
      "notes": { "asset": "notes" } } } ],
  "children": [
    { "name": "Frame", "active": false, "position": [0, 1, 0],
      "components": [ { "type": "Tests.Linked", "fields": { "target": { "object": "" }, "notes": null } } ],
      "children": [ { "name": "Leaf", "components": [ { "type": "Tests.Linked" } ] } ] } ]
})";

// Gives each test a folder of its own, with the sources under "in" and the packed bundle beside
// it, so that the packer never finds its own output among its input. The usual path is Write, then
// Packed, then loading assets by name.
class GameObjectTemplateTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterLinked();
        // Process number and test name keep tests that run at the same time out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("templates-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process that had the same number would add stray files to
        // the bundle.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "in");
    }
    void TearDown() override
    {
        // The engine lets go of its objects before the folder with the bundle is deleted.
        EngineTest::TearDown();
        fs::remove_all(m_dir);
    }
    void Write(const std::string& name, const std::string& text)
    {
        // Makes the parent folders too, so a name may contain a subfolder.
        fs::create_directories((m_dir / "in" / name).parent_path());
        std::ofstream(m_dir / "in" / name, std::ios::binary) << text;
    }
    // The packer's exit status.
    int Pack()
    {
        // The single quotes keep a temporary path with spaces in one piece. The prefix becomes
        // part of the asset names, so in/door.prefab is packed as assets/world/door.prefab. The
        // packer's messages are thrown away, and only the status tells how it went.
        const std::string command = std::string(MORVANE_BUNDLEPACK) + " '" + (m_dir / "in").string() + "' '" + (m_dir / "out.bundle").string()
            + "' --prefix assets/world/ > /dev/null 2>&1";
        return std::system(command.c_str());
    }
    // Packs the folder and opens the result. A failed pack is noted with EXPECT, since ASSERT
    // cannot be used in a function that returns a value; callers therefore check the bundle for
    // null before going on.
    lang::Ref<AssetBundle> Packed()
    {
        EXPECT_EQ(Pack(), 0);
        return AssetBundle::LoadFromFile(lang::text::DecodeUtf8Lossy((m_dir / "out.bundle").string()));
    }

    fs::path m_dir;
};

TEST_F(GameObjectTemplateTest, PackedTemplateReadsItsFieldsAndStaysOutsideTheScene)
{
    Write("door.prefab", kDoor);
    Write("notes.txt", "hinges");
    auto bundle = Packed();
    ASSERT_NE(bundle, nullptr);
    auto door = bundle->LoadAsset<GameObject>(u"door");
    ASSERT_NE(door, nullptr);
    // The short name and the full packed path lead to the same object, not to two readings of the
    // file.
    EXPECT_EQ(bundle->LoadAsset<GameObject>(u"assets/world/door.prefab"), door);
    // The name comes from the asset, not from the "Door" in the JSON.
    EXPECT_EQ(door->GetName(), u"door");
    EXPECT_TRUE(door->isTemplate());
    EXPECT_EQ(door->layer(), 9);
    EXPECT_EQ(door->tag(), u"Respawn");
    EXPECT_EQ(door->transform()->localPosition(), (Vector3 { 1, 2, 3 }));
    EXPECT_EQ(door->transform()->localScale(), (Vector3 { 2, 2, 2 }));

    // Outside every scene: finds do not see it, nothing woke up.
    EXPECT_FALSE(door->activeInHierarchy());
    // The template is switched on by itself; it counts as inactive only because it is in no scene.
    EXPECT_TRUE(door->activeSelf());
    EXPECT_EQ(GameObject::Find(u"door"), nullptr);
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootGameObjects().empty());
    EXPECT_TRUE(SceneManager::AllObjects().empty());

    auto top = door->GetComponent<Linked>();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->awakened, 0);
    EXPECT_FLOAT_EQ(top->speed, 4.25f);
    EXPECT_EQ(top->count, -7);
    EXPECT_TRUE(top->flag);
    EXPECT_EQ(top->label, u"front door");
    EXPECT_EQ(top->offset, (Vector3 { 0.5f, 0, -1 }));
    // The tint lists three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(top->tint, (Color { 1, 0.5f, 0, 1 }));
    ASSERT_EQ(door->transform()->Children().size(), 1u);
    EXPECT_EQ(door->transform()->Children()[0]->GetName(), u"Frame");
    auto frame = door->transform()->Find(u"Frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->gameObject()->activeSelf());
    auto leaf = frame->Find(u"Leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(top->target, leaf->gameObject());
    EXPECT_EQ(top->other, frame->GetComponent<Linked>());
    ASSERT_EQ(top->list.size(), 2u);
    // The empty path with Engine.Transform gives the root's own transform.
    EXPECT_EQ(top->list[0], door->transform());
    // Asked for as Engine.ScriptComponent and found through the base type of Linked.
    EXPECT_EQ(top->list[1], leaf->GetComponent<Linked>());
    ASSERT_NE(top->notes, nullptr);
    // Loading the asset directly gives the very object the field holds, so it was read once and
    // shared.
    EXPECT_EQ(top->notes, bundle->LoadAsset<TextAsset>(u"notes"));
    EXPECT_EQ(top->notes->text(), u"hinges");
    // Absent fields keep the reader's fallbacks.
    auto frameLinked = frame->GetComponent<Linked>();
    EXPECT_FLOAT_EQ(frameLinked->speed, 1.5f);
    // Frame's empty path leads back up to the root.
    EXPECT_EQ(frameLinked->target, door);
    EXPECT_EQ(frameLinked->notes, nullptr);
    bundle->Unload(true); // destroys the template, whose references run through its own tree
}

TEST_F(GameObjectTemplateTest, InstantiatePointsReferencesIntoTheCopy)
{
    Write("door.prefab", kDoor);
    Write("notes.txt", "hinges");
    auto bundle = Packed();
    ASSERT_NE(bundle, nullptr);
    auto door = bundle->LoadAsset<GameObject>(u"door");
    ASSERT_NE(door, nullptr);

    auto copy = Instantiate(door);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->isTemplate());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->GetName(), u"door(Clone)");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_EQ(GameObject::Find(u"door(Clone)"), copy);
    auto top = copy->GetComponent<Linked>();
    ASSERT_NE(top, nullptr);
    // The template's own count is still 0, so this 1 is the copy waking once.
    EXPECT_EQ(top->awakened, 1);
    EXPECT_EQ(top->label, u"front door");
    auto frame = copy->transform()->Find(u"Frame");
    ASSERT_NE(frame, nullptr);
    auto leaf = frame->Find(u"Leaf");
    ASSERT_NE(leaf, nullptr);
    // Compared with objects found through the copy's own tree: a reference left unmapped would
    // still point at the template's Leaf and fail here.
    EXPECT_EQ(top->target, leaf->gameObject());
    EXPECT_EQ(top->other, frame->GetComponent<Linked>());
    ASSERT_EQ(top->list.size(), 2u);
    EXPECT_EQ(top->list[0], copy->transform());
    EXPECT_EQ(top->list[1], leaf->GetComponent<Linked>());
    EXPECT_EQ(frame->GetComponent<Linked>()->target, copy);
    // Assets are shared, not copied; the template keeps pointing at itself.
    EXPECT_EQ(top->notes, bundle->LoadAsset<TextAsset>(u"notes"));
    EXPECT_EQ(door->GetComponent<Linked>()->target, door->transform()->Find(u"Frame/Leaf")->gameObject());
    // The inactive child stays asleep in the copy too.
    EXPECT_EQ(frame->GetComponent<Linked>()->awakened, 0);
    EXPECT_EQ(leaf->GetComponent<Linked>()->awakened, 0);

    // A second copy has its own objects.
    auto second = Instantiate(door);
    EXPECT_NE(second->GetComponent<Linked>()->target, top->target);
    // Following the reference up to its root has to end at the second copy, which shows that it
    // leads into neither the template nor the first copy.
    EXPECT_EQ(second->GetComponent<Linked>()->target->transform()->root(), second->transform());
    // Destroying runs the components' EndDestroy, which lets go of the references in the tree.
    EngineObject::DestroyImmediate(copy);
    EngineObject::DestroyImmediate(second);
    bundle->Unload(true);
}

TEST_F(GameObjectTemplateTest, TemplatesOutOfFormFailWholeWithTheirPlace)
{
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text is a fragment that the message must contain. 18446744073709551615 is the largest
    // unsigned 64-bit number, which must be refused rather than wrapped to -1, and 1e300 fits a
    // double but not a float. In the MeshRenderer case the object exists and only the component is
    // missing. The last case spells out the whole place: object, component and field.
    const Case cases[] = {
        { "{\"name\": ", "not a JSON template" },
        { "[1, 2]", "object \"\" is not a JSON object" },
        { R"({"name": "a", "colour": 3})", "unknown key \"colour\"" },
        { R"({"layer": 32})", "field \"layer\" is outside 0 to 31" },
        { R"({"layer": "9"})", "field \"layer\" is not a 32-bit integer" },
        { R"({"layer": 18446744073709551615})", "field \"layer\" is not a 32-bit integer" },
        { R"({"position": [1, 2]})", "field \"position\" is not a list of 3 numbers" },
        { R"({"components": [{"type": "Tests.Nothing"}]})", "component Tests.Nothing: no reader is registered" },
        { R"({"components": [{"fields": {}}]})", "a component without a \"type\" name" },
        { R"({"components": [{"type": "Tests.Linked", "fields": []}]})", "\"fields\" is not a JSON object" },
        { R"({"components": [{"type": "Tests.Linked", "fields": {"speed": "fast"}}]})", "field \"speed\" holds something that is not a number" },
        { R"({"components": [{"type": "Tests.Linked", "fields": {"speed": 1e300}}]})", "out of the float range" },
        { R"({"components": [{"type": "Tests.Linked", "fields": {"target": {"object": "Nowhere"}}}]})", "names no object of the template: \"Nowhere\"" },
        { R"({"components": [{"type": "Tests.Linked", "fields": {"target": "Frame"}}]})", "is not a reference" },
        { R"({"components": [{"type": "Tests.Linked", "fields": {"other": {"object": "", "component": "Engine.MeshRenderer"}}}]})", "names no component Engine.MeshRenderer" },
        { R"({"components": [{"type": "Tests.Linked", "fields": {"notes": {"asset": "missing"}}}]})", "names no asset of the bundle: \"missing\"" },
        { R"({"children": [{"name": "c", "components": [{"type": "Tests.Linked", "fields": {"flag": 1}}]}]})", "object \"c\", component Tests.Linked, field \"flag\" is not true or false" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(GameObjectTemplate::Read(c.json, nullptr, &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // Deep nesting is refused rather than recursed into.
    std::string deep;
    // Builds well-formed JSON of 100 nested objects around an empty one, so the depth limit of 64
    // is the only reason to refuse it.
    for (int i = 0; i < 100; ++i)
        deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 100; ++i)
        deep += "]}";
    std::string error;
    EXPECT_EQ(GameObjectTemplate::Read(deep, nullptr, &error), nullptr);
    EXPECT_NE(error.find("nested more than 64 deep"), std::string::npos) << error;
    // No part of the failed templates may be left behind in a scene.
    EXPECT_TRUE(SceneManager::AllObjects().empty());
}

TEST_F(GameObjectTemplateTest, PackerRefusesTemplatesOutOfFormButNotUnknownTypes)
{
    // The packer knows no readers: it checks the form only.
    Write("ok.prefab", R"({"components": [{"type": "Some.Later.Type", "fields": {"x": 1}}]})");
    EXPECT_EQ(Pack(), 0);
    // "children" has to be a list. The first file is still there and packs, so the new failure
    // comes from this one.
    Write("bad.prefab", R"({"name": "x", "children": {}})");
    EXPECT_NE(Pack(), 0);
}

TEST_F(GameObjectTemplateTest, BadOrSelfNamingTemplateInABundleLoadsAsNoObject)
{
    // A template naming itself as an asset, and one whose component type nobody registered.
    Write("loop.prefab", R"({"components": [{"type": "Tests.Linked", "fields": {"notes": {"asset": "loop"}}}]})");
    Write("later.prefab", R"({"components": [{"type": "Some.Later.Type"}]})");
    auto bundle = Packed();
    ASSERT_NE(bundle, nullptr);
    LogCapture capture;
    EXPECT_EQ(bundle->LoadAsset<GameObject>(u"loop"), nullptr);
    EXPECT_EQ(bundle->LoadAsset<GameObject>(u"later"), nullptr);
    // The bundle still lists the entry: being contained does not mean that it can be loaded.
    EXPECT_TRUE(bundle->Contains(u"later"));
    EXPECT_FALSE(capture.Lines().empty());
}

// A 3 x 2 PNG written by python's zlib and struct.
const char* kPngScript = R"(import struct, zlib, sys
def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))
rows = b''.join(b'\x00' + bytes([255, 0, 0, 255]) * 3 for _ in range(2))
sys.stdout.buffer.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 3, 2, 8, 6, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
)";

TEST_F(GameObjectTemplateTest, MaterialsWithTheirTextureAndTemplatesNamingThem)
{
    Write("png.py", kPngScript);
    // Runs the script through the shell and sends its output into the picture file, so python3
    // must be on the path. ASSERT stops the test here, because the texture checks below need the
    // picture.
    ASSERT_EQ(std::system(("python3 '" + (m_dir / "in" / "png.py").string() + "' > '" + (m_dir / "in" / "sky.png").string() + "'").c_str()), 0);
    // The script goes before packing, so that it does not end up in the bundle.
    fs::remove(m_dir / "in" / "png.py");
    Write("night.mat", R"({"shader": "Unlit/Texture", "color": [1, 0.25, 0], "mainTexture": "sky", "renderQueue": 3000})");
    Write("plain.mat", R"({"shader": "Standard"})");
    // The packer accepts this one, as Packed expects status 0; the bad colour only shows when the
    // material is loaded.
    Write("broken.mat", R"({"shader": "Standard", "color": "red"})");
    auto bundle = Packed();
    ASSERT_NE(bundle, nullptr);

    auto sky = bundle->LoadAsset<Texture2D>(u"sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->GetName(), u"sky");
    EXPECT_EQ(sky->width(), 3);
    EXPECT_EQ(sky->height(), 2);
    auto night = bundle->LoadAsset<Material>(u"night");
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->GetName(), u"night");
    EXPECT_EQ(night->shaderName(), u"Unlit/Texture");
    EXPECT_EQ(night->color(), (Color { 1, 0.25f, 0, 1 }));
    EXPECT_EQ(night->renderQueue(), 3000);
    // The material holds the same texture object that loading "sky" gives.
    EXPECT_EQ(night->mainTexture(), sky);
    EXPECT_EQ(night->Copy()->color(), night->color());
    auto plain = bundle->LoadAsset<Material>(u"plain");
    ASSERT_NE(plain, nullptr);
    // Without a "color" the material is opaque white.
    EXPECT_EQ(plain->color(), (Color { 1, 1, 1, 1 }));
    EXPECT_EQ(plain->mainTexture(), nullptr);
    LogCapture capture;
    EXPECT_EQ(bundle->LoadAsset<Material>(u"broken"), nullptr);
    ASSERT_EQ(capture.Texts(LogType::Error).size(), 1u);
    EXPECT_NE(capture.Texts(LogType::Error)[0].find("\"color\" is not a list"), std::string::npos);

    std::string error;
    // Reads a material directly, with a lookup that returns whatever asset has the name. "night"
    // does exist in the bundle, but as a material, so it must be refused as a texture.
    EXPECT_EQ(MaterialAsset::Read(u"m", R"({"shader": "S", "mainTexture": "night"})", [&](std::u16string_view n) { return bundle->LoadAsset(n); }, &error),
        nullptr);
    EXPECT_NE(error.find("names no texture of the bundle: \"night\""), std::string::npos) << error;
}

} // namespace
} // namespace platform::testing
