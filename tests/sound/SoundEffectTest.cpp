/*
 * Checks sound effects from load to release with generated WAV files. Load makes the clip; Play
 * picks an AudioSource on the shared object behind TSoundEffect::obj() and keeps it in the sound's
 * audio member, through which volume, pan, pitch and stop then act. At most ten effect sources are
 * made, and idle ones are taken over by other sounds, so a sound may still point to a source that
 * is playing something else. Playback and the restart guard run on a clock that the tests move, so
 * time has to pass between two starts of a sound.
 */
#include "tests/sound/SoundFixture.h"

namespace sound::tests {
namespace {

class SoundEffectTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        // Two lengths are needed: the 0.5 s tone can end within a test, while the 3 s one is still
        // playing when the checks run.
        m_tone = SoxTone("tone.wav", "-r 22050 -c 2 -b 16", 0.5);
        m_long = SoxTone("long.wav", "-r 8000 -c 1 -b 16", 3.0);
        if (m_tone.empty() || m_long.empty())
            GTEST_SKIP() << "sox is missing";
    }
    // A new sound has volume 0 and would play silently, so the volume is set here, to 100 unless
    // asked otherwise.
    static lang::Ref<TSoundEffect> Loaded(const std::u16string& file, int32_t volume = 100)
    {
        auto s = lang::MakeRef<TSoundEffect>(file);
        s->Load();
        s->SetVolume(volume);
        return s;
    }
    std::u16string m_tone, m_long;
};

