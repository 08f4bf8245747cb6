/*
 * Checks how TSounds turns a name into a file, and the file into an effect, into music or into
 * nothing. Effects are kept in TSounds::soundeffects and returned to the caller, while music goes
 * to TSounds::soundplayer and the play call returns null. A fake native core records the calls
 * made to it, which shows the names that were asked for as a download or a refresh. Files are put
 * in the StreamingAssets folder before TResourceFunctions::Init() runs, so that names can be found
 * in the catalogue.
 */
#include "tests/fakecore/FakeCoreClient.h"
#include "tests/sound/SoundFixture.h"

#include <filesystem>

namespace sound::tests {
namespace {

// Adds a recording native core and a one-second jump.wav in the catalogue to the common sound
// fixture.
class SoundManagerTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        m_core.emplace();
        m_jump = SoxTone("StreamingAssets/jump.wav", "-r 8000 -c 1 -b 16", 1.0);
        if (m_jump.empty())
            GTEST_SKIP() << "sox is missing";
        // Has to follow the creation of jump.wav, since the tests look the file up by its bare
        // name.
        baselib::TResourceFunctions::Init();
        Wait(0.2);
    }
    void TearDown() override
    {
        // The fake core was made after the base fixture was set up, so it goes before the base
        // fixture is torn down.
        m_core.reset();
        SoundTest::TearDown();
    }
    // The names the native core was asked to download or refresh, as "Download:name".
    std::vector<std::string> Requests()
    {
        std::vector<std::string> out;
        for (int32_t i = 0; i < m_core->CallCount(); ++i) {
            std::string name = m_core->CallName(i);
            // The prefix "TFileDownload_" is 14 characters long, so cutting it off leaves
            // "Download" or "Update".
            if (name == "TFileDownload_Download" || name == "TFileDownload_Update")
                out.push_back(name.substr(14) + ":" + FirstText(m_core->CallText(i)));
        }
        return out;
    }
    // The quoted text of a record line such as TFileDownload_Update("name",4).
    static std::string FirstText(const std::string& line)
    {
        // Takes what lies between the first and the last quote, which fits lines with one quoted
        // argument. A line without two quotes comes back whole, so a failed comparison still shows
        // it.
        size_t open = line.find('"'), close = line.rfind('"');
        return open == std::string::npos || close <= open ? line : line.substr(open + 1, close - open - 1);
    }
    // An optional, so that SetUp and TearDown decide when the core starts and ends instead of the
    // fixture's constructor and destructor.
    std::optional<fakecore::FakeCoreClient> m_core;
    std::u16string m_jump;
};

TEST_F(SoundManagerTest, PlaySimpleFindsTheEffectInTheCatalogue)
{
    // The name differs from the file in case and has no extension, yet it must lead to jump.wav.
    auto effect = TSounds::PlaySimple(u"JUMP");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->filename, m_jump);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(effect->audio->volume(), 1.0f);
    EXPECT_EQ(effect->audio->panStereo(), 0.0f);
    EXPECT_EQ(TSounds::soundeffects.size(), 1u);
    // Effects are found by the last part of the path, ignoring case: the folder in this name does
    // not exist.
    EXPECT_EQ(TSounds::GetSoundEffect(u"other/folder/Jump.wav"), effect);
    EXPECT_EQ(Requests(), (std::vector<std::string> { "Update:" + files_tests::N(m_jump) }));
    // Known now: played again without asking for a refresh, on another source.
    Wait(0.2);
    EXPECT_EQ(TSounds::PlaySimple(u"jump", 0.5, 0.25), effect);
    // The arguments are pan and then volume, both as fractions: 0.5 is the pan and 0.25 the
    // volume.
    EXPECT_EQ(effect->audio->volume(), 0.25f);
    EXPECT_EQ(effect->audio->panStereo(), 0.5f);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_NEAR(TSounds::GetSFXLength(u"jump.wav"), 1.0f, 1e-5);
    TSounds::StopSFXs(false);
    EXPECT_FALSE(TSounds::IsSFXPlaying(u"jump.wav"));
}

