// The level manager's development tools: the post-order walk that skips animated subtrees,
// the grid of empty levels written only into a folder set on the component, and the lookup of
// the grid's scene transforms.
#include "world/bridge/MapLoadingManager.h"
#include "world/bridge/Morvane3DBridge.h"

#include "lang/TextCodec.h"
#include "platform/animation/Animator.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using platform::GameObject;
namespace fs = std::filesystem;

// Builds small scenes by hand and runs the level tools on them, either by a direct call or by
// stepping the engine so that components start. Both the engine and the bridge are reset after a
// test, because they keep state between tests. Tests of components that act on start check the
// state before the step too, which shows that adding the component alone does nothing.
class BridgeToolsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Engine::ResetForTests(); }
    void TearDown() override
    {
        world::Morvane3DBridge::ResetForTests();
        platform::Engine::ResetForTests();
    }
    static lang::Ref<GameObject> Under(const lang::Ref<GameObject>& parent, const char16_t* name)
    {
        auto go = GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        return go;
    }
};

TEST_F(BridgeToolsTest, PostOrderSkipsAnimatedSubtrees)
{
    auto root = GameObject::Create(u"root");
    auto a = Under(root, u"a");
    Under(a, u"a1");
    auto animated = Under(root, u"animated");
    animated->AddComponent<platform::Animator>();
    Under(animated, u"hidden");
    Under(root, u"b");
    std::vector<lang::Ref<GameObject>> list;
    world::MapLoadingManager::PostOrderTraversal(root, list);
    std::vector<std::u16string> names;
    for (const auto& go : list)
        names.push_back(go->GetName());
    // Children come before their parent and siblings in their order. Neither "animated" nor its
    // child "hidden" appears, so the whole subtree is left out and not just the object with the
    // animator.
    EXPECT_EQ(names, (std::vector<std::u16string> { u"a1", u"a", u"b", u"root" }));
}

TEST_F(BridgeToolsTest, TempLevelsAreWrittenOnlyIntoTheSetFolder)
{
    const fs::path dir = fs::path(::testing::TempDir()) / "templevels";
    // Removes what an earlier run may have left, since the files are counted below.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "emptylevel.nw") << "{\"empty\":true}";
    auto go = GameObject::Create(u"Dev");
    auto unset = go->AddComponent<world::CreateTempLevels>();
    platform::Engine::Step(0.02);
    // The one file is the empty level written above, which serves as the source for the others.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no folder set: nothing written";
    auto tool = GameObject::Create(u"Dev2")->AddComponent<world::CreateTempLevels>();
    // Set after the component is added but before the step, which is when the folder is read.
    tool->folder = lang::text::WidenAscii(dir.string());
    platform::Engine::Step(0.02);
    // The source file plus 100 levels makes 101.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 101);
    std::ifstream in(dir / "si_9_3.nw");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each sampled level holds the source's text unchanged.
    EXPECT_EQ(text, "{\"empty\":true}");
    fs::remove_all(dir);
}

TEST_F(BridgeToolsTest, LevelTransformsAreFoundUnderTheScenesRoot)
{
    auto root = GameObject::Create(u"Morvane3D");
    auto scenes = Under(root, u"Scenes");
    Under(root, u"NPC3Ds");
    Under(root, u"ServerPlayer3Ds");
    auto inner = Under(scenes, u"group");
    auto si = Under(inner, u"si");
    // Inactive on purpose: the lookup has to find levels that are switched off.
    si->SetActive(false);
    auto bridge = root->AddComponent<world::Morvane3DBridge>();
    // The reference is already set when the component has been added, without a step of the
    // engine.
    ASSERT_EQ(bridge->scenes, scenes);
    bridge->LoadLevelTransforms();
    // Only "si" is entered, under its own name. The "group" object between it and the scenes root
    // is searched through but not listed.
    ASSERT_EQ(bridge->levelTransforms.size(), 1u);
    EXPECT_EQ(bridge->levelTransforms.at(u"si"), si->transform());
}

TEST_F(BridgeToolsTest, PersistingObjectsMoveToTheKeptSceneWhenTheyStart)
{
    auto go = GameObject::Create(u"Kept");
    go->AddComponent<world::PersistAcrossScenes>();
    EXPECT_NE(go->scene().name(), u"DontDestroyOnLoad");
    platform::Engine::Step(0.02);
    EXPECT_EQ(go->scene().name(), u"DontDestroyOnLoad");
}

} // namespace
