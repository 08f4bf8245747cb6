// The app's frame loop with the target rate that the display component sets (0): the
// platform's rate paces the frames instead of letting them run unpaced.
#include "app/FrameLoop.h"
#include "platform/app/Application.h"
#include "platform/loop/Engine.h"

#include <gtest/gtest.h>

namespace hostinput::tests {
namespace {

TEST(FramePacingTest, ATargetOfZeroLeavesThePacingToThePlatformRate)
{
    platform::Engine::ResetForTests();
    platform::Application::ResetForTests();
    platform::Application::SetTargetFrameRate(0);
    platform::Application::SetPlatformFrameRate(100);
    const app::FrameLoopReport paced = app::RunFrameLoop(5);
    EXPECT_EQ(paced.frames, 5);
    EXPECT_GE(paced.seconds, 0.035); // four waits of 10 ms between five frames

    platform::Application::SetPlatformFrameRate(-1);
    const app::FrameLoopReport unpaced = app::RunFrameLoop(5);
    EXPECT_EQ(unpaced.frames, 5);
    platform::Application::ResetForTests();
    platform::Engine::ResetForTests();
}

} // namespace
} // namespace hostinput::tests
