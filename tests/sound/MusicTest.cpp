/*
 * Checks music playback through TSoundEffect and through TSoundPlayer, which wraps it. A WAV has
 * its clip as soon as it is loaded, while an MP3 waits in inloadingstate until its request
 * completes, after the number of frames given to SetFramesToComplete. Play on a loading sound is
 * kept as a wish that the completed load carries out, unless Stop or FreeResource came first.
 * Music uses one static source, TSoundEffect::music(), while TSoundPlayer::music() holds the
 * current track, so tests look at both.
 */
#include "tests/sound/SoundFixture.h"

namespace sound::tests {
namespace {

class MusicTest : public SoundTest {
protected:
    // An empty name means the tone could not be made. GTEST_SKIP returns from here, and the test
    // body is then not run.
    void SetUp() override
    {
        SoundTest::SetUp();
        m_mp3 = Mp3Tone("song.mp3", 1.0);
        m_wav = SoxTone("theme.wav", "-r 22050 -c 1 -b 16", 2.0);
        if (m_mp3.empty() || m_wav.empty())
            GTEST_SKIP() << "sox or lame is missing";
        Wait(0.2); // past the restart guard of a first start
    }
    std::u16string m_mp3, m_wav;
};

TEST_F(MusicTest, Mp3StartsInTheFrameItsLoadCompletesOnTheKindAsked)
{
    // framesToComplete is the number of Frame() calls needed after Load(); with 0 the sound is
    // ready at once and Play starts it directly.
    struct Case {
        int32_t framesToComplete;
        bool ismusic;
    };
    const Case cases[] = { { 0, true }, { 1, true }, { 3, false }, { 2, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.framesToComplete << (c.ismusic ? " music" : " effect"));
        ResetSound();
        Wait(0.2);
        platform::AudioFileRequest::SetFramesToComplete(c.framesToComplete);
        auto s = lang::MakeRef<TSoundEffect>(m_mp3);
        s->Load();
        s->SetVolume(80);
        s->Play(c.ismusic);
        int frames = 0;
        // The limit of ten turns a load that never completes into a failed check instead of an
        // endless loop.
        while (!s->IsLoaded() && frames < 10) {
            EXPECT_FALSE(s->IsPlaying());
            EXPECT_EQ(TSoundEffect::inloadingstate().size(), 1u);
            Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToComplete);
        EXPECT_TRUE(s->isMP3);
        ASSERT_TRUE(s->audioclip);
        EXPECT_EQ(s->audioclip->loadType(), platform::AudioClip::LoadType::CompressedInMemory);
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(s->audio == TSoundEffect::music(), c.ismusic);
        // Volume 80 becomes 80 / 100, also when it was set before the clip existed.
        EXPECT_EQ(s->audio->volume(), 0.8f);
        EXPECT_TRUE(TSoundEffect::inloadingstate().empty());
        EXPECT_EQ(LeakedRequests(), 0);
    }
}

TEST_F(MusicTest, Mp3LengthMatchesTheToolsAndTheSource)
{
    auto s = lang::MakeRef<TSoundEffect>(m_mp3);
    s->Load();
    Frame();
    ASSERT_TRUE(s->audioclip);
    EXPECT_EQ(s->audioclip->channels(), 2);
    EXPECT_EQ(s->audioclip->frequency(), 44100);
    // At 44100 Hz the tolerance is about 44 samples. An MPEG-1 Layer III frame holds 1152, so a
    // clip that kept a frame of padding would fail.
    EXPECT_NEAR(s->audioclip->length(), 1.0, 1e-3);
    // lame's own decoder, which also drops the encoder's delay and padding.
    path decoded = Root() / "decoded.wav";
    ASSERT_TRUE(RunTool("lame --quiet --decode " + Quoted(path(files_tests::N(m_mp3))) + " " + Quoted(decoded)));
    EXPECT_NEAR(s->audioclip->length(), SoxiSeconds(U(decoded.string())), 1e-3);
}

TEST_F(MusicTest, AFinishedLoadStartsNothingUnlessAskedAndKeepsAStop)
{
    auto idle = lang::MakeRef<TSoundEffect>(m_mp3);
    auto stopped = lang::MakeRef<TSoundEffect>(m_mp3);
    idle->Load();
    stopped->Load();
    // This start is only pending, and the Stop withdraws it; the load itself still completes.
    stopped->Play(true);
    stopped->Stop(true);
    Frame();
    for (const auto& s : { idle, stopped }) {
        EXPECT_TRUE(s->IsLoaded());
        EXPECT_TRUE(s->audioclip);
        EXPECT_FALSE(s->audio);
        EXPECT_FALSE(s->IsPlaying());
    }
    // The music source is made by a start, and none took place.
    EXPECT_FALSE(TSoundEffect::music());
}

// A completed load of no usable data leaves the sound loaded without a clip; a failed request
// is logged, disposed and leaves it unloaded; a missing file is not logged and never loads.
TEST_F(MusicTest, FailedMp3LoadsAreLoggedAndMissingOrFailedOnesStayUnloaded)
{
    WriteBytes(Root() / "tiny.mp3", Pattern(10));
    WriteBytes(Root() / "noise.mp3", std::vector<uint8_t>(4000, 0));
    const std::u16string missing = U((Root() / "missing.mp3").string());
    struct Case {
        std::u16string file;
        std::string forcedError;
        std::vector<std::string> lines;
        bool loaded;
    };
    const Case cases[] = {
        { U((Root() / "tiny.mp3").string()), "", { "Error: loadMp3 error no data" }, true },
        { U((Root() / "noise.mp3").string()), "", { "Error: loadMp3 error : no MPEG audio in the data" }, true },
        { m_mp3, "Cannot read from file", { "Error: loadMp3 error : Cannot read from file" }, false },
        { missing, "", {}, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(files_tests::N(c.file));
        // Set again for each case, so the forced error of one does not reach the next.
        platform::AudioFileRequest::FailRequestsWith(c.forcedError);
        platform::LogCapture capture;
        auto s = lang::MakeRef<TSoundEffect>(c.file);
        s->Load();
        // Asking for a start shows that a load without a clip also drops the pending Play.
        s->Play(true);
        Frame();
        Frame();
        EXPECT_EQ(s->IsLoaded(), c.loaded);
        EXPECT_FALSE(s->audioclip);
        EXPECT_FALSE(s->mp3stream);
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_TRUE(TSoundEffect::inloadingstate().empty());
        EXPECT_EQ(Logged(capture), c.lines);
    }
    EXPECT_EQ(LeakedRequests(), 0);
}

TEST_F(MusicTest, FreeingALoadingSoundCancelsItsLoad)
{
    auto s = lang::MakeRef<TSoundEffect>(m_mp3);
    s->Load();
    s->Play(true);
    // The sound leaves the loading list at once, not at the next frame. The two frames after it
    // would reveal a completion that still arrives.
    s->FreeResource();
    EXPECT_TRUE(TSoundEffect::inloadingstate().empty());
    Frame();
    Frame();
    EXPECT_FALSE(s->IsLoaded());
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(LeakedRequests(), 0);
}

TEST_F(MusicTest, PlayerPlaysAWavTrackAtOnce)
{
    TSoundPlayer player;
    // -1 stands for no music, both before the first track and after StopMusic.
    EXPECT_EQ(player.GetMusicPosition(), -1.0f);
    EXPECT_EQ(player.GetMusicLength(), -1.0f);
    player.SetMusicVolume(10); // before any music: nothing
    player.SetMusicVolumeAndPan(10, 1);
    EXPECT_FALSE(TSoundPlayer::music());

    player.PlayMusic(m_wav, true, 40);
    EXPECT_EQ(player.musicfilename, m_wav);
    EXPECT_TRUE(player.musicfilelooping);
    EXPECT_TRUE(player.IsMusicPlaying());
    // A reference to the static source, which outlives the track: it can still be checked after
    // StopMusic.
    const auto& source = TSoundEffect::music();
    EXPECT_EQ(source->volume(), 0.4f);
    EXPECT_TRUE(source->loop());
    EXPECT_NEAR(player.GetMusicLength(), SoxiSeconds(m_wav), 1e-5);
    Frame(0.25);
    EXPECT_NEAR(player.GetMusicPosition(), 0.25, 1e-4);
    player.SetMusicVolumeAndPan(70, -1);
    EXPECT_EQ(source->volume(), 0.7f);
    EXPECT_EQ(source->panStereo(), -1.0f);

    player.StopMusic();
    EXPECT_EQ(player.musicchannel, -1);
    EXPECT_FALSE(player.IsMusicPlaying());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(player.GetMusicLength(), -1.0f);
    EXPECT_EQ(player.GetMusicPosition(), -1.0f);
}

TEST_F(MusicTest, ANewMp3TrackReplacesThePlayingOneWhenItsLoadCompletes)
{
    platform::AudioFileRequest::SetFramesToComplete(2);
    TSoundPlayer player;
    player.PlayMusic(m_wav, false, 100);
    // This reference keeps the clip object alive after the player lets go of it, so its destroyed
    // state can be read.
    auto oldClip = TSoundPlayer::music()->audioclip;
    player.PlayMusic(m_mp3, true, 80);
    // The old track is stopped and its clip destroyed at once.
    EXPECT_TRUE(oldClip->IsDestroyed());
    EXPECT_FALSE(TSoundEffect::music()->isPlaying());
    EXPECT_FALSE(player.IsMusicPlaying());
    Frame();
    EXPECT_FALSE(player.IsMusicPlaying());
    Frame();
    EXPECT_TRUE(player.IsMusicPlaying());
    // Volume and looping were passed two frames earlier and are applied when the load completes.
    EXPECT_EQ(TSoundEffect::music()->volume(), 0.8f);
    EXPECT_TRUE(TSoundEffect::music()->loop());
    EXPECT_EQ(TSoundEffect::music()->clip(), TSoundPlayer::music()->audioclip);
}

TEST_F(MusicTest, StoppingMusicWhileItsMp3LoadsKeepsItSilent)
{
    TSoundPlayer player;
    player.PlayMusic(m_mp3, false, 100);
    player.StopMusic();
    EXPECT_FALSE(TSoundPlayer::music());
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_FALSE(player.IsMusicPlaying());
    // The source may not exist at all here, so it is tested before it is used.
    EXPECT_FALSE(TSoundEffect::music() && TSoundEffect::music()->isPlaying());
    EXPECT_EQ(LeakedRequests(), 0);
}

TEST_F(MusicTest, PlayerFlagsAndFactory)
{
    TSoundPlayer player;
    player.Load();
    EXPECT_TRUE(player.audioloaded);
    player.Unload();
    EXPECT_FALSE(player.audioloaded);
    player.audioloadingfailed = true;
    player.Load();
    // A failure noted earlier keeps Load from setting the flag.
    EXPECT_FALSE(player.audioloaded);
    EXPECT_TRUE(player.CanPlayMusic());
    EXPECT_TRUE(player.CanPlaySoundEffects());
    auto a = player.CreateSoundEffect(m_wav);
    auto b = player.CreateSoundEffect(m_wav);
    // Each call makes a new, unloaded sound, even for the same file.
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_EQ(a->filename, m_wav);
}

} // namespace
} // namespace sound::tests
