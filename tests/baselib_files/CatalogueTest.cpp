#include "baselib/Crc.h"
#include "baselib/resources/TFileDownload.h"
#include "baselib/resources/TResourceFileLink.h"
#include "baselib/resources/TResourceFunctions.h"
#include "platform/Log.h"
#include "tests/baselib_files/FilesTestSupport.h"
#include "tests/fakecore/FakeCoreClient.h"

using baselib::TResourceFunctions;
using namespace files_tests;

namespace {

class CatalogueTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        TResourceFunctions::ResetForTests();
    }
    void TearDown() override
    {
        TResourceFunctions::ResetForTests();
        TempFolderTest::TearDown();
    }
    std::u16string S(const fs::path& p) const { return U(p.string()); }
};

} // namespace

TEST_F(CatalogueTest, FoldersArchivesAndPrecedence)
{
    if (!HasTool("zip") || !HasTool("python3"))
        GTEST_SKIP() << "zip or python3 missing";
    WriteText(Streaming() / "a" / "Intro.wav", "first");
    WriteText(Streaming() / "b" / "intro.wav", "second");
    WriteText(Streaming() / "both.txt", "streaming");
    WriteText(User() / "both.txt", "user");
    WriteText(Streaming() / "x.meta", "");
    WriteText(Streaming() / ".DS_Store", "");
    WriteText(Streaming() / "emoticon_smile.png", "");
    // An archive made by the zip tool, with a folder and a nested archive.
    WriteText(Root() / "src" / "a" / "b.png", "png bytes");
    WriteText(Root() / "src" / "inner.zip", "nested");
    ASSERT_TRUE(RunTool("cd '" + (Root() / "src").string() + "' && zip -q -r '" + (User() / "x.zip").string() + "' a inner.zip"));
    // One made by python's zipfile: mac droppings, one name twice in two folders, a fixed date.
    ASSERT_TRUE(RunPython(Root(),
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
        "def put(n, d):\n"
        "    i = zipfile.ZipInfo(n, (2001, 2, 3, 4, 5, 6)); i.compress_type = zipfile.ZIP_DEFLATED; z.writestr(i, d)\n"
        "put('__MACOSX/._c.txt', 'x'); put('d/.DS_Store', 'x'); put('one/dup.txt', 'one'); put('two/dup.txt', 'two')\n"
        "put('UPPER.TXT', 'up')\n"
        "z.close()\n",
        Quoted(User() / "p.opak")));
    // A file with an archive extension that is not one does not stop the build.
    WriteText(User() / "broken.zip", "not a zip");

    platform::LogCapture capture;
    TResourceFunctions::Init();
    const std::u16string user = U(User().string()) + u"/";

    EXPECT_EQ(TResourceFunctions::GetGameFile(u"INTRO.WAV"), U(Streaming().string()) + u"/b/intro.wav");
    EXPECT_EQ(TResourceFunctions::GetGameFile(u"sounds/Intro.wav"), U(Streaming().string()) + u"/b/intro.wav");
    EXPECT_EQ(TResourceFunctions::GetResourceStream(u"both.txt", false, false)->Data().size(), 4U);
    EXPECT_EQ(TResourceFunctions::GetGameFile(u"both.txt"), user + u"both.txt");
    EXPECT_EQ(TResourceFunctions::GetGameFile(u"b.png"), user + u"x.zip/a/b.png");
    EXPECT_EQ(TResourceFunctions::GetGameFile(u"dup.txt"), user + u"p.opak/two/dup.txt");
    EXPECT_EQ(TResourceFunctions::GetGameFile(u"upper.txt"), user + u"p.opak/UPPER.TXT");
    for (const char16_t* absent : { u"inner.zip", u"._c.txt", u".DS_Store", u"x.meta", u"", u"none" })
        EXPECT_FALSE(TResourceFunctions::GameFileExists(absent)) << N(absent);
    EXPECT_TRUE(TResourceFunctions::GameFileExists(u"broken.zip"));
    EXPECT_EQ(TResourceFunctions::GetEmoticonFilename(u's'), u"emoticon_smile.png");
    EXPECT_EQ(TResourceFunctions::GetResourceModTime(u"dup.txt"), 981173106U); // 2001-02-03 04:05:06 UTC

    // Entry bytes and checksum through libzip, against python's zlib.
    const auto entry = TResourceFunctions::GetLevelFileResource(u"b.png");
    const auto stream = entry->GetStream();
    EXPECT_EQ(std::vector<uint8_t>(stream->Data().begin(), stream->Data().end()), Bytes("png bytes"));
    const auto crc = RunPython(Root(), "import zlib\nprint(zlib.crc32(b'png bytes'))\n");
    ASSERT_TRUE(crc);
    EXPECT_EQ(entry->GetChecksum(), std::stoul(*crc));

    const auto lines = capture.Texts();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ParseZip " + (User() / "x.zip").string()), lines.end());
    EXPECT_FALSE(capture.Texts(platform::LogType::Error).empty()); // broken.zip
}

