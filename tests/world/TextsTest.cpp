// Texts inside the 3D world and the billboard: placement, following, tilting toward the camera.
#include "world/texts/TextManager.h"

#include "baselib/bundles/BundleAssetDictionary.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/io/FileBytes.h"
#include "platform/ui/UIDocumentAsset.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "world/camera/PlayerCamera.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using platform::GameObject;
using platform::Vector3;

// These tests cover texts placed in the 3D world, a board that turns to the camera, and the UI
// document read from the base bundle. AddText puts a text under the world canvas, and the frame
// step then moves and tilts it while it is shown, so the tests step the engine before they look at
// positions. The manager and camera are found through statics, which are reset around each test.
// The document tests add a loaded-bundle registry that needs the same care.
class TextsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        world::TextManager::ResetForTests();
        world::PlayerCamera::ResetForTests();
    }
    void TearDown() override
    {
        world::TextManager::ResetForTests();
        world::PlayerCamera::ResetForTests();
        platform::Engine::ResetForTests();
    }
    // A manager with its two canvases; the world canvas's camera stands at `eye`.
    lang::Ref<world::TextManager> MakeManager(Vector3 eye)
    {
        // The manager gets a template carrying a Text component, the kind of component the tests
        // later read content and font size from.
        auto templ = GameObject::CreateTemplate(u"Text3D");
        templ->AddComponent<platform::Text>();
        auto root = GameObject::Create(u"Morvane3D");
        auto world = GameObject::Create(u"CanvasWorldSpace");
        world->transform()->SetParent(root->transform());
        auto worldCanvas = world->AddComponent<platform::Canvas>();
        auto screen = GameObject::Create(u"CanvasScreenSpace");
        screen->transform()->SetParent(root->transform());
        screen->AddComponent<platform::Canvas>();
        // The manager is added after both canvases are under its root, so it can find them there;
        // the first test checks that neither is null.
        auto manager = root->AddComponent<world::TextManager>();
        // The template has to be set before the first AddText, which needs it to make the text's
        // object.
        manager->textTemplate = templ;
        auto cameraObject = GameObject::Create(u"Cam");
        cameraObject->transform()->SetPosition(eye);
        // The camera hangs on the world canvas, and this is where the tilt gets its eye point; no
        // PlayerCamera is made here.
        worldCanvas->SetWorldCamera(cameraObject->AddComponent<platform::Camera>());
        return manager;
    }
};

TEST_F(TextsTest, ATextFollowsItsObjectWhileShownAndTiltsTowardTheCamera)
{
    auto manager = MakeManager({ 0, 10, -10 });
    ASSERT_NE(manager->canvasWorldSpace, nullptr);
    ASSERT_NE(manager->canvasScreenSpace, nullptr);
    auto target = GameObject::Create(u"Target");
    target->transform()->SetPosition({ 1, 0, 1 });
    auto text = world::TextManager::AddText(u"hello", target, { 0, 2, 0 }, true, false);
    EXPECT_EQ(text->textGO->transform()->parent(), manager->canvasWorldSpace->transform());
    EXPECT_EQ(text->textGO->transform()->position(), (Vector3 { 1, 0, 1 })) << "the offset comes with the per-frame step";
    EXPECT_EQ(text->text->text(), u"hello");
    EXPECT_EQ(text->text->fontSize(), 15);
    EXPECT_EQ(manager->morvaneTexts.size(), 1u);

    platform::Engine::Step(0.02);
    EXPECT_EQ(text->textGO->transform()->position(), (Vector3 { 1, 0, 1 })) << "not shown: stays";
    // Showing by itself does not move the text. The next step does, using the target's place at
    // that time.
    text->Show(true);
    target->transform()->SetPosition({ 4, 1, 4 });
    platform::Engine::Step(0.02);
    // The target at (4, 1, 4) plus the offset (0, 2, 0).
    EXPECT_EQ(text->textGO->transform()->position(), (Vector3 { 4, 3, 4 }));
    // Facing the point with its own x and the camera's y and z: no turn about the vertical.
    const Vector3 forward = text->textGO->transform()->forward();
    // The text is at (4, 3, 4) and the eye at (0, 10, -10), so the point looked at is (4, 10,
    // -10). The direction is (0, 7, -14): no x part, up, and towards negative z.
    EXPECT_NEAR(forward.x, 0.0f, 1e-5);
    EXPECT_GT(forward.y, 0.0f);
    EXPECT_LT(forward.z, 0.0f);

    text->SetText(u"bye");
    EXPECT_EQ(text->text->text(), u"bye");
    // SetText changes what is displayed, while content keeps the text it was made with.
    EXPECT_EQ(text->content, u"hello");
    text->Show(false);
    EXPECT_FALSE(text->textGO->activeSelf());
}

