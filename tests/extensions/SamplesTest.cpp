// The two sample components in a running engine: the asset-bundle sample with a bundle made by
// tools/bundlepack, the moving cube over a few frames.
#include "host/ScriptSamples.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/scene/Primitive.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace extensions_tests {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;

// Looks at root objects of the active scene alone and compares names exactly, case included.
int32_t CountNamed(const std::u16string& name)
{
    int32_t n = 0;
    for (const auto& go : platform::SceneManager::GetActiveScene().GetRootGameObjects())
        n += go->GetName() == name;
    return n;
}

class SamplesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes before the path is saved and replaced, because the reset puts the default
        // streaming path back.
        platform::Engine::ResetForTests();
        m_dir = fs::temp_directory_path() / ("i19_samples_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "in");
        m_streaming = platform::Application::streamingAssetsPath();
        platform::Application::SetStreamingAssetsPath(m_dir.u16string());
    }
    void TearDown() override
    {
        platform::Application::SetStreamingAssetsPath(m_streaming);
        // The factory registry is static. Putting in a factory that makes nothing keeps the one
        // set by the bundle test from serving later tests.
        platform::AssetBundle::RegisterAssetFactory("GameObject", [](std::u16string, const platform::BundleEntry&) {
            return lang::Ref<platform::EngineObject>();
        });
        platform::Engine::ResetForTests();
        fs::remove_all(m_dir);
    }
    fs::path m_dir;
    std::u16string m_streaming;
};

TEST_F(SamplesTest, TheBundleSampleInstantiatesBomb2OrSaysItFailed)
{
    {
        // No bundle file exists yet, so the first step must log the failure. The block ends the
        // capture before the second half runs.
        platform::LogCapture capture;
        GameObject::Create(u"Loader")->AddComponent<host::LoadFromAssetBundle>();
        platform::Engine::Step(1.0f / 60.0f);
        const auto texts = capture.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Failed to load AssetBundle!"), texts.end());
    }
#ifdef MORVANE_BUNDLEPACK
    platform::Engine::ResetForTests();
    platform::Application::SetStreamingAssetsPath(m_dir.u16string()); // the reset put the default back
    // Stands in for prefab loading: the entry's content is ignored and an empty object with the
    // entry's name is created, which also puts the template into the scene.
    platform::AssetBundle::RegisterAssetFactory("GameObject", [](std::u16string name, const platform::BundleEntry&) -> lang::Ref<platform::EngineObject> {
        return GameObject::Create(std::move(name));
    });
    std::ofstream(m_dir / "in" / "bomb2.prefab") << "{}";
    // Packs the "in" folder into the file name the component looks for. The single quotes keep
    // paths with spaces in one piece.
    const std::string command = std::string("'") + MORVANE_BUNDLEPACK + "' '" + (m_dir / "in").string() + "' '" +
                                (m_dir / "bomb2-pc-.assetbundle.txt").string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    GameObject::Create(u"Loader")->AddComponent<host::LoadFromAssetBundle>();
    platform::Engine::Step(1.0f / 60.0f);
    // The template is found by "Bomb2" whatever its case; the copy carries the template's name.
    EXPECT_EQ(CountNamed(u"bomb2"), 1);
    EXPECT_EQ(CountNamed(u"bomb2(Clone)"), 1);
#endif
}

TEST_F(SamplesTest, TheCubePingPongsAroundItsCentre)
{
    // The cube does not exist until the first step, so yCenter can still be set before that and
    // counts from the start.
    auto mover = GameObject::Create(u"Mover")->AddComponent<host::MovingCube>();
    EXPECT_EQ(mover->hight, 10);
    mover->yCenter = 1.0f;
    platform::Engine::Step(0.5f);
    ASSERT_TRUE(mover->cube);
    EXPECT_EQ(mover->cube->GetName(), u"Cube");
    ASSERT_TRUE(mover->cube->GetComponent<platform::PrimitiveShape>());
    // With length 10 the value climbs for 10 and falls for 10, repeating after 20: 15 gives 5 on
    // the way down, 25 gives 5 on the way up again. A negative time mirrors, so -5 gives 5.
    const struct {
        float t, pingpong;
    } points[] = { { 0.0f, 0.0f }, { 5.0f, 5.0f }, { 10.0f, 10.0f }, { 15.0f, 5.0f }, { 20.0f, 0.0f }, { 25.0f, 5.0f }, { -5.0f, 5.0f } };
    for (const auto& p : points)
        EXPECT_FLOAT_EQ(host::MovingCube::PingPong(p.t, 10.0f), p.pingpong) << p.t;
    for (int i = 0; i < 5; ++i) {
        platform::Engine::Step(0.25f);
        const float y = mover->cube->transform()->position().y;
        // The wave runs from 0 to 10 at twice the time, and taking off 5 centres it on yCenter. At
        // time 0.75 the cube is at 1 + 1.5 - 5 = -2.5; the bounds below are -4 and 6.
        EXPECT_FLOAT_EQ(y, 1.0f + host::MovingCube::PingPong(2.0f * platform::Time::time(), 10.0f) - 5.0f);
        EXPECT_GE(y, 1.0f - 5.0f);
        EXPECT_LE(y, 1.0f + 5.0f);
        EXPECT_EQ(mover->cube->transform()->position().x, 0.0f);
    }
}

} // namespace
} // namespace extensions_tests
