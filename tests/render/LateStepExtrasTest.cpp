// The late step's profile parts, the rendering plug-in's end-of-frame routine and the
// renderer's test helper.
#include "tests/render/RenderFixture.h"

#include "host/HostProfile.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/scene/Primitive.h"

#include <string>

namespace render::tests {
namespace {

using LateStepExtras = RenderFixture;

// Whether the text matches the pattern, in which '#' stands for a run of one or more digits.
bool MatchesWithNumbers(const std::string& text, const std::string& pattern)
{
    size_t t = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] == '#') {
            const size_t start = t;
            while (t < text.size() && text[t] >= '0' && text[t] <= '9')
                ++t;
            if (t == start)
                return false;
        } else if (t >= text.size() || text[t++] != pattern[p]) {
            return false;
        }
    }
    return t == text.size();
}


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
        EXPECT_TRUE(MatchesWithNumbers(lines[i], std::string("PROFILE part=") + parts[i] + " duration=# ms")) << lines[i];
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
