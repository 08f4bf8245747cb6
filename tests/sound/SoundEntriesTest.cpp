/*
 * Drives sound effects and the sound player through the flat entry functions, where objects and
 * strings are int32 handles and booleans are ints. Each test makes an object by its constructor
 * entry, acts on it through method entries, then checks the returned values and often the C++
 * object behind the handle. Music goes through one shared source, TSoundEffect::music(), so
 * volume, pan and pitch are read there. A call that fails shows up as a line in Reports() and not
 * as a C++ exception, which is why the tests that expect success end by checking that the list is
 * empty.
 */
#include "bindings/host/SoundEntries.h"
#include "tests/bindings/BindingTableFixture.h"
#include "tests/sound/SoundFixture.h"

namespace sound::tests {
namespace {

// Gives each test a one-second mono WAV in a temporary folder of its own, on top of the binding
// table that the base class sets up.
class SoundEntriesTest : public bindings::tests::BindingTableFixture {
protected:
    void SetUp() override
    {
        // A function-local static runs its initialiser once per process, so the entries are
        // registered a single time although SetUp runs for each test.
        static bool registered = [] {
            bindings::RegisterSoundEntries();
            return true;
        }();
        (void)registered;
        // The sound classes keep static state, so whatever an earlier test in the same process
        // left must go before this one starts.
        ResetSound();
        BindingTableFixture::SetUp();
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/morvane_sound_XXXXXX";
        m_root = mkdtemp(pattern);
        m_wav = m_root + "/hit.wav";
        // A tool that is absent and a sox run that fails both end in a skip. The test body then
        // does not run, but TearDown still does.
        if (!HasTool("sox") || !RunTool("sox -n -r 8000 -c 1 -b 16 " + m_wav + " synth 1.0 sine 300"))
            GTEST_SKIP() << "sox is missing";
        platform::Engine::Step(0.2); // past the restart guard
    }
    void TearDown() override
    {
        // Takes things down in the reverse order of SetUp: the binding table first, then the sound
        // statics.
        BindingTableFixture::TearDown();
        ResetSound();
        std::error_code ec;
        // The error_code overload reports failure through ec, so a folder that cannot be removed
        // does not throw out of TearDown.
        std::filesystem::remove_all(m_root, ec);
    }
    template <class T>
    lang::Ref<T> ObjectOf(int32_t handle)
    {
        // Reads the store directly instead of through an entry, so a test can compare the objects
        // themselves and not just their handles.
        return lang::TryCast<T>(bindings::ObjectStore::GetObject(handle));
    }
    std::string m_root, m_wav;
};

TEST_F(SoundEntriesTest, TheCoreCreatesLoadsPlaysStopsAndFreesASound)
{
    int32_t sound = ENTRY(ScriptingSoundsTSoundEffectConstructorSystemSystem_String)(NewString(m_wav.c_str()));
    ASSERT_NE(sound, 0);
    auto effect = ObjectOf<TSoundEffect>(sound);
    ASSERT_TRUE(effect);
    // The constructor only remembers the name; the file is not loaded until Load is called.
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundEffectMethodIsLoaded)(sound), 0);
    ENTRY(ScriptingSoundsTSoundEffectMethodLoad)(sound);
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundEffectMethodIsLoaded)(sound), 1);
    // Volume is a percentage: 60 becomes 0.6 on the source. It is set before Play, so the later
    // check also shows that Play carries it over to the music source.
    ENTRY(ScriptingSoundsTSoundEffectMethodSetVolume_volumeSystemSystem_Int32)(sound, 60);
    ENTRY(ScriptingSoundsTSoundEffectMethodPlay_ismusicSystemSystem_Boolean)(sound, 2); // 2 reads as true: music
    EXPECT_EQ(effect->audio, TSoundEffect::music());
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundEffectMethodIsPlaying)(sound), 1);
    EXPECT_EQ(TSoundEffect::music()->volume(), 0.6f);
    // Unlike volume, pan is not scaled: -1 arrives as -1.0, full left. Pan and pitch are set while
    // the sound plays and must reach the live source at once.
    ENTRY(ScriptingSoundsTSoundEffectMethodSetPan_panSystemSystem_Int32)(sound, -1);
    EXPECT_EQ(TSoundEffect::music()->panStereo(), -1.0f);
    ENTRY(ScriptingSoundsTSoundEffectMethodSetPitch_pitchSystemSystem_Single)(sound, 1.5f);
    EXPECT_EQ(TSoundEffect::music()->pitch(), 1.5f);
    EXPECT_NEAR(ENTRY(ScriptingSoundsTSoundEffectMethodGetLength)(sound), 1.0f, 1e-5);
    ENTRY(ScriptingSoundsTSoundEffectMethodStop_ismusicSystemSystem_Boolean)(sound, 1);
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundEffectMethodIsPlaying)(sound), 0);
    ENTRY(ScriptingSoundsTSoundEffectMethodFreeResource)(sound);
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundEffectMethodIsLoaded)(sound), 0);
    EXPECT_EQ(ObjectOf<TSoundEffect>(sound), effect); // freeing keeps the handle
    EXPECT_TRUE(Reports().empty());
    ENTRY(ReleaseObject)(sound);
}

