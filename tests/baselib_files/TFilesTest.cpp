#include "baselib/TStream.h"
#include "baselib/files/StreamingAssetsReader.h"
#include "baselib/files/TFiles.h"
#include "lang/Exception.h"
#include "platform/Log.h"
#include "platform/web/WebLoader.h"
#include "tests/baselib_files/FilesTestSupport.h"

using baselib::TFiles;
using namespace files_tests;

TEST(TFilesNames, SplittingAndLowerCasing)
{
    struct Case {
        std::u16string (*f)(std::u16string_view);
        std::u16string in, out;
    };
    const Case cases[] = {
        { &TFiles::ExtractFileExt, u"Music.MP3", u".MP3" },
        { &TFiles::ExtractFileExt, u"file%046png", u".png" },
        { &TFiles::ExtractFileExt, u"a.tar.gz", u".gz" },
        { &TFiles::ExtractFileExt, u"noext", u"" },
        { &TFiles::ExtractFileExt, u".hidden", u"" },
        { &TFiles::LowerCaseFilename, u"Data/Zone.PNG", u"zone.png" },
        { &TFiles::LowerCaseFilename, u"Zebra", u"zebra" },
        { &TFiles::LowerCaseFilename, u"/Top.txt", u"/top.txt" },
        { &TFiles::LowerCaseFilename, u"abc", u"abc" },
        { &TFiles::LowerCaseFilename, u"\u00C9t\u00E9", u"\u00C9t\u00E9" }, // no ASCII capital: unchanged
        { &TFiles::ExtractFilepath, u"a/b/c.txt", u"a/b/" },
        { &TFiles::ExtractFilepath, u"/x", u"" },
        { &TFiles::ExtractFilename, u"a\\b\\ c.txt ", u"c.txt" },
        { &TFiles::ExtractFileBase, u"dir/name.ext", u"name" },
        { &TFiles::RemoveExtension, u"Dir/Some.File.TXT", u"some" },
        { &TFiles::stripFileName, u"http://x/Y.png", u"http://x/Y.png" },
        { &TFiles::EscapedFilename, u"a b.c", u"a%032b%046c" },
        { &TFiles::EscapedFilename, u"://", u"%058%047%047" },
        { &TFiles::EscapedFilename, u"\u00E9\u20AC\t", u"%233%8364%009" },
        { &TFiles::RemoveEscapesOfFilename, u"a%032b%046c", u"a b.c" },
        { &TFiles::RemoveEscapesOfFilename, u"x%000y", u"xy" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.f(c.in), c.out) << N(c.in);
    EXPECT_EQ(TFiles::StripFileName(std::nullopt), u"");
    EXPECT_EQ(TFiles::GetGifNumber(u"Anim12.GIF", u"anim"), 12);
    EXPECT_EQ(TFiles::GetGifNumber(u"anim.gif", u"anim"), -1);
    EXPECT_THROW(TFiles::RemoveEscapesOfFilename(u"ab%04"), lang::ThrownException);
}

TEST(TFilesNames, PathKinds)
{
    EXPECT_TRUE(TFiles::HasAbsolutePath(u"C:\\name"));
    EXPECT_TRUE(TFiles::HasAbsolutePath(u"/data/x"));
    EXPECT_FALSE(TFiles::HasAbsolutePath(u"data/x"));
    EXPECT_FALSE(TFiles::HasAbsolutePath(u"http://host/x"));
    EXPECT_TRUE(TFiles::HasPath(u"a/b"));
    EXPECT_FALSE(TFiles::HasPath(u"http://a/b"));
}

TEST_F(TempFolderTest, BaseFoldersUseOneSeparatorAndEndWithIt)
{
    platform::Application::SetPersistentDataPath(U((User() / "sub").string()) + u"\\deeper");
    TFiles::ResetForTests();
    const std::u16string& folder = TFiles::baseuserfolder();
    EXPECT_EQ(folder.back(), u'/');
    EXPECT_EQ(folder.find(u'\\'), std::u16string::npos);
    EXPECT_EQ(TFiles::GetVirtualRegistryFile(), folder + u"HOME.orvel/.registry");
    EXPECT_EQ(TFiles::basedatafolder(), U(Streaming().string()) + u"/StreamingAssets.zip/");
}

TEST_F(TempFolderTest, FileTimesAgreeWithStat)
{
    const fs::path file = Root() / "timed.txt";
    WriteText(file, "x");
    TFiles::SetUTCFileModTime(U(file.string()), 946684800U);
    EXPECT_EQ(TFiles::GetUTCFileModTime(U(file.string())), 946684800U);
    if (auto out = RunTool("stat -c %Y '" + file.string() + "'")) {
        EXPECT_EQ(std::stoul(*out), 946684800UL);
    }
    int64_t size = 0;
    uint32_t time = 0;
    EXPECT_TRUE(TFiles::GetFileSizeAndTime(U(file.string()), size, time));
    EXPECT_EQ(size, 1);
    EXPECT_FALSE(TFiles::GetFileSizeAndTime(U((Root() / "missing").string()), size, time));
    EXPECT_EQ(size, -1);
    TFiles::SetUTCFileModTime(U((Root() / "missing").string()), 5); // nothing, no failure
}

TEST_F(TempFolderTest, FolderListingWithWildcards)
{
    WriteText(Root() / "d" / "b.png", "");
    WriteText(Root() / "d" / "a.png", "");
    WriteText(Root() / "d" / "c.txt", "");
    fs::create_directories(Root() / "d" / "p.png");
    const std::u16string d = U((Root() / "d").string());
    EXPECT_EQ(TFiles::GetFolder(d, u"*.png", true, true), (std::vector<std::u16string> { d + u"/a.png", d + u"/b.png", d + u"/p.png" }));
    EXPECT_EQ(TFiles::GetFolder(d, u"?.txt", true, false), (std::vector<std::u16string> { d + u"/c.txt" }));
    EXPECT_TRUE(TFiles::GetFolder(d + u"/none", u"*", true, true).empty());
}

TEST_F(TempFolderTest, RegistryKeepsValuesAndRefusesInjectedLines)
{
    EXPECT_TRUE(TFiles::SetRegistryValue(u"volume", u"0.5"));
    EXPECT_TRUE(TFiles::SetRegistryValue(u"name", u"Z\u00E9"));
    EXPECT_EQ(TFiles::GetRegistryValue(u"volume"), u"0.5");
    EXPECT_EQ(TFiles::GetRegistryValue(u"name"), u"Z\u00E9");
    EXPECT_EQ(ReadBytes(User() / "HOME.orvel" / ".registry"), Bytes("volume=0.5\nname=Z\xE9\n"));

    platform::LogCapture capture;
    EXPECT_FALSE(TFiles::SetRegistryValue(u"x", u"1\nadmin=1"));
    EXPECT_FALSE(TFiles::SetRegistryValue(u"a=b", u"1"));
    EXPECT_FALSE(TFiles::SetRegistryValue(u"", u"1"));
    EXPECT_EQ(TFiles::GetRegistryValue(u"admin"), u"");
    EXPECT_EQ(ReadBytes(User() / "HOME.orvel" / ".registry"), Bytes("volume=0.5\nname=Z\xE9\n"));
    // Removing the last values leaves an empty file, not the old one.
    EXPECT_TRUE(TFiles::SetRegistryValue(u"volume", u""));
    EXPECT_TRUE(TFiles::SetRegistryValue(u"name", u""));
    EXPECT_EQ(ReadBytes(User() / "HOME.orvel" / ".registry").size(), 0U);
}

TEST_F(TempFolderTest, StreamingAssetsReaderUsesTheLoaderAndStaysInsideItsFolder)
{
    WriteText(Streaming() / "inner" / "a.txt", "packed");
    WriteText(Root() / "secret.txt", "outside");
    platform::WebLoader::ResetForTests();
    const std::u16string root = U(Streaming().string());
    EXPECT_EQ(baselib::StreamingAssetsReader::ReadAllBytes(root + u"/inner/a.txt"), Bytes("packed"));
    EXPECT_EQ(platform::WebLoader::LoadedAddresses().size(), 1U);
    EXPECT_THROW(baselib::StreamingAssetsReader::ReadAllBytes(root + u"/../secret.txt"), lang::ThrownException);
    fs::create_directory_symlink(Root(), Streaming() / "link");
    EXPECT_THROW(baselib::StreamingAssetsReader::ReadAllBytes(root + u"/link/secret.txt"), lang::ThrownException);
    // Outside the streaming folder the file is read directly; a missing one is an error.
    EXPECT_EQ(baselib::StreamingAssetsReader::ReadAllBytes(U((Root() / "secret.txt").string())), Bytes("outside"));
    EXPECT_THROW(baselib::StreamingAssetsReader::ReadAllBytes(U((Root() / "none").string())), lang::ThrownException);
    EXPECT_EQ(platform::WebLoader::LoadedAddresses().size(), 1U);
}
