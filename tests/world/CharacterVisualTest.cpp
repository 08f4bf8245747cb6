// The character animation component over the stand-in's animator: the clip table and its
// kinds, the do-not-override rule, the sword and bow, the per-frame sync and the seeded random
// clip choice.
#include "world/character/CharacterVisual.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using lang::Ref;
using platform::Animator;
using platform::GameObject;
using world::CharacterVisual;
using Anim = CharacterVisual::CharacterAnim;

// Drives the character's animation component through a real animator and reads back what plays,
// how fast, and whether sword and bow are shown. SetUp gives the animator a state for each clip of
// the table and wires the visual to it before the first frame, which is when the component starts
// and picks a wait clip. PlayAnim chooses by kind and PlayAnimString by clip name, while the frame
// step brings the component's current kind and name in line with the animator. Tests that depend
// on the current kind therefore step the engine first.
Ref<lang::String> S(std::u16string_view text) { return lang::String::FromUtf16(std::u16string(text)); }
// Null becomes "<null>", so a failed comparison shows the difference between no string and an
// empty one.
std::string U8(const Ref<lang::String>& s) { return s ? lang::text::EncodeUtf8(s->Units()) : "<null>"; }

class CharacterVisualTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        // Resets the generator too, since the choice among a kind's clips draws from it.
        platform::Random::ResetForTests();
        m_model = GameObject::Create(u"Character");
        m_animator = m_model->AddComponent<Animator>();
        // Every clip of the table lasts one second, so the normalised time is the seconds played.
        for (auto name : CharacterVisual::CharacterAnimBase)
            m_animator->AddState(std::u16string(name), lang::MakeRef<platform::AnimationClip>(std::u16string(name), 1.0f));
        m_sword = GameObject::Create(u"Sword");
        m_bow = GameObject::Create(u"Bow");
        m_sword->transform()->SetParent(m_model->transform());
        m_bow->transform()->SetParent(m_model->transform());
        m_visual = m_model->AddComponent<CharacterVisual>();
        // The fields are set after the component is added but before any step, because its start
        // already needs the animator.
        m_visual->animator = m_animator;
        m_visual->sword = m_sword;
        m_visual->bow = m_bow;
    }
    void TearDown() override { platform::Engine::ResetForTests(); }

    std::string Playing() const { return lang::text::EncodeUtf8(m_animator->GetCurrentAnimatorStateInfo(0).name); }
    float PlayedTime() const { return m_animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    // Frames of a tenth of a second (the engine caps one frame's game time).
    static void Frames(int count)
    {
        // Frames(5) plays 0.5 of a one-second clip and Frames(11) goes past its end.
        for (int i = 0; i < count; ++i)
            platform::Engine::Step(0.1);
    }

    Ref<GameObject> m_model, m_sword, m_bow;
    Ref<Animator> m_animator;
    Ref<CharacterVisual> m_visual;
};

TEST_F(CharacterVisualTest, TheTableHoldsItsClipsAtTheirPositionsByKind)
{
    EXPECT_EQ(CharacterVisual::CharacterAnimBase[0], u"Bow Shoot");
    EXPECT_EQ(CharacterVisual::CharacterAnimBase[14], u"Sword");
    EXPECT_EQ(CharacterVisual::CharacterAnimBase[15], u"Wait 01");
    EXPECT_EQ(CharacterVisual::CharacterAnimBase[28], u"Hurt 05");
    struct Row {
        // The ranges of the twelve kinds follow each other without a gap and cover positions 0 to
        // 28. DEATH, for example, takes 1 to 7 and GUNSHOOT goes on at 8.
        Anim anim;
        int32_t value;
        size_t first, count;
    } rows[] = {
        { Anim::BOWSHOOT, 0, 0, 1 }, { Anim::DEATH, 1, 1, 7 }, { Anim::GUNSHOOT, 2, 8, 3 }, { Anim::RUN, 3, 11, 2 },
        { Anim::SPEAK, 4, 13, 1 }, { Anim::SWORD, 5, 14, 1 }, { Anim::WAIT, 6, 15, 3 }, { Anim::WALK, 7, 18, 1 },
        { Anim::SIT, 8, 19, 3 }, { Anim::GRAB, 9, 22, 1 }, { Anim::SLEEP, 10, 23, 1 }, { Anim::HURT, 11, 24, 5 },
        { static_cast<Anim>(12), 12, 15, 1 }, { static_cast<Anim>(-1), -1, 15, 1 }, // no kind: "Wait 01"
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(static_cast<int32_t>(row.anim), row.value);
        const auto clips = CharacterVisual::ClipsOf(row.anim);
        ASSERT_EQ(clips.size(), row.count);
        // Compares addresses, because ClipsOf has to return a view into the table itself and not a
        // copy of its names.
        EXPECT_EQ(clips.data(), CharacterVisual::CharacterAnimBase.data() + row.first);
        // The two values without a kind are left out: they fall back to "Wait 01", whose name
        // leads to WAIT and not back to them.
        if (row.value >= 0 && row.value < 12) {
            for (auto clip : clips) // every clip of a kind is of that kind
                EXPECT_EQ(CharacterVisual::GetCurentAnimFromString(S(clip)), row.anim);
        }
    }
}

