/*
 * Checks how level archives are read into one static, ordered store and how files are looked up
 * there afterwards. The tests build small archives with python or the zip tool, hand them to
 * CompressLevels::ReadMap as bytes, path or stream, and then look at the store directly or through
 * VellFileUtilities::LoadJSONFile. The store, password and size limits are static, so a test that
 * reads several independent archives calls ResetForTests between them. Archives read without a
 * reset add to the same store, which the replacement and unload tests rely on.
 */
#include "platform/app/GC.h"
#include "tests/worldfiles/WorldFilesTestSupport.h"

#include <sstream>

using namespace worldfiles_tests;

namespace {

// Each test here needs python, so SetUp skips the test body when it is missing. Tests that also
// need the zip tool check for it themselves.
class ArchiveReadTest : public WorldFilesTest {
protected:
    // An archive made by python's zipfile from (name, text) pairs; extra python lines may
    // change the bytes `d` before they are written.
    std::vector<uint8_t> PythonZip(const std::string& entries, const std::string& patch = {})
    {
        const fs::path out = Root() / "made.zip";
        // Both arguments are pasted into the script as python source: entries must be valid
        // tuples, and patch must end with a newline because the writing line follows directly. The
        // patch runs after z.close(), so it sees the finished archive, central directory included.
        const auto done = RunPython(Root(),
            "import io, sys, zipfile\n"
            "b = io.BytesIO()\n"
            "z = zipfile.ZipFile(b, 'w', zipfile.ZIP_DEFLATED)\n"
            "for n, t in [" + entries + "]:\n"
            "    z.writestr(n, t)\n"
            "z.close()\n"
            "d = bytearray(b.getvalue())\n" + patch +
            "open(sys.argv[1], 'wb').write(d)\n",
            Quoted(out));
        // A failed python run gives an empty result; callers assert on it so that this is not
        // mistaken for a damaged archive.
        if (!done)
            return {};
        auto bytes = ReadBytes(out);
        fs::remove(out);
        return bytes;
    }
    void SetUp() override
    {
        WorldFilesTest::SetUp();
        if (!HasTool("python3"))
            GTEST_SKIP() << "python3 missing";
    }
};

} // namespace

TEST_F(ArchiveReadTest, FolderEntriesAreSkippedAndNestedFilesKeepTheirFullName)
{
    const auto zip = PythonZip("('Levels/', ''), ('Levels/town_main.json.txt', '[1]'), ('town_info.json.txt', '{}')");
    ASSERT_FALSE(zip.empty());
    platform::LogCapture capture;
    CompressLevels::ReadMap(u"town", zip);
    EXPECT_EQ(Names(CompressLevels::loadedFromZip), (std::vector<std::string> { "Levels/town_main.json.txt", "town_info.json.txt" }));
    EXPECT_TRUE(capture.Texts(platform::LogType::Error).empty());

    // The nested file is never found by its file name.
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    // Entries are stored under their full name, so the request town_main.json does not match
    // Levels/town_main.json.txt.
    EXPECT_FALSE(VellFileUtilities::LoadJSONFile(u"town_main.json", false, false));
    // The request works the other way round: its folders are dropped and .txt is added, which
    // gives town_info.json.txt.
    EXPECT_EQ(VellFileUtilities::LoadJSONFile(u"Assets/Levels/Export/town_info.json", false, false), u"{}");
    // Both sides are lower-cased: an entry in capitals still answers.
    EXPECT_EQ(VellFileUtilities::LoadJSONFile(u"TOWN_info.json", false, false), u"{}");
}

TEST_F(ArchiveReadTest, ALaterArchiveReplacesEntriesInPlace)
{
    EXPECT_TRUE(CompressLevels::ReadMap(u"a", PythonZip("('a_main.json.txt', 'a'), ('tileBounds.json.txt', 'first')")).Complete());
    CompressLevels::ReadMap(u"b", PythonZip("('tileBounds.json.txt', 'second'), ('b_main.json.txt', 'b')"));
    // The second archive lists tileBounds first, yet the entry keeps its place after a_main and
    // only its bytes change. The new name b_main goes to the end.
    EXPECT_EQ(Names(CompressLevels::loadedFromZip), (std::vector<std::string> { "a_main.json.txt", "tileBounds.json.txt", "b_main.json.txt" }));
    EXPECT_EQ(Text(CompressLevels::loadedFromZip.Find(u"tileBounds.json.txt")), "second");
}

