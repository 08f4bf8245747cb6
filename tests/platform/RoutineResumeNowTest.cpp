// A forced step of a started routine: ResumeNow runs it once inside the caller's call, and the
// frame loop then goes on with its next wait as usual.
#include "EngineFixture.h"

#include "platform/loop/Time.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/routines/Waits.h"
#include "platform/scene/GameObject.h"

using namespace platform;
using namespace platform::testing;

namespace {

using RoutineResumeNowTest = EngineTest;

class Owner : public ScriptComponent {
};

Routine Steps(std::vector<int>* steps, int count)
{
    for (int i = 0; i < count; ++i) {
        steps->push_back(static_cast<int>(Time::frameCount()));
        co_await WaitForSeconds(1000.0f); // only a forced step moves it on soon
    }
}

Routine AwaitsAChild(std::vector<int>* steps) { co_await Steps(steps, 2); }

} // namespace

TEST_F(RoutineResumeNowTest, RunsOnceNowAndKeepsTheNextWait)
{
    std::vector<int> steps;
    auto go = GameObject::Create(u"owner");
    auto owner = go->AddComponent<Owner>();
    auto handle = owner->StartCoroutine(Steps(&steps, 3));
    EXPECT_EQ(steps, (std::vector<int> { 0 }));
    Engine::Step(0.01);
    EXPECT_EQ(steps.size(), 1U) << "still waiting";
    EXPECT_TRUE(RoutineRunner::ResumeNow(handle));
    EXPECT_EQ(steps, (std::vector<int> { 0, 1 }));
    Engine::Step(0.01);
    EXPECT_EQ(steps.size(), 2U) << "the new wait holds";
    EXPECT_TRUE(RoutineRunner::ResumeNow(handle));
    EXPECT_TRUE(RoutineRunner::ResumeNow(handle)) << "the routine ends in this step";
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(RoutineRunner::ResumeNow(handle)) << "an ended routine";
    EXPECT_FALSE(RoutineRunner::ResumeNow(RoutineHandle {})) << "an empty handle";

    // A routine waiting on a child is left to it; an inactive owner's routine does not run.
    std::vector<int> more;
    auto parent = owner->StartCoroutine(AwaitsAChild(&more));
    EXPECT_FALSE(RoutineRunner::ResumeNow(parent));
    auto other = owner->StartCoroutine(Steps(&more, 5));
    go->SetActive(false);
    EXPECT_FALSE(RoutineRunner::ResumeNow(other));
}
