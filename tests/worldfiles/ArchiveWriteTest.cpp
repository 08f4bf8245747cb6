/*
 * Drives archive building and extraction through the static CompressLevels state and judges the
 * results with outside readers: python3's zipfile, and unzip or zip where they are installed. A
 * build runs from StartZip, through captured WriteJSON calls or AddToZip, to SaveZip, which puts
 * the archive at its target path. Using foreign tools keeps a mistake shared by our writer and our
 * reader from passing unseen. The cases also pin what a failed start, an abandoned build, a wrong
 * password or an entry name leading out of the folder leaves on disk.
 */
#include "tests/worldfiles/WorldFilesTestSupport.h"

#include <ctime>

using namespace worldfiles_tests;

namespace {

class ArchiveWriteTest : public WorldFilesTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up before the check, and a skip raised in SetUp keeps the test
        // body from running.
        WorldFilesTest::SetUp();
        if (!HasTool("python3"))
            GTEST_SKIP() << "python3 missing";
    }
    // python's view of an archive: one line per entry "name|method|size|ok", where ok says
    // that the bytes read (with the password) match the CRC, then the dates' distance from now.
    std::string Inspect(const fs::path& zip, const std::string& pwd = {})
    {
        // The field after the size is the entry's decoded content, and the last one is True when
        // its date lies within 120 seconds of the local clock; the -1 lets mktime work out
        // daylight saving itself. testzip returns the first entry with a bad CRC, or None, which
        // ends up in the closing "bad=" line.
        const auto out = RunPython(Root(),
            "import sys, time, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "pwd = sys.argv[2].encode() if len(sys.argv) > 2 else None\n"
            "if pwd: z.setpassword(pwd)\n"
            "bad = z.testzip()\n"
            "for i in z.infolist():\n"
            "    age = abs(time.mktime(i.date_time + (0, 0, -1)) - time.time())\n"
            "    print('%s|%d|%d|%s|%s' % (i.filename, i.compress_type, i.file_size, z.read(i.filename).decode(), age < 120))\n"
            "print('bad=%s' % bad)\n",
            Quoted(zip) + (pwd.empty() ? "" : " " + pwd));
        // A failed script becomes a text that no expected output equals, so the caller's
        // comparison fails and shows it.
        return out.value_or("<python failed>");
    }
};

} // namespace

TEST_F(ArchiveWriteTest, CapturedWritesBecomeOneArchiveWithTheirLastContent)
{
    const fs::path target = Root() / "out" / "town.levelbundle.txt";
    fs::create_directories(target.parent_path());
    WriteText(target, "the old archive");
    CompressLevels::StartZip(U(target.string()), u"", 6);
    EXPECT_TRUE(CompressLevels::SAVEMAPTOZIPHACK);
    VellFileUtilities::WriteJSON(u"Assets/Levels/Export/TilesSystem/Exteriors/town_main.json", u"[1]", true);
    VellFileUtilities::WriteJSON(u"Assets/Levels/Export/town_info.json", u"{\"a\":\"\u00e9\"}", false);
    // Entries are keyed by file name without folder, so this write replaces the "[1]" of the first
    // one. The entry keeps its first position, which is why town_main still comes before town_info
    // below.
    VellFileUtilities::WriteJSON(u"elsewhere/town_main.json", u"[2]", false);
    // The folders stay untouched while the archive is being built, and so does the old archive.
    EXPECT_EQ(AllFiles().count("appdata/Levels/Export/town_info.json.txt"), 0U);
    EXPECT_TRUE(fs::is_empty(User()));
    EXPECT_EQ(ReadBytes(target), Bytes("the old archive"));
    EXPECT_EQ(Names(CompressLevels::savedToZip), (std::vector<std::string> { "town_main.json.txt", "town_info.json.txt" }));

    platform::LogCapture capture;
    CompressLevels::SaveZip();
    EXPECT_FALSE(CompressLevels::SAVEMAPTOZIPHACK);
    EXPECT_EQ(capture.Texts(), std::vector<std::string> { "Files =" + target.string() + "  compressed" });
    // Method 8 is deflate. The size counts UTF-8 bytes: {"a":"é"} has 9 characters, but é takes
    // two bytes, which makes 10.
    EXPECT_EQ(Inspect(target), "town_main.json.txt|8|3|[2]|True\ntown_info.json.txt|8|10|{\"a\":\"\u00e9\"}|True\nbad=None\n");
    // Nothing but the archive was left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), fs::directory_iterator()), 1);

    // Our archive reads back as the table it came from.
    CompressLevels::ReadMap(u"town", U(target.string()));
    EXPECT_EQ(Text(CompressLevels::loadedFromZip.Find(u"town_main.json.txt")), "[2]");
}