// Each bad archive costs exactly one error line, stores only whole entries read before the bad
// one, and the call returns normally, telling what it could not store.
TEST_F(ArchiveReadTest, DamagedArchivesKeepEarlierEntriesWithOneErrorLine)
{
    // The caps are set for each case. An empty unread list stands for an archive that does not
    // open, and why is a prefix of the expected reason, so leaving it empty accepts whatever
    // reason is given.
    struct Case {
        const char* what;
        std::string entries;
        std::string patch;
        uint64_t entryCap;
        uint64_t archiveCap;
        std::vector<std::string> kept;
        std::vector<std::string> unread; // the failed entry first; none when the archive does not open
        std::string why = "";
    };
    const std::string three = "('one.txt', 'first entry ' * 20), ('two.txt', 'second entry ' * 20), ('three.txt', 'third')";
    // Flip one byte inside the compressed data of the second entry (30-byte header + name).
    const std::string flip = "i = d.find(b'two.txt') + 7 + 3\nd[i] ^= 0x55\n";
    // In the total cap case a.txt uses 3000 of 5000 bytes, so b.txt meets a limit of 2000, and
    // c.txt is not tried although one byte would fit. The patched size is written twice, at offset
    // 22 of the local header (30 bytes before the name) and offset 24 of the central one (46 bytes
    // before it), so both agree on 10. Cutting the file in half removes the central directory at
    // its end, so nothing can be listed or kept.
    const std::vector<Case> cases = {
        { "flipped compressed byte", three, flip, uint64_t(256) << 20, uint64_t(512) << 20, { "one.txt" }, { "two.txt", "three.txt" },
          "does not read" },
        { "entry beyond the reader's cap", "('small.txt', 'x'), ('big.txt', 'B' * 5000), ('after.txt', 'y')", "", 4096,
          uint64_t(512) << 20, { "small.txt" }, { "big.txt", "after.txt" }, "declares 5000 bytes, more than the limit of 4096 bytes" },
        { "archive beyond its total cap", "('a.txt', 'A' * 3000), ('b.txt', 'B' * 3000), ('c.txt', 'C')", "", uint64_t(256) << 20, 5000,
          { "a.txt" }, { "b.txt", "c.txt" }, "declares 3000 bytes, more than the limit of 2000 bytes" },
        // The second entry says it holds 10 bytes and inflates to 5000: it is cut at what it declares.
        { "entry inflating beyond its declared size", "('small.txt', 'x'), ('big.txt', 'B' * 5000), ('after.txt', 'y')",
          "import struct\n"
          "l = d.find(b'big.txt') - 30; c = d.rfind(b'big.txt') - 46\n"
          "struct.pack_into('<I', d, l + 22, 10); struct.pack_into('<I', d, c + 24, 10)\n",
          uint64_t(256) << 20, uint64_t(512) << 20, { "small.txt" }, { "big.txt", "after.txt" }, "does not read" },
        { "not an archive at all", "('a.txt', 'a')", "d[:] = b'this is no zip file'\n", uint64_t(256) << 20, uint64_t(512) << 20, {}, {} },
        { "cut in the middle", three, "del d[len(d) // 2:]\n", uint64_t(256) << 20, uint64_t(512) << 20, {}, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the store, so the names compared below come from this case alone.
        CompressLevels::ResetForTests();
        const auto zip = PythonZip(c.entries, c.patch);
        ASSERT_FALSE(zip.empty());
        baselib::ZipArchive::SetMaxEntrySize(c.entryCap);
        CompressLevels::SetMaxArchiveBytes(c.archiveCap);
        platform::LogCapture capture;
        const auto outcome = CompressLevels::ReadMap(u"broken", zip);
        EXPECT_EQ(Names(CompressLevels::loadedFromZip), c.kept);
        EXPECT_FALSE(outcome.Complete());
        EXPECT_EQ(outcome.opened, !c.unread.empty());
        std::vector<std::string> unread;
        for (const auto& name : outcome.unread)
            unread.push_back(N(name));
        // Reading stops at the first bad entry: the list holds that entry and all those after it,
        // even ones that would have read well.
        EXPECT_EQ(unread, c.unread);
        EXPECT_EQ(N(outcome.failedEntry), c.unread.empty() ? "" : c.unread.front());
        // Position 0 means that the reason starts with the expected text; the full reason is
        // printed on failure.
        EXPECT_EQ(N(outcome.why).find(c.why), 0u) << N(outcome.why);
        EXPECT_EQ(capture.Texts(platform::LogType::Error), std::vector<std::string> { "error reading map levelbundle for map=broken" });
        // The entry cap belongs to ZipArchive and is static, so it is put back to 256 MiB here, or
        // the 4096 of one case would stay in force.
        baselib::ZipArchive::SetMaxEntrySize(uint64_t(256) << 20);
    }
}

TEST_F(ArchiveReadTest, EntryNamesAreReadAsUtf8AndNeverGuessed)
{
    // One name flagged as UTF-8 by python; one whose bytes are patched to an invalid UTF-8
    // byte without the flag (another code page would read it as a letter).
    const auto zip = PythonZip("('caf\\u00e9_main.json.txt', 'flagged'), ('xA_main.json.txt', 'raw')",
                               "d = d.replace(b'xA_main', b'x\\x82_main')\n");
    // The patch exchanges one byte for one byte, in the local header and the central directory
    // alike, so no offset in the archive moves.
    ASSERT_FALSE(zip.empty());
    CompressLevels::ReadMap(u"names", zip);
    EXPECT_EQ(Text(CompressLevels::loadedFromZip.Find(u"caf\u00e9_main.json.txt")), "flagged");
    // 0x82 alone is not valid UTF-8 and becomes U+FFFD, while the entry stays readable under that
    // name.
    EXPECT_EQ(Text(CompressLevels::loadedFromZip.Find(u"x\uFFFD_main.json.txt")), "raw");
}

TEST_F(ArchiveReadTest, PasswordsOfArchivesMadeByTheZipTool)
{
    if (!HasTool("zip"))
        GTEST_SKIP() << "zip missing";
    WriteText(Root() / "src" / "town_main.json.txt", "[\"secret\"]");
    WriteText(Root() / "src" / "town_info.json.txt", "{}");
    // Zipping from inside src gives the entries bare names without a folder, as the lookups below
    // expect.
    ASSERT_TRUE(RunTool("cd " + Quoted(Root() / "src") + " && zip -q -P s3cret " + Quoted(Root() / "pw.zip") + " town_main.json.txt town_info.json.txt"));
    const auto zip = ReadBytes(Root() / "pw.zip");

    // An empty password and a wrong one must end the same way: nothing stored and one error line,
    // not one per entry.
    for (const char16_t* wrong : { u"", u"wrong" }) {
        CompressLevels::ResetForTests();
        CompressLevels::password = wrong;
        platform::LogCapture capture;
        CompressLevels::ReadMap(u"town", zip);
        EXPECT_EQ(CompressLevels::loadedFromZip.Size(), 0U) << N(wrong);
        EXPECT_EQ(capture.Texts(platform::LogType::Error).size(), 1U) << N(wrong);
    }
    CompressLevels::ResetForTests();
    CompressLevels::password = u"s3cret";
    CompressLevels::ReadMap(u"town", zip);
    EXPECT_EQ(Text(CompressLevels::loadedFromZip.Find(u"town_main.json.txt")), "[\"secret\"]");
    EXPECT_EQ(Text(CompressLevels::loadedFromZip.Find(u"town_info.json.txt")), "{}");
}

TEST_F(ArchiveReadTest, FileAndStreamFormsAndTheArchiveCulture)
{
    const auto zip = PythonZip("('f_main.json.txt', 'from file')");
    WriteBytes(Root() / "level.zip", zip);
    // Code page and culture start at values other than the expected ones, so the checks after the
    // read show that ReadMap itself changed them.
    platform::ZipStrings::CodePage = 437;
    platform::CultureInfo::SetCurrentCulture(platform::CultureInfo::CreateSpecificCulture(u"fr-FR"));
    platform::LogCapture capture;
    CompressLevels::ReadMap(u"f", U((Root() / "level.zip").string()));
    // Texts() without a type returns every captured line, so this also proves that no error or
    // warning was logged.
    EXPECT_EQ(capture.Texts(), std::vector<std::string> { "ReadMap at path=" + (Root() / "level.zip").string() + " stream length=" + std::to_string(zip.size()) });
    EXPECT_EQ(Text(CompressLevels::loadedFromZip.Find(u"f_main.json.txt")), "from file");
    EXPECT_EQ(platform::ZipStrings::CodePage, 0);
    EXPECT_EQ(platform::CultureInfo::CurrentCulture()->Name(), u"en-US");

    // A missing file throws to the caller, unlike a damaged archive, which is logged and reported
    // in the outcome.
    EXPECT_THROW(CompressLevels::ReadMap(u"f", U((Root() / "missing.zip").string())), lang::ThrownException);

    // The stream form reads what is left of the stream, in blocks, past a block boundary.
    std::string big(40000, 'x');
    const auto zip2 = PythonZip("('s_main.json.txt', 'x' * 40000)");
    std::istringstream stream(std::string(zip2.begin(), zip2.end()));
    CompressLevels::ReadMap(u"s", stream);
    EXPECT_EQ(Text(CompressLevels::loadedFromZip.Find(u"s_main.json.txt")), big);
    std::istringstream rest("0123456789");
    // Four characters are consumed first, so the result has to start at the current position and
    // not at the beginning of the stream.
    rest.ignore(4);
    EXPECT_EQ(CompressLevels::ReadFully(rest), Bytes("456789"));
}

TEST_F(ArchiveReadTest, UnloadMapDropsThatMapsFilesOnly)
{
    // The first three names are town followed by _ or - and ending in .json.txt, and are dropped.
    // Each of the others misses the rule in one way: text before the name, a digit after it, a
    // capital, no .txt, or a folder in front.
    CompressLevels::ReadMap(u"all", PythonZip(
        "('town_main.json.txt', '1'), ('town-Doors.json.txt', '2'), ('town_Partition.json.txt', '3'), ('downtown_main.json.txt', '4'),"
        "('town2_main.json.txt', '5'), ('Town_main.json.txt', '6'), ('town_main.json', '7'), ('Levels/town_info.json.txt', '8')"));
    const int64_t requests = platform::GC::requestCount();
    CompressLevels::UnloadMap(u"town");
    EXPECT_EQ(platform::GC::requestCount(), requests + 1);
    std::vector<std::string> present;
    // Unloading clears the bytes but leaves the entry in the list, so entries without bytes have
    // to be passed over here.
    for (const auto& e : CompressLevels::loadedFromZip.Entries())
        if (e.bytes)
            present.push_back(N(e.name));
    EXPECT_EQ(present, (std::vector<std::string> { "downtown_main.json.txt", "town2_main.json.txt", "Town_main.json.txt", "town_main.json",
                                                    "Levels/town_info.json.txt" }));
    // An unloaded entry reads as absent, also to the lookup ignoring case, until read again.
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    // The exact name has no bytes any more, so the lookup ignoring case goes on to
    // Town_main.json.txt, whose text is 6.
    EXPECT_EQ(VellFileUtilities::LoadJSONFile(u"town_main.json", false, false), u"6");
    CompressLevels::ReadMap(u"again", PythonZip("('town_main.json.txt', 'back')"));
    EXPECT_EQ(VellFileUtilities::LoadJSONFile(u"town_main.json", false, false), u"back");
    // Reading the file again fills its old first place instead of adding a second entry at the
    // end.
    EXPECT_EQ(Names(CompressLevels::loadedFromZip).front(), "town_main.json.txt");
}

TEST_F(ArchiveReadTest, EntryTextsDecodeInvalidBytesAsReplacementCharacters)
{
    // The text is given as python bytes, since a str would be encoded as valid UTF-8 and the lone
    // 0xFF would be lost. The closing brace is left out on purpose to make the JSON malformed as
    // well.
    const auto zip = PythonZip("('bad_main.json.txt', b'{\"a\": \"\\xff\"')");
    CompressLevels::ReadMap(u"bad", zip);
    CompressLevels::LOADMAPTOZIPHACKFORALLMAPFILES = true;
    // A malformed text reads back as it is; its parse is the reader of records' to refuse.
    EXPECT_EQ(VellFileUtilities::LoadJSONFile(u"bad_main.json", false, false), u"{\"a\": \"\uFFFD\"");
}