TEST_F(CharacterVisualTest, DoNotOverrideListsByNameAndByKind)
{
    // These six clips may be cut by others. The rest of the table is kept, which gives 29 - 6 = 23
    // names in the list checked below.
    const std::set<std::u16string_view> movement = { u"Run 01", u"Run 02", u"Wait 01", u"Wait 02", u"Wait 03", u"Walk" };
    for (auto name : CharacterVisual::CharacterAnimBase) {
        SCOPED_TRACE(U8(S(name)));
        EXPECT_EQ(CharacterVisual::IsADoNotOverWriteAnimation(S(name)), !movement.contains(name));
    }
    EXPECT_EQ(CharacterVisual::CharacterAnimBaseDoNotOverride.size(), 23u);
    EXPECT_FALSE(CharacterVisual::IsADoNotOverWriteAnimation(S(u"death 01"))); // exact comparison
    // A kind's bare name is no clip name, so it does not match.
    EXPECT_FALSE(CharacterVisual::IsADoNotOverWriteAnimation(S(u"Death")));
    EXPECT_FALSE(CharacterVisual::IsADoNotOverWriteAnimation(Ref<lang::String>()));
    // SPEAK is not in this set although the clip "Speak" is kept by name above. The two overloads
    // answer differently for it, so they are not interchangeable.
    const std::set<Anim> kept = { Anim::BOWSHOOT, Anim::DEATH, Anim::GUNSHOOT, Anim::SWORD, Anim::SIT, Anim::GRAB, Anim::SLEEP, Anim::HURT };
    for (int32_t v = 0; v < 12; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(CharacterVisual::IsADoNotOverWriteAnimation(static_cast<Anim>(v)), kept.contains(static_cast<Anim>(v)));
    }
}

TEST_F(CharacterVisualTest, KindFromNameByTheFirstMarkInItsOrder)
{
    struct Row {
        const char16_t* name;
        Anim anim;
        bool logged;
    } rows[] = {
        { u"Bow Shoot", Anim::BOWSHOOT, false },
        { u"Death 05", Anim::DEATH, false },
        { u"Gun Shoot 02", Anim::GUNSHOOT, false },
        { u"Sword Run", Anim::RUN, false }, // "Run" is tested before "Sword"
        { u"Hurt Death", Anim::DEATH, false }, // "Death" before "Hurt"
        { u"Walk to Sit", Anim::WALK, false },
        { u"Speak", Anim::SPEAK, false },
        { u"Sleep", Anim::SLEEP, false },
        { u"xxGrabxx", Anim::GRAB, false },
        { u"Dance", Anim::WAIT, true },
        { u"run", Anim::WAIT, true }, // marks are case-sensitive
        { u"", Anim::WAIT, true },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(U8(S(row.name)));
        // Made anew for each row, so that an error of one row is not counted in the next.
        platform::LogCapture log;
        EXPECT_EQ(CharacterVisual::GetCurentAnimFromString(S(row.name)), row.anim);
        const auto errors = log.Texts(platform::LogType::Error);
        // A name without a known mark still yields WAIT, but it is logged once with the name in
        // the text.
        if (row.logged) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], "should be null,animstring=" + U8(S(row.name)));
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
    platform::LogCapture log;
    // Null gives WAIT as well, but without a log entry, unlike the empty string in the last row.
    EXPECT_EQ(CharacterVisual::GetCurentAnimFromString(nullptr), Anim::WAIT);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(CharacterVisualTest, StartsWaitingAndFollowsTheAnimatorEveryFrame)
{
    // The state before the first frame: the kind is DEATH, the name is empty but not null, and
    // both clip getters return null.
    EXPECT_EQ(m_visual->currentanim, Anim::DEATH);
    EXPECT_EQ(U8(m_visual->currentAnimString), "");
    EXPECT_EQ(m_visual->GetCurrentClip(), nullptr);
    EXPECT_EQ(m_visual->GetCurrentClipName(), nullptr);
    platform::Engine::Step(0.1);
    EXPECT_EQ(Playing().rfind("Wait 0", 0), 0u) << Playing();
    EXPECT_EQ(m_visual->currentanim, Anim::WAIT);
    EXPECT_EQ(U8(m_visual->currentAnimString), Playing());
    EXPECT_EQ(U8(m_visual->GetCurrentClipName()), Playing());
    ASSERT_NE(m_visual->GetCurrentClip(), nullptr);
    EXPECT_FALSE(m_sword->activeSelf());
    EXPECT_FALSE(m_bow->activeSelf());

    // The animator changed by someone else: the next frame follows it.
    m_animator->Play(u"Bow Shoot");
    // The change was made directly on the animator, so kind, name and visible weapon can only be
    // right if the frame reads them from there.
    platform::Engine::Step(0.1);
    EXPECT_EQ(m_visual->currentanim, Anim::BOWSHOOT);
    EXPECT_TRUE(m_bow->activeSelf());
    EXPECT_FALSE(m_sword->activeSelf());
}