TEST_F(ArchiveWriteTest, PasswordsAndLevelsAsOtherToolsRead)
{
    // 400 pieces of 11 characters make 4400 bytes, and the text repeats every 7 pieces, so any
    // real compression shrinks it strongly.
    std::string big;
    for (int i = 0; i < 400; ++i)
        big += "{\"tile\":" + std::to_string(i % 7) + "},";
    std::map<int, uint64_t> sizes;
    for (int level : { 0, 1, 9 }) {
        SCOPED_TRACE(level);
        const fs::path target = Root() / ("l" + std::to_string(level) + ".zip");
        CompressLevels::StartZip(U(target.string()), u"pa ss", level);
        CompressLevels::AddToZip(u"x_main.json.txt", std::vector<uint8_t>(big.begin(), big.end()));
        CompressLevels::SaveZip();
        // zipfile raises RuntimeError when an encrypted entry is read without a password. If that
        // read worked, the extra printed words would come first and the parse of method below
        // would fail, leaving 0 instead of 8. The text is passed in single quotes because it holds
        // double quotes and no single ones.
        const auto info = RunPython(Root(),
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "i = z.infolist()[0]\n"
            "try:\n"
            "    z.read(i.filename); print('read without password')\n"
            "except RuntimeError: pass\n"
            "print(i.compress_type, i.flag_bits & 1, i.compress_size, z.read(i.filename, pwd=b'pa ss').decode() == sys.argv[2])\n",
            Quoted(target) + " '" + big + "'");
        ASSERT_TRUE(info);
        std::istringstream fields(*info);
        int method = 0, encrypted = 0;
        uint64_t compressed = 0;
        std::string same;
        fields >> method >> encrypted >> compressed >> same;
        EXPECT_EQ(method, 8);
        EXPECT_EQ(encrypted, 1);
        EXPECT_EQ(same, "True");
        // compress_size also counts the encryption header and the deflate block headers, so level
        // 0 comes out larger than the text itself.
        sizes[level] = compressed;
        if (HasTool("unzip")) {
            EXPECT_TRUE(RunTool("unzip -t -P 'pa ss' " + Quoted(target)));
            EXPECT_FALSE(RunTool("unzip -t -P wrong " + Quoted(target)));
        }
    }
    // Level 0 stores deflate blocks uncompressed; 9 compresses at least as well as 1.
    EXPECT_GT(sizes[0], big.size());
    EXPECT_LE(sizes[9], sizes[1]);
    // A quarter of 4400 is 1100 bytes, a loose bound that shows level 1 really compresses.
    EXPECT_LT(sizes[1], big.size() / 4);
}

TEST_F(ArchiveWriteTest, AFailedStartChangesNothing)
{
    const fs::path target = Root() / "keep.zip";
    WriteText(target, "old");
    struct Case {
        const char* what;
        fs::path path;
        int32_t level;
    };
    // Both neighbours of the valid range 0 to 9 are tried, then a valid level with a folder that
    // does not exist.
    for (const Case& c : { Case { "level -1", target, -1 }, Case { "level 10", target, 10 },
                           Case { "no such folder", Root() / "missing" / "x.zip", 5 } }) {
        SCOPED_TRACE(c.what);
        // The failure has to come from StartZip itself, with the capture flag off and the path
        // empty, or later JSON writes would go into a build that never began.
        EXPECT_THROW(CompressLevels::StartZip(U(c.path.string()), u"", c.level), lang::ThrownException);
        EXPECT_FALSE(CompressLevels::SAVEMAPTOZIPHACK);
        EXPECT_TRUE(CompressLevels::fullPath.empty());
    }
    EXPECT_EQ(ReadBytes(target), Bytes("old"));
    // With no build open, SaveZip throws instead of writing an empty archive over the target.
    EXPECT_THROW(CompressLevels::SaveZip(), lang::ThrownException);

    // A start that is never saved leaves no file behind once another build replaces it.
    CompressLevels::StartZip(U(target.string()), u"", 5);
    CompressLevels::StartZip(U(target.string()), u"", 5);
    CompressLevels::SaveZip();
    // Counts every name that begins with "keep.zip", so a leftover working file named after the
    // target would raise the count above 1.
    size_t beside = 0;
    for (const auto& e : fs::directory_iterator(Root()))
        beside += e.path().filename().string().rfind("keep.zip", 0) == 0 ? 1 : 0;
    EXPECT_EQ(beside, 1U);
    // A build without entries still saves as a valid empty archive, and it has replaced the text
    // "old".
    EXPECT_EQ(Inspect(target), "bad=None\n");
}