TEST_F(TextsTest, AWorldPositionTextStaysAndFailuresAreNullReferences)
{
    auto manager = MakeManager({ 0, 0, -5 });
    auto text = world::TextManager::AddText(u"here", Vector3 { 3, 4, 5 }, false, false);
    text->Show(true);
    platform::Engine::Step(0.02);
    EXPECT_EQ(text->textGO->transform()->position(), (Vector3 { 3, 4, 5 }));
    // This form looks its object up by name. No object is called "nobody", and the failure leaves
    // no half-made entry in the manager's list.
    EXPECT_THROW(world::TextManager::AddText(u"x", std::u16string_view(u"nobody"), Vector3 {}, false, false), lang::ThrownException);
    EXPECT_EQ(manager->morvaneTexts.size(), 1u);
    // The reset makes the static lookup forget the manager, and destroying its object removes it
    // from the scene too, so AddText has no manager to use.
    world::TextManager::ResetForTests();
    platform::GameObject::DestroyImmediate(manager->gameObject());
    EXPECT_THROW(world::TextManager::AddText(u"x", Vector3 {}, false, false), lang::ThrownException);
}

TEST_F(TextsTest, TheBillboardTurnsAboutTheVerticalOnly)
{
    auto board = GameObject::Create(u"Board");
    board->AddComponent<world::LookAtCam>();
    platform::Engine::Step(0.02); // no camera: nothing
    EXPECT_EQ(board->transform()->forward(), (Vector3 { 0, 0, 1 }));
    auto camera = GameObject::Create(u"TPlayerCamera");
    camera->AddComponent<platform::Camera>();
    camera->AddComponent<world::PlayerCamera>()->freecam = true;
    camera->transform()->SetPosition({ 10, 20, 0 });
    platform::Engine::Step(0.02);
    // The camera is at (10, 20, 0) and the board at the origin. The height of 20 is dropped,
    // leaving (10, 0, 0), which has the direction (1, 0, 0).
    const Vector3 f = board->transform()->forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-5);
    EXPECT_NEAR(f.y, 0.0f, 1e-5);
    EXPECT_NEAR(f.z, 0.0f, 1e-5);
}

} // namespace

namespace {

TEST_F(TextsTest, AMadeTextFollowsItsObject)
{
    MakeManager({ 0, 0, -5 });
    auto target = GameObject::Create(u"Target");
    target->transform()->SetPosition({ 2, 0, 0 });
    // Make adds the text to the manager's list itself, so it takes part in the frame step without
    // a call to AddText.
    auto text = world::Morvane3DText::Make(world::Morvane3DTextType::SCENEOBJECT, u"t", target, { 0, 1, 0 });
    EXPECT_EQ(world::TextManager::Instance()->morvaneTexts.back(), text);
    text->Show(true);
    platform::Engine::Step(0.02);
    // The target at (2, 0, 0) plus the offset (0, 1, 0).
    EXPECT_EQ(text->textGO->transform()->position(), (Vector3 { 2, 1, 0 }));
}

} // namespace