TEST_F(CharacterVisualTest, PlayAnimDecisionTable)
{
    platform::Engine::Step(0.1); // start: waiting
    struct Row {
        const char* what;
        std::function<void()> act;
        std::string playing;
        float speed;
        bool sword, bow;
    };
    // The actions run later, in the order of the rows, and each starts from what the row before
    // left. Playing() in the first row is evaluated while the table is built, so it holds the wait
    // clip picked at the start. The speed of 5 in that row has no effect, because its kind is
    // already playing.
    Row rows[] = {
        { "the kind playing is not restarted", [&] { m_visual->PlayAnim(Anim::WAIT, false, 5.0f); }, Playing(), 1.0f, false, false },
        { "a walk", [&] { m_visual->PlayAnim(Anim::WALK, true, 1.5f); }, "Walk", 1.5f, false, false },
        { "sword at speed 2, shown", [&] { m_visual->PlayAnim(Anim::SWORD, false, 1.0f); }, "Sword", 2.0f, true, false },
        { "bow shown, sword hidden", [&] { m_visual->PlayAnimString(S(u"Bow Shoot"), false, 1.0f); }, "Bow Shoot", 1.0f, false, true },
        { "speak", [&] { m_visual->PlayAnim(Anim::SPEAK, false, 0.5f); }, "Speak", 0.5f, false, false },
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.act();
        EXPECT_EQ(Playing(), row.playing);
        // Sword is played at twice the speed asked for, so 1 becomes 2. The other clips take the
        // given speed as it is.
        EXPECT_FLOAT_EQ(m_animator->speed(), row.speed);
        EXPECT_EQ(m_sword->activeSelf(), row.sword);
        EXPECT_EQ(m_bow->activeSelf(), row.bow);
        platform::Engine::Step(0.01); // the frame after keeps what plays and shows
        EXPECT_EQ(Playing(), row.playing);
        EXPECT_EQ(m_sword->activeSelf(), row.sword);
        EXPECT_EQ(m_bow->activeSelf(), row.bow);
        EXPECT_EQ(U8(m_visual->currentAnimString), row.playing);
    }
}

TEST_F(CharacterVisualTest, AHalfPlayedDeathIsNotCutByMovementOnlyWithout)
{
    platform::Engine::Step(0.1);
    m_visual->PlayAnimString(S(u"Death 03"), false, 1.0f);
    // Five frames of 0.1 s reach the middle of the one-second clip.
    Frames(5);
    EXPECT_NEAR(PlayedTime(), 0.5f, 1e-5f);
    // The number of play calls is kept to show that the refused walk did not even restart the clip
    // that was playing.
    const auto plays = m_animator->Plays().size();
    // The second argument marks a call that comes from movement. Only with it does an unfinished
    // kept clip hold its place.
    m_visual->PlayAnimString(S(u"Walk"), true, 1.0f);
    EXPECT_EQ(Playing(), "Death 03");
    EXPECT_EQ(m_animator->Plays().size(), plays);
    EXPECT_EQ(U8(m_visual->currentAnimString), "Death 03");
    // Another kept clip interrupts it from movement too, from its start.
    m_visual->PlayAnimString(S(u"Hurt 02"), true, 1.0f);
    EXPECT_EQ(Playing(), "Hurt 02");
    // The new clip begins at 0 and does not take over the 0.5 already played.
    EXPECT_FLOAT_EQ(PlayedTime(), 0.0f);
    // Without movement the walk cuts it.
    m_visual->PlayAnimString(S(u"Walk"), false, 1.0f);
    EXPECT_EQ(Playing(), "Walk");
}