TEST_F(CatalogueTest, DamagedEntryAndOversizedEntryReadAsEmpty)
{
    if (!HasTool("python3"))
        GTEST_SKIP();
    ASSERT_TRUE(RunPython(Root(),
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_STORED)\n"
        "z.writestr('good.txt', 'hello world'); z.writestr('big.txt', 'B' * 5000)\n"
        "z.close()\n"
        "d = bytearray(open(sys.argv[1], 'rb').read())\n"
        "i = d.find(b'hello world'); d[i] = ord('j')\n"
        "open(sys.argv[1], 'wb').write(d)\n",
        Quoted(Streaming() / "d.zip")));
    TResourceFunctions::Init();
    platform::LogCapture capture;
    EXPECT_EQ(TResourceFunctions::GetLevelFileResource(u"good.txt")->GetStream()->Size(), 0);
    baselib::ZipArchive::SetMaxEntrySize(4096);
    EXPECT_EQ(TResourceFunctions::GetLevelFileResource(u"big.txt")->GetStream()->Size(), 0);
    baselib::ZipArchive::SetMaxEntrySize(uint64_t(256) << 20);
    EXPECT_EQ(TResourceFunctions::GetLevelFileResource(u"big.txt")->GetStream()->Size(), 5000);
    EXPECT_EQ(capture.Texts(platform::LogType::Error).size(), 2U);
}

// Entries, their archive and their alternatives hold each other one way only: an archive whose
// own entry was replaced still serves its entries, and everything goes with the catalogue.
TEST_F(CatalogueTest, ArchivesAndAlternativesAreFreedWithTheCatalogue)
{
    if (!HasTool("python3"))
        GTEST_SKIP();
    ASSERT_TRUE(RunPython(Root(),
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1], 'w'); z.writestr('in/e.txt', 'entry'); z.close()\n",
        Quoted(Streaming() / "pack.zip")));
    WriteText(User() / "pack.zip", "not a zip"); // catalogued later: replaces the archive's own entry
    WriteText(Root() / "one" / "alt.txt", "1");
    WriteText(Root() / "two" / "alt.txt", "2");
    std::vector<lang::WeakRef<baselib::TResourceObject>> watched;
    {
        platform::LogCapture capture;
        TResourceFunctions::Init();
        const auto entry = TResourceFunctions::GetLevelFileResource(u"e.txt");
        ASSERT_TRUE(entry);
        const auto archive = entry->GetZipContainer();
        ASSERT_TRUE(archive);
        EXPECT_NE(TResourceFunctions::GetLevelFileResource(u"pack.zip"), archive);
        EXPECT_EQ(entry->GetStream()->Size(), 5);
        const auto first = TResourceFunctions::NewResourceObject(S(Root() / "one" / "alt.txt"));
        const auto second = TResourceFunctions::NewResourceObject(S(Root() / "two" / "alt.txt"));
        ASSERT_TRUE(first && second);
        const auto* alternatives = TResourceFunctions::GetLevelFileResource(u"alt.txt")->GetAlternatives();
        ASSERT_TRUE(alternatives);
        EXPECT_EQ(alternatives->Count(), 1);
        watched = { entry, archive, first, second };
    }
    TResourceFunctions::ResetForTests();
    for (size_t i = 0; i < watched.size(); ++i)
        EXPECT_TRUE(watched[i].expired()) << i;
}