// Runs Play_Impl over a table of names and settings and sorts each result into effect, music or
// nothing.
TEST_F(SoundManagerTest, PlayDecisions)
{
    // Empty without lame. The rows that use it then carry an empty name, for which the expected
    // outcome is "none".
    const std::u16string mp3 = Mp3Tone("song.mp3", 0.5);
    // name, category volumes (sfx, mp3, radio), disabled, played as: "effect", "music" or "none".
    struct Case {
        std::u16string name;
        int32_t sfx, mp3, radio;
        bool disabled;
        const char* outcome;
    };
    const Case cases[] = {
        { m_jump, 100, 100, 50, false, "effect" },
        { m_jump, 0, 100, 50, false, "none" },
        { m_jump, 100, 100, 50, true, "none" },
        { u"tune.mid", 100, 100, 100, false, "none" },
        { u"tune.MID", 100, 100, 100, false, "none" },
        { u"http://radio.test/live.mp3", 100, 100, 50, false, "music" },
        { u"http://radio.test/live.mp3", 100, 100, 0, false, "none" },
        { U((Root() / "StreamingAssets" / "jump.mp").string()), 100, 100, 50, false, "none" },
        { U((Root() / "StreamingAssets" / "jump").string()), 100, 100, 50, false, "none" },
        { mp3, 100, 100, 50, false, mp3.empty() ? "none" : "music" },
        { mp3, 100, 0, 50, false, "none" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(files_tests::N(c.name));
        // The reset has to come before the settings below, because it also resets TSounds, which
        // holds the category volumes and the disabled list.
        ResetSound();
        Wait(0.2);
        TSounds::sfxvolume = c.sfx;
        TSounds::mp3volume = c.mp3;
        TSounds::radiovolume = c.radio;
        if (c.disabled)
            TSounds::disabledsoundeffects.Add(u"jump.wav");
        platform::LogCapture capture; // a URL is no local file: its load logs an error
        auto effect = TSounds::Play_Impl(c.name, true, false, 0, 1);
        // Only an effect is returned by the call, so music has to be recognised by the player
        // having a music object.
        std::string outcome = effect ? "effect" : TSounds::soundplayer && TSoundPlayer::music() ? "music" : "none";
        EXPECT_EQ(outcome, c.outcome);
        if (outcome == "music") {
            EXPECT_EQ(TSounds::soundplayer->musicfilename, c.name);
            // The category percentage becomes the volume: 50 gives 0.5. The URL ends in .mp3 and
            // still takes the radio volume, not the 100 of the mp3 category.
            EXPECT_EQ(TSoundPlayer::music()->vol, (c.name == mp3 ? c.mp3 : c.radio) / 100.0);
        }
    }
}

TEST_F(SoundManagerTest, TheMusicThatPlaysIsNotRestarted)
{
    const std::u16string mp3 = Mp3Tone("song.mp3", 1.0);
    ASSERT_FALSE(mp3.empty());
    TSounds::PlayAbs(mp3, true, 0, 1);
    // The frame polls the pending load; the music is checked as playing only after it.
    Frame();
    auto first = TSoundPlayer::music();
    ASSERT_TRUE(TSounds::soundplayer->IsMusicPlaying());
    EXPECT_EQ(TSounds::PlayAbs(mp3, true, 0, 1), nullptr);
    // The null above proves little, as starting music returns null too. The same music object
    // still being in place shows that nothing was restarted.
    EXPECT_EQ(TSoundPlayer::music(), first);
    EXPECT_EQ(TSounds::GetMusicFilename(), u"song.mp3");
    EXPECT_NEAR(TSounds::GetMusicLen(), 1.0f, 1e-3);
}

TEST_F(SoundManagerTest, MissingFilesAreDownloadedAndPlayedWhenTheyArrive)
{
    // Makes the fake core answer that downloads are possible; without this an unknown name is just
    // not found.
    m_core->SetIntResult("TFileDownload_CanDownload", 1);
    // Not there yet: the native core is asked for it and the effect waits.
    EXPECT_EQ(TSounds::PlaySimpleLooped(u"later", -3.0, 0.5), nullptr);
    auto waiting = TSounds::GetSoundEffect(u"later.wav");
    ASSERT_TRUE(waiting);
    EXPECT_TRUE(waiting->playlater);
    EXPECT_FALSE(waiting->IsLoaded());
    // The request of -3.0 is limited to -1.0, full left, when it is stored, not when the effect
    // finally plays.
    EXPECT_EQ(waiting->pan, -1.0);
    EXPECT_TRUE(waiting->looping);
    // A download is asked for by bare name with .wav added, whereas the refresh of a known file
    // uses its full path.
    EXPECT_EQ(Requests(), (std::vector<std::string> { "Download:later.wav" }));
    // Not asked to play later: nothing is remembered.
    EXPECT_EQ(TSounds::Play_Impl(u"never.wav", false, false, 0, 1), nullptr);
    EXPECT_FALSE(TSounds::GetSoundEffect(u"never.wav"));

    std::filesystem::copy_file(files_tests::N(m_jump), Streaming() / "later.wav");
    baselib::TResourceFunctions::Init();
    // The order matters: the file is in place and the catalogue rebuilt before the update is
    // announced. The waiting effect then starts within this call, with the loop, pan and volume
    // remembered from the first request.
    TSounds::OnFileUpdated(u"later.wav");
    EXPECT_TRUE(waiting->IsPlaying());
    EXPECT_TRUE(waiting->audio->loop());
    EXPECT_EQ(waiting->audio->volume(), 0.5f);
    EXPECT_EQ(waiting->audio->panStereo(), -1.0f);

    // An effect that was not waiting is dropped when its file changes.
    auto jump = TSounds::PlaySimple(u"jump");
    TSounds::OnFileUpdated(u"jump.wav");
    EXPECT_FALSE(TSounds::IsValidSFX(jump));
    // The test's own reference keeps the object alive, but it has been unloaded and TSounds no
    // longer counts it as valid.
    EXPECT_FALSE(jump->IsLoaded());
}

TEST_F(SoundManagerTest, NoCatalogueEntryAndNoDownloadsGivesNoFile)
{
    EXPECT_EQ(TSounds::GetSoundFile(u""), u"");
    // A URL is handed back unchanged, while a name that is not in the catalogue gives an empty
    // string.
    EXPECT_EQ(TSounds::GetSoundFile(u"http://a.test/x"), u"http://a.test/x");
    EXPECT_EQ(TSounds::GetSoundFile(u"absent"), u"");
    EXPECT_EQ(TSounds::PlaySimple(u"absent"), nullptr);
}

TEST_F(SoundManagerTest, MusicVolumeFromTwoLevels)
{
    struct Case {
        double left, right;
        bool reverse;
        int32_t category;
        float volume, pan;
    };
    // Equal levels give that level times the category: 0.8 at 50 percent is 0.40. Volume is capped
    // at 1, as the row with 3.0 and 2.0 shows. A louder left side gives a negative pan, and
    // reversestereo flips its sign: 1.0 and 0.5 give -50 or 50.
    const Case cases[] = {
        { 1.0, 0.5, false, 100, 0.87f, -50.0f },
        { 0.5, 1.0, false, 100, 0.87f, 50.0f },
        { 1.0, 0.5, true, 100, 0.87f, 50.0f },
        { 0.8, 0.8, false, 50, 0.40f, 0.0f },
        { 0.0, 0.0, false, 100, 0.0f, 0.0f },
        { 3.0, 2.0, false, 100, 1.0f, -33.0f },
        { -1.0, 0.0, false, 100, 0.0f, 100.0f },
    };
    const std::u16string theme = SoxTone("theme.wav", "-r 8000 -c 1 -b 16", 2.0);
    const std::u16string music = U((Root() / "theme.mp3").string());
    std::filesystem::rename(files_tests::N(theme), Root() / "theme.mp3");
    platform::LogCapture capture; // a WAV under an MP3 name loads without a clip
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "/" << c.right);
        // Must come first in the loop, since soundplayer is dereferenced below.
        TSounds::InitSounds();
        TSounds::reversestereo = c.reverse;
        TSounds::mp3volume = c.category;
        TSounds::soundplayer->PlayMusic(music, false, 100);
        // The stand-in has a compressed clip of the bytes it was given once the load ends.
        Frame();
        TSounds::SetMusicVolume(c.left, c.right);
        EXPECT_FLOAT_EQ(static_cast<float>(TSoundPlayer::music()->vol), c.volume);
        // The volume is kept on the music object and checked for each row; the pan is read from
        // the audio source, so it needs one that is playing. The table's pan is limited to -1..1
        // before comparing, so -33 is expected as -1.
        if (TSoundPlayer::music()->audio && TSoundPlayer::music()->audio->isPlaying()) {
            EXPECT_EQ(TSoundPlayer::music()->audio->panStereo(), std::clamp(c.pan, -1.0f, 1.0f));
        }
    }
}