TEST_F(ArchiveWriteTest, CompressDirectoryTakesTheFilesOfOneFolder)
{
    WriteText(Root() / "src" / "a_main.json.txt", "[\"a\"]");
    WriteText(Root() / "src" / "b.txt", std::string(10000, 'b'));
    // Only files directly in the folder are taken; this one sits a level deeper and must be absent
    // from the archive.
    WriteText(Root() / "src" / "sub" / "c.txt", "not taken");
    const fs::path target = Root() / "dir.zip";
    testing::internal::CaptureStdout();
    CompressLevels::compressDirectory(U((Root() / "src").string()), U(target.string()), u"", 9);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Files successfully compressed\n");
    const std::string seen = Inspect(target);
    EXPECT_NE(seen.find("a_main.json.txt|8|5|[\"a\"]|True\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("b.txt|8|10000|"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("c.txt"), std::string::npos) << seen;
    EXPECT_NE(seen.find("bad=None"), std::string::npos);

    testing::internal::CaptureStdout();
    CompressLevels::compressDirectory(U((Root() / "nothere").string()), U((Root() / "none.zip").string()), u"", 9);
    // A missing source folder does not throw to the caller: the failure is printed to standard
    // output, and no target file remains.
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("Exception during processing ", 0), 0U);
    EXPECT_FALSE(fs::exists(Root() / "none.zip"));
}

TEST_F(ArchiveWriteTest, ExtractionStaysInsideItsFolder)
{
    const fs::path zip = Root() / "evil.zip";
    fs::create_directories(Root() / "out" / "x");
    fs::create_directories(Root() / "outside");
    // An entry below "link" looks inside by its name alone, yet would land in "outside" once the
    // link is followed.
    fs::create_symlink(Root() / "outside", Root() / "out" / "link");
    // Each entry's content is its own name, so an extracted file tells which entry it came from.
    // "../out-x/sibling" is there because its path begins with the same text as the "out" folder,
    // which a plain prefix comparison would accept.
    ASSERT_TRUE(RunPython(Root(),
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
        "for n in ['../x', '/abs', 'a/../../x', '..\\\\x', 'C:/drive', 'C:rel', '\\\\\\\\server\\\\share\\\\unc', '\\\\root',\n"
        "          'link/through.txt', '../out-x/sibling', 'ok/inner.txt', 'a/../fine.txt', 'x\\\\win.txt', 'folder/', 'folder/nested.txt']:\n"
        "    z.writestr(n, n)\n"
        "z.close()\n",
        Quoted(zip)));
    platform::LogCapture capture;
    CompressLevels::ExtractZipContent(U(zip.string()), u"", U((Root() / "out").string()));
    // "a/../fine.txt" is kept because it resolves to a place inside the folder, and a backslash
    // counts as a separator, so "x\win.txt" lands in out/x. script.py is left by RunPython.
    EXPECT_EQ(AllFiles(), (std::set<std::string> { "evil.zip", "script.py", "out/ok/inner.txt", "out/fine.txt", "out/x/win.txt",
                                                    "out/folder/nested.txt" }));
    EXPECT_EQ(Text(std::make_unique<std::vector<uint8_t>>(ReadBytes(Root() / "out" / "x" / "win.txt")).get()), "x\\win.txt");
    // Of the 15 entries, the first ten are refused with one warning each, and extraction goes on
    // with the rest.
    EXPECT_EQ(capture.Texts(platform::LogType::Warning).size(), 10U);

    // An archive under a password: the right one extracts, a wrong one fails the call.
    if (HasTool("zip")) {
        WriteText(Root() / "pw" / "p.txt", "protected");
        // Changing into the folder first makes the entry name plain "p.txt".
        ASSERT_TRUE(RunTool("cd " + Quoted(Root() / "pw") + " && zip -q -P right " + Quoted(Root() / "pw.zip") + " p.txt"));
        EXPECT_THROW(CompressLevels::ExtractZipContent(U((Root() / "pw.zip").string()), u"wrong", U((Root() / "o2").string())), lang::ThrownException);
        EXPECT_FALSE(fs::exists(Root() / "o2" / "p.txt"));
        CompressLevels::ExtractZipContent(U((Root() / "pw.zip").string()), u"right", U((Root() / "o2").string()));
        EXPECT_EQ(ReadBytes(Root() / "o2" / "p.txt"), Bytes("protected"));
    }
    // Unlike compressDirectory, extraction lets a missing archive reach the caller as an
    // exception.
    EXPECT_THROW(CompressLevels::ExtractZipContent(U((Root() / "none.zip").string()), u"", U((Root() / "o3").string())), lang::ThrownException);
}
