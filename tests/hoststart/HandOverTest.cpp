// The asset-archive hand-over against archives made by the zip tool: extracted bytes equal
// `unzip -p`, file dates equal the entries' dates, and a second hand-over extracts nothing new.
#include "tests/hoststart/HostShell.h"
#include "tests/hoststart/HostStartFixture.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace hoststart::tests {
namespace {

namespace fs = std::filesystem;

// SetUp writes a small source tree, packs it with the zip tool and starts the scene; HandOver then
// sends the initialised notice that starts the work under test. That work extracts wav and mp3
// entries into two flat folders, writes a copy of the archive as Assets.zip and passes the archive
// bytes to the core through SendFileToCpp. The tests compare files with what unzip and Python's
// zipfile read from the same archive, and SendCalls finds the transfers logged since m_first.
// Without zip, unzip and python3 each test is skipped.
bool HaveTool(const char* tool) { return Shell(std::string("command -v ") + tool + " >/dev/null 2>&1 && echo yes") == "yes\n"; }

// Reads raw bytes. A file that cannot be opened gives an empty string, so a missing file shows up
// as a failed comparison.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates missing parent folders and replaces existing content. The stream is a temporary that
// closes at the end of the statement, so the bytes are written before a tool reads them.
void WriteFile(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Whole seconds, or -1 when the file cannot be examined.
int64_t ModTime(const fs::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_mtime) : -1;
}

class HandOverTest : public HostStartFixture {
protected:
    void SetUp() override
    {
        HostStartFixture::SetUp();
        if (!HaveTool("zip") || !HaveTool("unzip") || !HaveTool("python3"))
            GTEST_SKIP() << "zip, unzip or python3 is not installed";
        // The source tree of the archive: sounds in folders, a clash of names, an upper-case
        // extension, an Ogg sound and a text; each with its own date.
        const fs::path src = m_root / "src";
        WriteFile(src / "levels/a/beep.wav", "RIFF first beep");
        WriteFile(src / "levels/b/beep.wav", "RIFF second beep, not extracted");
        // The length is given because a plain literal would stop at the embedded zero. The 13
        // written characters and the literal's closing zero make 14.
        WriteFile(src / "SHOUT.WAV", std::string("RIFF\0\x01\xFF upper", 14));
        WriteFile(src / "music/theme.mp3", std::string(10000, 'm'));
        WriteFile(src / "music/other.ogg", "OggS");
        WriteFile(src / "readme.txt", "text");
        // Both times have even seconds, because the DOS dates in a zip archive count in steps of
        // two.
        Shell("cd " + Quoted(src) + " && touch -d '2021-03-04 05:06:08' levels/a/beep.wav && touch -d '2019-12-31 23:59:58' SHOUT.WAV");
        m_archive = m_root / "StreamingAssets" / "StreamingAssets.zip";
        int status = -1;
        // The order of the entries matters: levels/a/beep.wav comes before levels/b/beep.wav, and
        // the first of two equal names is the one kept. Folder entries are listed too, so the
        // extraction has to cope with them.
        Shell("cd " + Quoted(src) + " && zip -q " + Quoted(m_archive) +
                  " levels/ levels/a/ levels/a/beep.wav levels/b/ levels/b/beep.wav SHOUT.WAV music/ music/theme.mp3 music/other.ogg readme.txt",
              &status);
        ASSERT_EQ(status, 0);
        m_persistent = m_root / "PersistentData";
        BuildScene();
        Step();
        // Set after the first step, so calls made while the scene starts are not counted.
        m_first = m_core->CallCount();
    }

    void HandOver() { ENTRY(MorvaneUMorvaneHostBridgeMethodSetMorvaneInitialized)(); }

    // The entry's date as unix seconds, its DOS fields read as UTC, by python's zipfile.
    int64_t EntryTime(const std::string& name)
    {
        // date_time has six fields; the three zeros fill it up to the nine of a full time tuple
        // for timegm.
        const std::string script = "import zipfile,calendar;print(calendar.timegm(zipfile.ZipFile('" + m_archive.string() +
                                   "').getinfo('" + name + "').date_time+(0,0,0)))";
        return std::stoll(Shell("python3 -c \"" + script + "\""));
    }

    // Returns log positions rather than texts, so a test can read the raw bytes and integers of
    // each transfer.
    std::vector<int32_t> SendCalls()
    {
        std::vector<int32_t> calls;
        for (int32_t i = m_first; i < m_core->CallCount(); ++i)
            if (m_core->CallName(i) == "SendFileToCpp")
                calls.push_back(i);
        return calls;
    }