TEST_F(CharacterVisualTest, AFinishedKeptClipGivesWayToMovement)
{
    platform::Engine::Step(0.1);
    m_visual->PlayAnimString(S(u"Sit 02"), false, 1.0f);
    // Eleven frames make 1.1 s, just past the end of the clip, with a margin for rounding in the
    // sum.
    Frames(11);
    EXPECT_GE(PlayedTime(), 1.0f);
    // The same kind of call is refused while a kept clip is unfinished, so only the played time
    // makes the difference here.
    m_visual->PlayAnimString(S(u"Run 01"), true, 1.0f);
    EXPECT_EQ(Playing(), "Run 01");
}

TEST_F(CharacterVisualTest, MovementClipsContinueKeptClipsRestart)
{
    platform::Engine::Step(0.1);
    m_visual->PlayAnimString(S(u"Walk"), false, 1.0f);
    platform::Engine::Step(0.25);
    m_visual->PlayAnimString(S(u"Walk"), false, 1.0f);
    EXPECT_FLOAT_EQ(PlayedTime(), 0.25f); // by name alone: it goes on
    m_visual->PlayAnimString(S(u"Grab"), false, 1.0f);
    platform::Engine::Step(0.25);
    m_visual->PlayAnimString(S(u"Grab"), false, 1.0f);
    // The same name was asked for twice in both halves, yet "Walk" went on at 0.25 while "Grab", a
    // kept clip, fell back to 0.
    EXPECT_FLOAT_EQ(PlayedTime(), 0.0f); // from its start
}

TEST_F(CharacterVisualTest, SetSpeedOnlyWhileRunning)
{
    platform::Engine::Step(0.1); // waiting
    // Ignored while waiting: the speed stays at 1.
    m_visual->SetSpeed(3.0f);
    EXPECT_FLOAT_EQ(m_animator->speed(), 1.0f);
    m_visual->PlayAnim(Anim::RUN, true, 1.0f);
    platform::Engine::Step(0.01); // the frame makes RUN the current kind
    EXPECT_EQ(m_visual->currentanim, Anim::RUN);
    // The test looks at currentanim, which PlayAnim alone does not bring up to date, so the frame
    // above has to come first.
    m_visual->SetSpeed(3.0f);
    EXPECT_FLOAT_EQ(m_animator->speed(), 3.0f);
}

TEST_F(CharacterVisualTest, SeededRandomClipChoiceIsUniformOverTheKindsClips)
{
    // An independent run of the same generator gives the expected picks.
    platform::Random::InitState(1234);
    // Drawn in advance with the bounds for seven clips. The upper bound is exclusive, so the picks
    // are 0 to 6.
    std::vector<int32_t> expected;
    for (int i = 0; i < 200; ++i)
        expected.push_back(platform::Random::Range(0, 7));
    // The same seed is set again, so that the component draws the same sequence. One draw belongs
    // to each PlayAnim, and another draw in between would shift all later picks.
    platform::Random::InitState(1234);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        m_visual->currentanim = Anim::WAIT; // so that DEATH is played every time
        m_visual->PlayAnim(Anim::DEATH, false, 1.0f);
        // DEATH starts at position 1 of the table, so pick 0 is position 1 and pick 6 is position
        // 7.
        ASSERT_EQ(Playing(), lang::text::EncodeUtf8(CharacterVisual::CharacterAnimBase[static_cast<size_t>(1 + expected[i])])) << i;
        seen.insert(Playing());
    }
    // All seven clips came up in the 200 picks, so neither end of the range is left out.
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(CharacterVisualTest, AModelWithoutSwordOrBowStillPlays)
{
    // Cleared before the first step, so both the start and the frame's own sync run without the
    // two objects.
    m_visual->sword = nullptr;
    m_visual->bow = nullptr;
    platform::Engine::Step(0.1);
    m_visual->PlayAnim(Anim::SWORD, false, 1.0f);
    EXPECT_EQ(Playing(), "Sword");
    // The doubled speed depends on the clip and not on a sword being there to show.
    EXPECT_FLOAT_EQ(m_animator->speed(), 2.0f);
}

} // namespace