TEST_F(CatalogueTest, LinkLoopsAreNotFollowedAndUrlsAreEscaped)
{
    WriteText(Streaming() / "sub" / "f.txt", "f");
    fs::create_directory_symlink(Streaming(), Streaming() / "sub" / "loop");
    WriteText(User() / N(baselib::TFiles::EscapedFilename(u"http://h/p.png")), "u");
    TResourceFunctions::Init();
    EXPECT_TRUE(TResourceFunctions::GameFileExists(u"f.txt"));
    EXPECT_TRUE(TResourceFunctions::GameFileExists(u"http://h/p.png"));
    EXPECT_FALSE(TResourceFunctions::GameFileExists(u"http://h/q/p.png"));
}

TEST(CataloguePatterns, StarWithoutBacktracking)
{
    struct Case {
        const char16_t* name;
        const char16_t* pattern;
        bool match;
    };
    const Case cases[] = {
        { u"a.png", u"*.png", true }, { u"a.png.png", u"*.png", false }, { u"abc", u"a*", true }, { u"abc", u"*", true },
        { u"abc", u"abc", true }, { u"abcd", u"abc", false }, { u"xab", u"a*", false }, { u"a-b-c", u"a*b*c", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TResourceFunctions::PatternMatches(c.name, c.pattern), c.match) << N(c.name) << " " << N(c.pattern);
}

TEST_F(CatalogueTest, DownloadRequestsGoToTheNativeCoreWithUtf16Lengths)
{
    fakecore::FakeCoreClient core;
    baselib::TFileDownload::Download(u"\u00E9\u20AC");
    baselib::TFileDownload::Update(u"a.txt");
    core.SetIntResult("TFileDownload_CanDownload", 1);
    EXPECT_TRUE(baselib::TFileDownload::CanDownload());
    WriteText(Streaming() / "here.txt", "x");
    TResourceFunctions::Init();
    EXPECT_EQ(TResourceFunctions::GetResourceStream(u"missing.txt", true, true)->Size(), 0);
    EXPECT_EQ(TResourceFunctions::GetResourceStream(u"missing.txt", false, false), nullptr);
    EXPECT_EQ(TResourceFunctions::GetResourceStream(u"here.txt", false, true)->Size(), 1);
    const int32_t d = core.FindCall("TFileDownload_Download");
    ASSERT_GE(d, 0);
    EXPECT_EQ(core.CallBytes(d, 0), Bytes("\xC3\xA9\xE2\x82\xAC"));
    EXPECT_EQ(core.CallInt(d, 0), 2);
    EXPECT_GE(core.FindCall("TFileDownload_Download", d + 1), 0); // missing.txt
    EXPECT_GE(core.FindCall("TFileDownload_Update"), 0);
}

namespace {

// An owner that records what it was told.
class LinkOwner final : public baselib::THashListObject {
public:
    explicit LinkOwner(std::u16string name) : THashListObject(std::move(name)) {}
    void OnResourceFileUpdated(const std::u16string& filename) override { told.push_back(Name().value_or(u"") + u":" + filename); }
    static inline std::vector<std::u16string> told;
};

} // namespace

TEST(CatalogueLinks, UsersJoinAndLeaveTheLinkOfTheirFileAndHearItsUpdates)
{
    using baselib::TResourceFileLink;
    using baselib::TResourceFileUser;
    LinkOwner::told.clear();
    auto a = lang::MakeRef<LinkOwner>(u"a");
    auto b = lang::MakeRef<LinkOwner>(u"b");
    auto userA = lang::MakeRef<TResourceFileUser>(a);
    auto userB = lang::MakeRef<TResourceFileUser>(b);
    auto silent = lang::MakeRef<TResourceFileUser>(nullptr);
    userA->SetFilename(u"Sounds/Jump.WAV");
    userB->SetFilename(u"jump.wav");
    silent->SetFilename(u"jump.wav");
    // One link per stripped (lower-cased) name.
    auto link = TResourceFileLink::GetLink(u"JUMP.wav");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->Name(), std::optional<std::u16string>(u"jump.wav"));
    EXPECT_EQ(link->users.Count(), 3);

    // Last user first; the user without an owner is skipped; ".enc" is dropped.
    TResourceFunctions::UpdateSceneObjectsForFile(u"sounds/jump.wav.enc");
    EXPECT_EQ(LinkOwner::told, (std::vector<std::u16string>{ u"b:jump.wav", u"a:jump.wav" }));
    LinkOwner::told.clear();
    TResourceFunctions::UpdateSceneObjectsForFile(u"other.wav");
    EXPECT_TRUE(LinkOwner::told.empty());

    // A user that changes its file moves to the new file's link.
    userB->SetFilename(u"land.wav");
    EXPECT_EQ(link->users.Count(), 2);
    ASSERT_TRUE(TResourceFileLink::GetLink(u"land.wav"));
    TResourceFunctions::UpdateSceneObjectsForFile(u"land.wav");
    EXPECT_EQ(LinkOwner::told, (std::vector<std::u16string>{ u"b:land.wav" }));
    // Its last user leaving disposes a link; a disposed user leaves an empty link standing.
    userB->Clear();
    EXPECT_FALSE(TResourceFileLink::GetLink(u"land.wav"));
    EXPECT_EQ(userB->length(), 0);
    silent->Dispose();
    userA->Dispose();
    ASSERT_TRUE(TResourceFileLink::GetLink(u"jump.wav"));
    EXPECT_EQ(TResourceFileLink::GetLink(u"jump.wav")->users.Count(), 0);
    LinkOwner::told.clear();
    TResourceFunctions::UpdateSceneObjectsForFile(u"jump.wav");
    EXPECT_TRUE(LinkOwner::told.empty());
    TResourceFileLink::GetLink(u"jump.wav")->Dispose();
    EXPECT_FALSE(TResourceFileLink::GetLink(u"jump.wav"));

    // Text queries and equality by name; a missing user equals one with an empty name.
    auto named = lang::MakeRef<TResourceFileUser>(a);
    named->SetFilename(u"maps/level.txt");
    EXPECT_EQ(named->Length(), 14);
    EXPECT_EQ(named->indexOf(u'/'), 4);
    EXPECT_EQ(named->indexOf(u"level"), 5);
    EXPECT_EQ(named->indexOf(u"none"), -1);
    auto twin = lang::MakeRef<TResourceFileUser>(b);
    twin->SetFilename(u"maps/level.txt");
    EXPECT_TRUE(named->Equals(*twin));
    EXPECT_EQ(named->GetHashCode(), twin->GetHashCode());
    EXPECT_TRUE(TResourceFileUser::Equals(nullptr, lang::MakeRef<TResourceFileUser>(a)));
    EXPECT_FALSE(TResourceFileUser::Equals(nullptr, named));
    named->Dispose();
    twin->Dispose();
    TResourceFileLink::GetLink(u"maps/level.txt")->Dispose();
}

TEST(CatalogueEntries, AlternativeAndArchiveListSettersMakeExtraDataOnlyForAValue)
{
    auto entry = lang::MakeRef<baselib::TResourceObject>(u"a.png");
    entry->SetAlternatives(nullptr);
    entry->SetZipFiles(nullptr);
    EXPECT_FALSE(entry->dataex);
    auto alternatives = std::make_unique<baselib::TList<lang::Ref<baselib::TResourceObject>>>();
    alternatives->Add(lang::MakeRef<baselib::TResourceObject>(u"a.png"));
    entry->SetAlternatives(std::move(alternatives));
    ASSERT_TRUE(entry->dataex);
    EXPECT_EQ(entry->GetAlternatives()->Count(), 1);
    auto files = std::make_unique<baselib::TList<lang::WeakRef<baselib::TResourceObject>>>();
    files->Add(entry);
    entry->SetZipFiles(std::move(files));
    EXPECT_EQ(entry->GetZipFiles()->Count(), 1);
    // With extra data, none clears the list.
    entry->SetAlternatives(nullptr);
    entry->SetZipFiles(nullptr);
    EXPECT_EQ(entry->GetAlternatives(), nullptr);
    EXPECT_EQ(entry->GetZipFiles(), nullptr);
}