namespace {

namespace fs = std::filesystem;

// The base static bundle with the UI document "uxml" (packed by the packer when the file is a
// document, else encoded as it is), registered as the loaded bundle "base3dassets".
class UxmlTest : public TextsTest {
protected:
    void TearDown() override
    {
        // The registered bundle is dropped before the base class resets the engine. The base
        // TearDown has to be called by hand because this one overrides it.
        baselib::BundleAssetDictionary::ResetForTests();
        TextsTest::TearDown();
        // Only Packed sets the directory; tests that use Register alone leave it empty and have
        // nothing to remove.
        if (!m_dir.empty())
            fs::remove_all(m_dir);
    }
    lang::Ref<platform::AssetBundle> Register(std::vector<platform::BundleEntry> entries)
    {
        // Entries are encoded directly, without the packer, so a bundle can hold a document that
        // does not read.
        const auto bytes = platform::BundleFormat::Encode(entries);
        auto bundle = platform::AssetBundle::LoadFromMemory(bytes);
        // The damaged cases register one after another under this same name, and each expects the
        // failure of its own document, so the newest bundle must be the one found.
        baselib::BundleAssetDictionary::AddToAssetBundlesLoaded(u"base3dassets", bundle, static_cast<int32_t>(bytes.size()));
        return bundle;
    }
    lang::Ref<platform::AssetBundle> Packed(const std::string& document)
    {
        // The process id keeps test processes that run at the same time out of each other's
        // directories.
        m_dir = fs::temp_directory_path() / ("uxml-" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "in/ui");
        std::ofstream(m_dir / "in/ui/uxml.uidoc", std::ios::binary) << document;
        const std::string command = std::string(MORVANE_BUNDLEPACK) + " '" + (m_dir / "in").string() + "' '" + (m_dir / "base.bundle").string()
            + "' --prefix assets/base3d/ > /dev/null 2>&1";
        // The packer's output is thrown away, so its exit status is the only sign of a failure
        // here.
        EXPECT_EQ(std::system(command.c_str()), 0);
        const auto bytes = platform::TryReadFileBytes(lang::text::DecodeUtf8Lossy((m_dir / "base.bundle").string()));
        auto bundle = bytes ? platform::AssetBundle::LoadFromMemory(*bytes) : nullptr;
        // A bundle that could not be read is not registered; the null goes back to the caller,
        // which asserts on it.
        if (bundle)
            baselib::BundleAssetDictionary::AddToAssetBundlesLoaded(u"base3dassets", bundle, static_cast<int32_t>(bytes->size()));
        return bundle;
    }
    static std::string Message(const lang::ThrownException& e)
    {
        return e.Object()->GetType().Name() + ": " + lang::text::EncodeUtf8(e.Object()->Message());
    }
    // The failure of AddUXML, as "Type: message"; "" when it builds.
    static std::string Failure()
    {
        // Only the runtime's own exceptions become text. Any other kind passes through and fails
        // the test.
        try {
            world::TextManager::AddUXML();
        } catch (const lang::ThrownException& e) {
            return Message(e);
        }
        return "";
    }