    fs::path m_archive;
    fs::path m_persistent;
    int32_t m_first = 0;
};

TEST_F(HandOverTest, ExtractsTheSoundsFlatWithTheirDatesAndHandsTheArchiveOver)
{
    // A leftover folder from earlier data, which the hand-over has to remove.
    WriteFile(m_persistent / "levels/oanis/old.bin", "old");
    HandOver();
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
    EXPECT_FALSE(fs::exists(m_persistent / "levels/oanis"));

    const fs::path wav = m_persistent / "StreamingAssets/levels/wav";
    const fs::path mp3 = m_persistent / "StreamingAssets/levels/mp3";
    const struct {
        fs::path file;
        std::string entry;
    } extracted[] = {
        { wav / "beep.wav", "levels/a/beep.wav" },
        { wav / "SHOUT.WAV", "SHOUT.WAV" },
        { mp3 / "theme.mp3", "music/theme.mp3" },
    };
    for (const auto& e : extracted) {
        SCOPED_TRACE(e.entry);
        EXPECT_EQ(ReadFile(e.file), Shell("unzip -p " + Quoted(m_archive) + " " + e.entry));
        EXPECT_EQ(ModTime(e.file), EntryTime(e.entry));
    }
    std::vector<std::string> files;
    for (const auto& f : fs::recursive_directory_iterator(m_persistent / "StreamingAssets"))
        files.push_back(fs::relative(f.path(), m_persistent).string());
    // Directory iteration has no fixed order, so the list is sorted. Upper case sorts first in
    // byte order, which puts SHOUT.WAV before beep.wav.
    std::sort(files.begin(), files.end());
    // The list is complete, so it also proves that the Ogg sound, the text and the source folders
    // were not extracted.
    EXPECT_EQ(files, (std::vector<std::string> { "StreamingAssets/Assets.zip", "StreamingAssets/levels", "StreamingAssets/levels/mp3",
                                                  "StreamingAssets/levels/mp3/theme.mp3", "StreamingAssets/levels/wav",
                                                  "StreamingAssets/levels/wav/SHOUT.WAV", "StreamingAssets/levels/wav/beep.wav" }));

    const std::string archive = ReadFile(m_archive);
    EXPECT_EQ(ReadFile(m_persistent / "StreamingAssets/Assets.zip"), archive);
    const std::vector<int32_t> sends = SendCalls();
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_EQ(m_core->CallName(sends[0]), "SendFileToCpp");
    EXPECT_EQ(m_core->CallBytes(sends[0], 0), (std::vector<uint8_t> { 'A', 's', 's', 'e', 't', 's', '.', 'z', 'i', 'p' }));
    // The name is passed with its length, 10 for "Assets.zip", and the content with its size.
    EXPECT_EQ(m_core->CallInt(sends[0], 0), 10);
    EXPECT_EQ(m_core->CallInt(sends[0], 1), static_cast<int64_t>(archive.size()));
    EXPECT_EQ(m_core->CallBytes(sends[0], 1), std::vector<uint8_t>(archive.begin(), archive.end()));
}

TEST_F(HandOverTest, ASecondHandOverExtractsOnlyWhatIsMissingAndSendsAgain)
{
    HandOver();
    const fs::path wav = m_persistent / "StreamingAssets/levels/wav";
    // The changed file must survive the second run: an existing target is left alone whatever it
    // holds, and only the two removed files are made again.
    WriteFile(wav / "beep.wav", "changed by the user");
    fs::remove(wav / "SHOUT.WAV");
    fs::remove(m_persistent / "StreamingAssets/Assets.zip");
    HandOver();
    EXPECT_EQ(ReadFile(wav / "beep.wav"), "changed by the user");
    EXPECT_EQ(ReadFile(wav / "SHOUT.WAV"), Shell("unzip -p " + Quoted(m_archive) + " SHOUT.WAV"));
    EXPECT_EQ(ReadFile(m_persistent / "StreamingAssets/Assets.zip"), ReadFile(m_archive));
    // The archive is sent on every hand-over, even when little had to be extracted.
    EXPECT_EQ(SendCalls().size(), 2u);
    // Nothing is left beside the targets by the writes.
    for (const auto& f : fs::recursive_directory_iterator(m_persistent))
        EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << f.path();
}

TEST_F(HandOverTest, ABrokenArchiveIsReportedToTheNativeCoreAndNothingIsSent)
{
    // Overwrites the good archive from SetUp before the hand-over reads it.
    WriteFile(m_archive, "this is not a zip archive");
    HandOver();
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedException:System.IO.IOException" }));
    EXPECT_TRUE(SendCalls().empty());
    // The flag is set even though the archive could not be read.
    EXPECT_TRUE(host::UMorvaneHostBridge::MorvaneInitialized);
}

TEST_F(HandOverTest, AnArchiveWithoutSoundsStillMakesBothFolders)
{
    int status = -1;
    // zip adds to an archive that already exists, so the old one has to go first or its sounds
    // would remain.
    fs::remove(m_archive);
    Shell("cd " + Quoted(m_root / "src") + " && zip -q " + Quoted(m_archive) + " readme.txt", &status);
    ASSERT_EQ(status, 0);
    HandOver();
    EXPECT_TRUE(fs::is_directory(m_persistent / "StreamingAssets/levels/wav"));
    EXPECT_TRUE(fs::is_directory(m_persistent / "StreamingAssets/levels/mp3"));
    // Having no sounds to extract does not stop the transfer.
    EXPECT_EQ(SendCalls().size(), 1u);
}

} // namespace
} // namespace hoststart::tests
