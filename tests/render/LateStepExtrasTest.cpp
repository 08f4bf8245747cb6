// The late step's profile parts, the rendering plug-in's end-of-frame routine and the
// renderer's test helper.
#include "tests/render/RenderFixture.h"

#include "host/HostProfile.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/scene/Primitive.h"

#include <regex>

namespace render::tests {
namespace {

using LateStepExtras = RenderFixture;

TEST_F(LateStepExtras, TheUploadWaitIsTimedInThreeProfileParts)
{
    host::HostProfile::profile = true;
    platform::LogCapture log;
    RenderingPlugin::WaitForMeshesAndTextures();
    host::HostProfile::profile = false;
    RenderingPlugin::WaitForMeshesAndTextures();
    // Phase 1 closes first; the rest and the whole close at the end, in this order.
    const std::vector<std::string> lines = log.Texts(platform::LogType::Log);
    ASSERT_EQ(lines.size(), 3u);
    const char* parts[] = { "WaitForMeshes", "WaitForTextures", "WaitForMeshesAndTextures" };
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(std::string("PROFILE part=") + parts[i] + " duration=[0-9]+ ms"))) << lines[i];
    EXPECT_TRUE(host::HostProfile::dic.empty());
}

TEST_F(LateStepExtras, TheEndOfFrameRoutineWaitsForeverAndDoesNothing)
{
    const int32_t before = platform::RoutineRunner::RunningCount();
    platform::LogCapture log;
    m_plugin->StartCoroutine(m_plugin->CallPluginAtEndOfFrames());
    for (int i = 0; i < 5; ++i)
        platform::Engine::Step(1.0 / 60.0);
    EXPECT_EQ(platform::RoutineRunner::RunningCount(*m_plugin), 1);
    EXPECT_TRUE(log.Texts().empty());
    // It ends with its component.
    platform::EngineObject::DestroyImmediate(m_plugin);
    EXPECT_EQ(platform::RoutineRunner::RunningCount(), before);
}

TEST_F(LateStepExtras, TestFuncOutHandsOutANewCapsule)
{
    lang::Ref<platform::GameObject> go;
    MorvaneC2DRenderer::TestFuncOut(go, u"ignored");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->GetName(), u"Capsule");
    auto shape = go->GetComponent<platform::PrimitiveShape>();
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->type, platform::PrimitiveType::Capsule);
    lang::Ref<platform::GameObject> second;
    MorvaneC2DRenderer::TestFuncOut(second, u"");
    EXPECT_NE(go, second);
}

} // namespace
} // namespace render::tests
