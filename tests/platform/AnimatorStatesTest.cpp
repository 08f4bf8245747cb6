// The animator's state machine: states per layer with their clips, play by name (a running
// state goes on) or with layer and normalised time, the advance by game time x speed in the
// frame loop, and the current clip list.
#include "platform/animation/Animator.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/scene/Instantiate.h"
#include "tests/platform/EngineFixture.h"

namespace platform::testing {
namespace {

class AnimatorStatesTest : public EngineTest {
protected:
    // Resets the engine first, so the model and its animator are made in the fresh one. The clip
    // lengths of 2, 0.5 and 1 s are what the expected times below are worked from.
    void SetUp() override
    {
        EngineTest::SetUp();
        m_animator = GameObject::Create(u"Model")->AddComponent<Animator>();
        m_animator->AddState(u"Idle", lang::MakeRef<AnimationClip>(u"IdleClip", 2.0f));
        m_animator->AddState(u"Jump", lang::MakeRef<AnimationClip>(u"JumpClip", 0.5f));
        // The trailing 1 puts Wave on a second layer; Idle and Jump name no layer and land on
        // layer 0.
        m_animator->AddState(u"Wave", lang::MakeRef<AnimationClip>(u"WaveClip", 1.0f), 1);
    }
    std::string Name(int32_t layer) const { return lang::text::EncodeUtf8(m_animator->GetCurrentAnimatorStateInfo(layer).name); }
    float Time(int32_t layer) const { return m_animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
    // With the default 0.1 s frame, n frames at speed 1 add n x 0.1 / clip length to the
    // normalised time.
    static void Frames(int count, double dt = 0.1)
    {
        for (int i = 0; i < count; ++i)
            Engine::Step(dt);
    }

    lang::Ref<Animator> m_animator;
};

TEST_F(AnimatorStatesTest, NothingPlaysAtFirst)
{
    EXPECT_EQ(m_animator->layerCount(), 2);
    EXPECT_EQ(Name(0), "");
    EXPECT_TRUE(m_animator->GetCurrentAnimatorClipInfo(0).empty());
    // Layer 7 does not exist, and asking for it gives an empty list instead of failing.
    EXPECT_TRUE(m_animator->GetCurrentAnimatorClipInfo(7).empty());
    Frames(2);
    EXPECT_EQ(Time(0), 0.0f);
}

TEST_F(AnimatorStatesTest, NormalisedTimeAdvancesByGameTimeTimesSpeedOverTheClipLength)
{
    m_animator->Play(u"Idle");
    Frames(5); // 0.5 s of a 2 s clip
    EXPECT_NEAR(Time(0), 0.25f, 1e-5f);
    m_animator->SetSpeed(2.0f);
    // 0.5 s at speed 2 plays 1 s, half of the 2 s clip, so 0.25 becomes 0.75.
    Frames(5);
    EXPECT_NEAR(Time(0), 0.75f, 1e-5f);
    Frames(5); // past the end it keeps counting the repeats
    EXPECT_NEAR(Time(0), 1.25f, 1e-5f);
    m_animator->SetEnabled(false);
    // The frame loop passes over a disabled animator, so these 0.3 s leave its time alone.
    Frames(3);
    EXPECT_NEAR(Time(0), 1.25f, 1e-5f);
    m_animator->SetEnabled(true);
    // 0.5 s x 2 / 2 s adds 0.5.
    m_animator->Update(0.5f); // an explicit step, at the speed too
    EXPECT_NEAR(Time(0), 1.75f, 1e-5f);
    ASSERT_EQ(m_animator->GetCurrentAnimatorClipInfo(0).size(), 1u);
    EXPECT_EQ(lang::text::EncodeUtf8(m_animator->GetCurrentAnimatorClipInfo(0)[0].clip->GetName()), "IdleClip");
}

TEST_F(AnimatorStatesTest, PlayByNameGoesOnPlayWithTimeRestarts)
{
    m_animator->Play(u"Jump");
    Frames(1);
    m_animator->Play(u"Jump");
    // One 0.1 s frame of the 0.5 s clip is 0.2; a restart would have shown 0.
    EXPECT_NEAR(Time(0), 0.2f, 1e-5f);
    // Layer -1 still finds Jump on layer 0, but the given time restarts it although it is running.
    m_animator->Play(u"Jump", -1, 0.0f);
    EXPECT_EQ(Time(0), 0.0f);
    m_animator->Play(u"Idle");
    EXPECT_EQ(Name(0), "Idle");
    EXPECT_EQ(Time(0), 0.0f);
    m_animator->Play(u"Idle", 0, 0.5f);
    EXPECT_EQ(Time(0), 0.5f);
}

TEST_F(AnimatorStatesTest, DefaultLayerIsTheFirstThatHasTheState)
{
    m_animator->Play(u"Wave");
    EXPECT_EQ(Name(1), "Wave");
    EXPECT_EQ(Name(0), "");
    const std::vector<std::u16string> plays = { u"1:Wave" };
    EXPECT_EQ(m_animator->Plays(), plays);
}

TEST_F(AnimatorStatesTest, AnUnknownStateIsAWarningAndChangesNothing)
{
    m_animator->Play(u"Idle");
    LogCapture log;
    m_animator->Play(u"Fly");
    m_animator->Play(u"Wave", 0, 0.0f); // on another layer only
    EXPECT_EQ(log.Texts(LogType::Warning).size(), 2u);
    EXPECT_EQ(Name(0), "Idle");
    // Refused plays are not recorded either, so Idle is the one entry.
    EXPECT_EQ(m_animator->Plays().size(), 1u);
}

TEST_F(AnimatorStatesTest, ACopyHasTheStatesAndWhatPlays)
{
    m_animator->Play(u"Jump");
    // Instantiating a component returns its counterpart on the copied object.
    auto copy = Instantiate(m_animator);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(lang::text::EncodeUtf8(copy->GetCurrentAnimatorStateInfo(0).name), "Jump");
    EXPECT_TRUE(copy->HasState(1, u"Wave"));
}

} // namespace
} // namespace platform::testing