    fs::path m_dir;
};

TEST_F(UxmlTest, TheBaseBundlesDocumentBuildsItsTreeWithItsTexts)
{
    auto manager = MakeManager({ 0, 0, -5 });
    auto bundle = Packed(R"({"type": "Panel", "name": "labels", "children": [
        {"type": "Label", "name": "nameplate", "text": "Bob"}, {"type": "Label", "name": "hint", "text": "Press E"}]})");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(Failure(), "");
    // The short name "uxml" is enough to find the document. The bundle hands out the same asset
    // that AddUXML built from, which is why the trees built can be counted on it.
    auto document = bundle->LoadAsset<platform::UIDocumentAsset>(u"uxml");
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->BuiltTrees().size(), 1u);
    // The outline has one line per element, with children indented by two spaces and in document
    // order.
    EXPECT_EQ(document->BuiltTrees()[0]->Outline(), (std::vector<std::string> {
                                                         "Panel \"labels\"",
                                                         "  Label \"nameplate\" text=\"Bob\"",
                                                         "  Label \"hint\" text=\"Press E\"",
                                                     }));
    EXPECT_TRUE(manager->morvaneTexts.empty()) << "it makes no 3D text";
    // Each call builds a tree of its own.
    EXPECT_EQ(Failure(), "");
    // The count grows from 1 to 2 because the asset keeps each tree built from it.
    ASSERT_EQ(document->BuiltTrees().size(), 2u);
    EXPECT_NE(document->BuiltTrees()[0], document->BuiltTrees()[1]);
    EXPECT_EQ(document->BuiltTrees()[1]->Find(u"hint")->text(), u"Press E");
}

TEST_F(UxmlTest, AMissingOrDamagedDocumentFailsClearly)
{
    MakeManager({ 0, 0, -5 });
    {
        // The block ends this capture before the cases below begin their own. No bundle is
        // registered yet, so both the missing bundle and the missing template are logged before
        // the exception.
        platform::LogCapture log;
        EXPECT_EQ(Failure(), "NullReferenceException: There is no UI document \"uxml\" in the bundle \"base3dassets\".");
        EXPECT_EQ(log.Texts(), (std::vector<std::string> { "bundlename=base3dassets doesnt exist", "LoadTemplateAndInstantiate for=uxml is null" }));
    }
    // This one is valid JSON with a key the reader does not know, so the message can name the
    // element. The next one stops inside the array and is not JSON at all.
    const std::string damaged = R"({"type": "Panel", "children": [{"type": "Label", "txt": "Bob"}]})";
    const std::string cut = R"({"type": "Panel", "children": [)";
    // A bundle without the document fails with the same message as no bundle at all. An unreadable
    // document gives a FormatException instead, and an empty one has its own wording.
    const struct {
        std::vector<platform::BundleEntry> entries;
        std::string failure;
    } cases[] = {
        { { { "assets/base3d/other.uidoc", "UIDocumentAsset", -1, { '{', '}' } } },
          "NullReferenceException: There is no UI document \"uxml\" in the bundle \"base3dassets\"." },
        { { { "assets/base3d/uxml.uidoc", "UIDocumentAsset", -1, std::vector<uint8_t>(damaged.begin(), damaged.end()) } },
          "FormatException: The UI document \"uxml\" of the bundle \"base3dassets\" cannot be read: child 1 of the root element has the unknown key \"txt\"" },
        { { { "assets/base3d/uxml.uidoc", "UIDocumentAsset", -1, std::vector<uint8_t>(cut.begin(), cut.end()) } },
          "FormatException: The UI document \"uxml\" of the bundle \"base3dassets\" cannot be read: not a JSON document: " },
        { { { "assets/base3d/uxml.uidoc", "UIDocumentAsset", -1, {} } },
          "FormatException: The UI document \"uxml\" of the bundle \"base3dassets\" cannot be read: it is empty" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        auto bundle = Register(c.entries);
        ASSERT_NE(bundle, nullptr);
        // Capturing starts after the bundle is registered, so only lines logged while building are
        // counted.
        platform::LogCapture log;
        const std::string failure = Failure();
        // Only the beginning is compared, because the JSON case goes on with the parser's own
        // detail after the colon.
        EXPECT_EQ(failure.substr(0, c.failure.size()), c.failure);
        // The log count is checked only where a document has bytes to read; the case without
        // "uxml" and the empty one are left out of it.
        if (c.entries[0].name.find("uxml") != std::string::npos && !c.entries[0].data.empty()) {
            EXPECT_EQ(log.Texts(platform::LogType::Error).size(), 1u) << "the bundle logs why the document does not read";
        }
    }
}

} // namespace