TEST_F(SoundEntriesTest, TheCorePlaysAndStopsMusicThroughAPlayer)
{
    int32_t player = ENTRY(ScriptingSoundsTSoundPlayerConstructor)();
    ASSERT_TRUE(ObjectOf<TSoundPlayer>(player));
    // Without any music the position is -1, which keeps "nothing there" apart from music at its
    // very start.
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundPlayerMethodGetMusicPosition)(player), -1.0f);
    ENTRY(ScriptingSoundsTSoundPlayerMethodLoad)(player);
    EXPECT_TRUE(ObjectOf<TSoundPlayer>(player)->audioloaded);
    ENTRY(ScriptingSoundsTSoundPlayerMethodPlayMusic_filename_looped_volSystemSystem_String_SystemSystem_Boolean_SystemSystem_Int32)(
        player, NewString(m_wav.c_str()), 1, 30);
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundPlayerMethodIsMusicPlaying)(player), 1);
    EXPECT_TRUE(TSoundEffect::music()->loop());
    EXPECT_NEAR(ENTRY(ScriptingSoundsTSoundPlayerMethodGetMusicLength)(player), 1.0f, 1e-5);
    ENTRY(ScriptingSoundsTSoundPlayerMethodSetMusicVolume_volSystemSystem_Int32)(player, 90);
    EXPECT_EQ(TSoundEffect::music()->volume(), 0.9f);
    ENTRY(ScriptingSoundsTSoundPlayerMethodSetMusicVolumeAndPan_vol_panSystemSystem_Int32_SystemSystem_Int32)(player, 20, 1);
    EXPECT_EQ(TSoundEffect::music()->volume(), 0.2f);
    EXPECT_EQ(TSoundEffect::music()->panStereo(), 1.0f);
    // The two MIDI calls have no result to look at; the test only requires that they add nothing
    // to Reports().
    ENTRY(ScriptingSoundsTSoundPlayerMethodSetMidiVolume_volSystemSystem_Int32)(player, 5);
    ENTRY(ScriptingSoundsTSoundPlayerMethodStopMidi)(player);
    ENTRY(ScriptingSoundsTSoundPlayerMethodStopMusic)(player);
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundPlayerMethodIsMusicPlaying)(player), 0);
    ENTRY(ScriptingSoundsTSoundPlayerMethodUnload)(player);
    EXPECT_FALSE(ObjectOf<TSoundPlayer>(player)->audioloaded);

    // Two sounds of one name are two objects under two handles.
    int32_t name = NewString(m_wav.c_str());
    int32_t a = ENTRY(ScriptingSoundsTSoundPlayerMethodCreateSoundEffect_filenameSystemSystem_String)(player, name);
    int32_t b = ENTRY(ScriptingSoundsTSoundPlayerMethodCreateSoundEffect_filenameSystemSystem_String)(player, name);
    ASSERT_NE(a, 0);
    EXPECT_NE(a, b);
    // Handles that differ could still lead to one object, so the objects are compared as well.
    EXPECT_NE(ObjectOf<TSoundEffect>(a), ObjectOf<TSoundEffect>(b));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SoundEntriesTest, ANullFileNameMakesASoundWithoutName)
{
    // Handle 0 stands for null. It is accepted as a name here, and the filename stays an empty
    // optional instead of becoming an empty string.
    int32_t sound = ENTRY(ScriptingSoundsTSoundEffectConstructorSystemSystem_String)(0);
    ASSERT_NE(sound, 0);
    EXPECT_FALSE(ObjectOf<TSoundEffect>(sound)->filename.has_value());
    platform::LogCapture capture;
    ENTRY(ScriptingSoundsTSoundEffectMethodLoad)(sound);
    // Load marks the sound as loaded even though there was no file to read, so IsLoaded does not
    // prove that there is audio to play.
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundEffectMethodIsLoaded)(sound), 1);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(SoundEntriesTest, WrongHandlesAreReportedAndChangeNothing)
{
    int32_t player = ENTRY(ScriptingSoundsTSoundPlayerConstructor)();
    ENTRY(ScriptingSoundsTSoundPlayerMethodPlayMusic_filename_looped_volSystemSystem_String_SystemSystem_Boolean_SystemSystem_Int32)(
        player, NewString(m_wav.c_str()), 0, 50);
    int32_t sound = ENTRY(ScriptingSoundsTSoundEffectConstructorSystemSystem_String)(NewString(m_wav.c_str()));
    int32_t text = NewString("not a sound");
    platform::LogCapture capture;
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundEffectMethodGetLength)(0), 0.0f);
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundEffectMethodIsPlaying)(text), 0);
    ENTRY(ScriptingSoundsTSoundPlayerMethodSetMusicVolume_volSystemSystem_Int32)(sound, 5);
    // The player handle is valid here; it is the name argument that refers to a sound instead of a
    // string. The call gives 0, the null handle.
    EXPECT_EQ(ENTRY(ScriptingSoundsTSoundPlayerMethodCreateSoundEffect_filenameSystemSystem_String)(player, sound), 0);
    ENTRY(ReleaseObject)(sound);
    ENTRY(ScriptingSoundsTSoundEffectMethodLoad)(sound); // a released slot
    // Reports come in call order. Handle 0 and the released slot give a null reference; a string
    // used as a sound, a sound used as a player and a sound used as a name give an invalid cast.
    EXPECT_EQ(Reports(), (std::vector<std::string> {
                             "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException",
                             "_SetManagedException:System.InvalidCastException",
                             "_SetManagedException:System.InvalidCastException",
                             "_SetManagedException:System.InvalidCastException",
                             "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException",
                         }));
    // Still the 50 percent given to PlayMusic. Had the call with the wrong handle gone through, 5
    // percent would have left 0.05.
    EXPECT_EQ(TSoundEffect::music()->volume(), 0.5f);
}

} // namespace
} // namespace sound::tests