TEST_F(SoundEffectTest, WavLoadsAtOnceWithTheClipOfTheFile)
{
    auto s = lang::MakeRef<TSoundEffect>(m_tone);
    s->Load();
    EXPECT_TRUE(s->IsLoaded());
    ASSERT_TRUE(s->audioclip);
    EXPECT_EQ(s->channel, 2);
    EXPECT_EQ(s->audioclip->GetName(), m_tone);
    EXPECT_EQ(s->audioclip->frequency(), 22050);
    EXPECT_NEAR(s->audioclip->length(), SoxiSeconds(m_tone), 1e-5);
    EXPECT_EQ(s->GetLength(), -1.0f); // no source before a start
    EXPECT_EQ(LeakedRequests(), 0);
    ASSERT_TRUE(TSoundEffect::obj());
    EXPECT_EQ(TSoundEffect::obj()->GetName(), u"AudioOrvel");

    Wait(0.2);
    s->Play(false);
    EXPECT_NEAR(s->GetLength(), SoxiSeconds(m_tone), 1e-5);
    const auto& src = s->audio;
    ASSERT_TRUE(src);
    EXPECT_EQ(src->gameObject(), TSoundEffect::obj());
    EXPECT_EQ(src->clip(), s->audioclip);
    EXPECT_FALSE(src->loop());
    EXPECT_EQ(src->pitch(), 1.0f);
    EXPECT_EQ(src->spatialBlend(), 0.0f);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(SoundEffectTest, VolumeRules)
{
    // Volumes are percentages clamped to 0..100 and divided by 100: 150 becomes 1.0, -5 becomes
    // 0.0 and 50 becomes 0.5.
    struct Case {
        int32_t volume;
        float expected;
    };
    const Case cases[] = { { 150, 1.0f }, { -5, 0.0f }, { 50, 0.5f }, { 100, 1.0f }, { 0, 0.0f } };
    auto s = lang::MakeRef<TSoundEffect>(m_tone);
    s->Load();
    EXPECT_EQ(s->vol, 0.0);
    Wait(0.2);
    s->Play(false);
    EXPECT_EQ(s->audio->volume(), 0.0f); // silent until SetVolume
    for (const Case& c : cases) {
        s->SetVolume(c.volume);
        EXPECT_EQ(static_cast<float>(s->vol), c.expected) << c.volume;
        EXPECT_EQ(s->audio->volume(), c.expected) << c.volume;
    }
}

TEST_F(SoundEffectTest, RestartGuardOfOneTenthOfASecond)
{
    // Time of the first start and delay of the second, and whether the second starts.
    struct Case {
        double firstAt;
        double delay;
        bool secondStarts;
    };
    // The gap between the two starts is what differs: 0.05 and 0.08 are refused, 0.12 and 0.3
    // pass.
    const Case cases[] = { { 0.0, 0.05, false }, { 0.02, 0.08, false }, { 0.3, 0.12, true }, { 0.3, 0.3, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstAt << " + " << c.delay);
        ResetSound();
        auto s = Loaded(m_long);
        if (c.firstAt > 0)
            Frame(c.firstAt);
        s->Play(false);
        ASSERT_TRUE(s->audio) << "a first start is never refused";
        EXPECT_EQ(s->audio->PlayCount(), 1);
        Frame(c.delay);
        s->Play(false);
        // A second start of a playing sound takes another source.
        int32_t starts = 0;
        // The starts are summed over all sources, because after a restart s->audio is another
        // source whose own count is 1.
        for (const auto& source : TSoundEffect::obj()->GetComponents<platform::AudioSource>())
            starts += source->PlayCount();
        EXPECT_EQ(starts, c.secondStarts ? 2 : 1);
    }
}

TEST_F(SoundEffectTest, TheEleventhEffectFindsNoSourceUntilOneIsIdle)
{
    std::vector<lang::Ref<TSoundEffect>> sounds;
    // Ten different sounds start with no time between them; the guard holds back only repeated
    // starts of one sound.
    for (int i = 0; i < 10; ++i) {
        sounds.push_back(Loaded(m_long));
        sounds.back()->Play(false);
        ASSERT_TRUE(sounds.back()->IsPlaying()) << i;
    }
    EXPECT_EQ(TSoundEffect::obj()->GetComponents<platform::AudioSource>().size(), 10u);
    auto eleventh = Loaded(m_tone);
    eleventh->Play(false);
    // With all ten sources busy the start is dropped, not queued, and no eleventh source is added.
    EXPECT_FALSE(eleventh->audio);
    EXPECT_FALSE(eleventh->isplaying);
    EXPECT_EQ(TSoundEffect::obj()->GetComponents<platform::AudioSource>().size(), 10u);

    // The third sound stops; the next start takes its source.
    sounds[2]->Stop(false);
    EXPECT_FALSE(sounds[2]->IsPlaying());
    Frame(0.2);
    eleventh->Play(false);
    // Sources are listed in the order they were made, so index 2 is the one the third sound gave
    // up.
    EXPECT_EQ(eleventh->audio, TSoundEffect::obj()->GetComponents<platform::AudioSource>()[2]);
    EXPECT_TRUE(eleventh->IsPlaying());
}

TEST_F(SoundEffectTest, PlaybackEndsWithTheClipOnTheEngineClock)
{
    auto once = Loaded(m_tone);
    auto looped = Loaded(m_tone);
    looped->looping = true;
    Wait(0.2);
    once->Play(false);
    looped->Play(false);
    Frame(0.25);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_NEAR(once->audio->time(), 0.25, 1e-4);
    // 0.25 + 0.3 is 0.55 s against a 0.5 s clip: the first sound has ended, and the looped one is
    // 0.05 s into its second round.
    Frame(0.3);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_FALSE(once->audio->isPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_NEAR(looped->audio->time(), 0.05, 1e-3);
    // An idle source is reused by the next start, and each sound keeps its own length.
    auto other = Loaded(m_long);
    other->Play(false);
    EXPECT_EQ(other->audio, once->audio);
    EXPECT_NEAR(other->GetLength(), 3.0f, 1e-4);
    // once->audio now plays the other clip, yet once still reports its own 0.5 s and is not
    // playing: a sound must not answer for a clip that is not its own.
    EXPECT_NEAR(once->GetLength(), 0.5f, 1e-4);
    EXPECT_FALSE(once->IsPlaying());
}

TEST_F(SoundEffectTest, PanPitchAndStop)
{
    auto s = Loaded(m_long);
    auto t = Loaded(m_long);
    Wait(0.2);
    s->SetPan(1); // not playing: nothing
    s->Play(false);
    EXPECT_EQ(s->audio->panStereo(), 0.0f);
    s->SetPan(1);
    EXPECT_EQ(s->audio->panStereo(), 1.0f);
    // SetPan changes only the source. The stored pan stays 0, which is what the next Play applies
    // again.
    EXPECT_EQ(s->pan, 0.0);
    s->SetPitch(2.0f);
    EXPECT_EQ(s->audio->pitch(), 2.0f);
    Frame(0.2);
    // 0.2 s at pitch 2 moves 0.4 s through the clip.
    EXPECT_NEAR(s->audio->time(), 0.4, 1e-4);
    s->Play(false); // the stored pan and pitch 1 again
    EXPECT_EQ(s->audio->panStereo(), 0.0f);
    EXPECT_EQ(s->audio->pitch(), 1.0f);

    t->Play(false);
    ASSERT_NE(t->audio, s->audio);
    t->Stop(false);
    EXPECT_FALSE(t->IsPlaying());
    EXPECT_TRUE(s->IsPlaying());
    // A pitch or volume change of a stopped sound whose source now plays another sound
    // does not reach that other sound.
    t->audio = s->audio;
    // t now points to a source playing the clip of s, as happens when an idle source is reused; s
    // has to keep pitch 1 and volume 1.
    t->SetPitch(0.5f);
    t->SetVolume(10);
    EXPECT_EQ(s->audio->pitch(), 1.0f);
    EXPECT_EQ(s->audio->volume(), 1.0f);
}

TEST_F(SoundEffectTest, FreeResourceDestroysTheClipItsSourceHeld)
{
    auto s = Loaded(m_long);
    s->Play(true);
    ASSERT_TRUE(TSoundEffect::music());
    EXPECT_EQ(TSoundEffect::music()->gameObject()->GetName(), u"Music");
    EXPECT_EQ(TSoundEffect::music()->transform()->parent(), TSoundEffect::obj()->transform());
    auto clip = s->audioclip;
    s->FreeResource();
    EXPECT_FALSE(s->IsLoaded());
    EXPECT_TRUE(clip->IsDestroyed());
    EXPECT_FALSE(clip->dataLoaded());
    // The music source survives the release; only its clip is taken away.
    EXPECT_FALSE(TSoundEffect::music()->clip());
    EXPECT_FALSE(TSoundEffect::music()->isPlaying());
    EXPECT_TRUE(s->isDiposed());
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->GetLength(), -1.0f);
}

// A WAV that cannot be loaded is logged and stays unloaded; a second Load marks it loaded
// without a clip. Any other extension, or none, loads without a clip and without a line.
TEST_F(SoundEffectTest, FilesThatCannotBeLoadedAndFilesOfOtherTypes)
{
    WriteBytes(Root() / "broken.wav", Pattern(200));
    WriteBytes(Root() / "jump", Pattern(200));
    const std::u16string missing = U((Root() / "missing.wav").string());
    const std::u16string broken = U((Root() / "broken.wav").string());
    const std::u16string other = U((Root() / "notes.txt").string());
    const std::u16string bare = U((Root() / "jump").string());
    struct Case {
        std::u16string file;
        std::vector<std::string> lines;
        bool loadedAtFirst;
    };
    const Case cases[] = {
        { missing, { "Error: " + files_tests::N(missing) + " cannot be loaded \nCannot connect to destination host" }, false },
        { broken, { "Error: " + files_tests::N(broken) + " cannot be loaded \nnot a readable sound file (Format not recognised.)" }, false },
        { other, {}, true },
        { bare, {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(files_tests::N(c.file));
        // Kept over both loads, so an extra line from the second would show.
        platform::LogCapture capture;
        auto s = lang::MakeRef<TSoundEffect>(c.file);
        s->Load();
        EXPECT_EQ(s->IsLoaded(), c.loadedAtFirst);
        EXPECT_FALSE(s->audioclip);
        EXPECT_EQ(Logged(capture), c.lines);
        s->Load();
        EXPECT_TRUE(s->IsLoaded());
        EXPECT_FALSE(s->audioclip);
        EXPECT_EQ(Logged(capture), c.lines); // the second Load reads nothing again
        Wait(0.2);
        // Being loaded is not enough to start: without a clip, Play takes no source.
        s->Play(false);
        EXPECT_FALSE(s->audio);
        EXPECT_FALSE(s->IsPlaying());
    }
    EXPECT_EQ(LeakedRequests(), 0);
}

// The extension is compared with its case: jump.WAV is a file of an unknown type.
TEST_F(SoundEffectTest, AnUpperCaseExtensionIsAnUnknownType)
{
    // jump.WAV is a copy of a file that loads under its own name, so only the letter case of its
    // extension makes the difference.
    std::filesystem::copy_file(files_tests::N(m_tone), Root() / "jump.WAV");
    std::filesystem::copy_file(files_tests::N(m_tone), Root() / "jump.Mp3");
    for (const char* name : { "jump.WAV", "jump.Mp3" }) {
        SCOPED_TRACE(name);
        platform::LogCapture capture;
        auto s = Loaded(U((Root() / name).string()));
        EXPECT_TRUE(s->IsLoaded());
        EXPECT_FALSE(s->audioclip);
        EXPECT_FALSE(s->isMP3);
        EXPECT_TRUE(TSoundEffect::inloadingstate().empty());
        Wait(0.2);
        s->Play(false);
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_EQ(Logged(capture), std::vector<std::string> {});
    }
}

TEST_F(SoundEffectTest, PositionalSoundIsNotOffered)
{
    auto s = Loaded(m_tone);
    // The call throws instead of silently ignoring the position, so a caller cannot mistake it for
    // supported.
    EXPECT_THROW(s->Set3DPosition(0, 0, 0, 0, 0, 0, 100), lang::ThrownException);
}

} // namespace
} // namespace sound::tests
