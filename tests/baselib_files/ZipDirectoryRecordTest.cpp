// An entry whose directory record libzip cannot read: the reader leaves it out with one error
// line naming the archive and the entry's index, or none in quiet mode. libzip reads every
// record of a well-formed archive, so this program's link routes zip_stat_index through
// __wrap_zip_stat_index below, which fails for one chosen index and passes on otherwise.
#include "baselib/resources/ZipArchive.h"
#include "platform/Log.h"
#include "tests/baselib_files/FilesTestSupport.h"

#include <zip.h>

#include <atomic>

namespace {

std::atomic<int64_t> s_unreadableIndex { -1 };

} // namespace

extern "C" int __real_zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* st);

extern "C" int __wrap_zip_stat_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t* st)
{
    if (static_cast<int64_t>(index) == s_unreadableIndex.load()) {
        zip_error_set(zip_get_error(archive), ZIP_ER_INCONS, 0);
        return -1;
    }
    return __real_zip_stat_index(archive, index, flags, st);
}

using baselib::ZipArchive;
using namespace files_tests;

namespace {

class ZipDirectoryRecordTest : public TempFolderTest {
protected:
    void TearDown() override
    {
        s_unreadableIndex = -1;
        TempFolderTest::TearDown();
    }
    static std::vector<std::string> Names(const ZipArchive& archive)
    {
        std::vector<std::string> names;
        for (const auto& e : archive.Entries())
            names.push_back(N(e.name) + "#" + std::to_string(e.index));
        return names;
    }
};

TEST_F(ZipDirectoryRecordTest, AnUnreadableRecordIsLeftOutWithOneLineNamingArchiveAndIndex)
{
    const fs::path zip = Root() / "three.zip";
    if (!RunPython(Root(), "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z:\n    for n in ('a.txt', 'b.txt', 'c.txt'): z.writestr(n, n)\n",
                   Quoted(zip)))
        GTEST_SKIP() << "python3 missing";
    s_unreadableIndex = 1;
    const std::vector<std::string> kept { "a.txt#0", "c.txt#2" };
    {
        platform::LogCapture capture;
        auto archive = ZipArchive::Open(zip.u16string());
        ASSERT_TRUE(archive);
        EXPECT_EQ(Names(*archive), kept);
        EXPECT_EQ(capture.Texts(platform::LogType::Error),
                  std::vector<std::string> { "Could not read the directory record of entry 1 of the archive " + zip.string() + ": Zip archive inconsistent" });
        EXPECT_EQ(capture.Texts().size(), 1u);
        EXPECT_EQ(archive->Read(2), Bytes("c.txt"));
    }
    {
        platform::LogCapture capture;
        auto archive = ZipArchive::OpenFromMemory(ReadBytes(zip), u"bytes of three", ZipArchive::Errors::Log);
        ASSERT_TRUE(archive);
        EXPECT_EQ(Names(*archive), kept);
        EXPECT_EQ(capture.Texts(), std::vector<std::string> { "Could not read the directory record of entry 1 of the archive bytes of three: Zip archive inconsistent" });
    }
    // Quiet mode keeps it quiet, as its other lines.
    for (auto open : { +[](const fs::path& p) { return ZipArchive::Open(p.u16string(), ZipArchive::Errors::Quiet); },
                       +[](const fs::path& p) { return ZipArchive::OpenFromMemory(ReadBytes(p), u"quiet", ZipArchive::Errors::Quiet); } }) {
        platform::LogCapture capture;
        auto archive = open(zip);
        ASSERT_TRUE(archive);
        EXPECT_EQ(Names(*archive), kept);
        EXPECT_EQ(capture.Texts(), std::vector<std::string> {});
    }
    // Every record readable: every entry, no line.
    s_unreadableIndex = -1;
    platform::LogCapture capture;
    auto archive = ZipArchive::Open(zip.u16string());
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->Entries().size(), 3u);
    EXPECT_EQ(capture.Texts(), std::vector<std::string> {});
}

} // namespace