TEST_F(SoundManagerTest, FreeingEffectsFreesTheirClips)
{
    auto jump = TSounds::PlaySimple(u"jump");
    ASSERT_TRUE(jump);
    // Holding the clip separately lets the test ask whether it was destroyed after its effect is
    // gone from the list.
    auto clip = jump->audioclip;
    TSounds::FreeSFX(u"jump.wav");
    EXPECT_TRUE(clip->IsDestroyed());
    EXPECT_TRUE(TSounds::soundeffects.empty());
    Wait(0.2);
    auto again = TSounds::PlaySimple(u"jump");
    ASSERT_TRUE(again);
    // Frees everything at once: the effect loses its clip, TSounds counts as uninitialised, and
    // the music position is back to -1.
    TSounds::FreeSounds();
    EXPECT_TRUE(again->audioclip == nullptr);
    EXPECT_FALSE(TSounds::IsInitialized());
    EXPECT_EQ(TSounds::GetMusicPos(), -1.0f);
    EXPECT_THROW(TSounds::Play3D(u"a.wav", false, u"1,2,3", u"0 0 0"), lang::ThrownException);
    EXPECT_THROW(TSounds::setSoundPitchByNote(u"a.wav", u"C", u"D"), lang::ThrownException);
}

} // namespace
} // namespace sound::tests
