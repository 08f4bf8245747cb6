#include "baselib/resources/ZipArchive.h"
#include "platform/Log.h"
#include "tests/baselib_files/FilesTestSupport.h"

#include <random>

using baselib::ZipArchive;
using namespace files_tests;

namespace {

// An archive written by python's zipfile: a stored entry of random bytes, a deflated one of
// text, an empty one and a folder; then copies with one damage each, patched in place: a
// flipped data byte (CRC), and a declared size one less or one more than the data.
const char* const kMakeArchives = R"(
import os, random, struct, sys, zipfile
folder = sys.argv[1]
random.seed(3)
stored = bytes(random.randrange(256) for _ in range(300000))
text = b''.join(b'tile %d grass water\n' % i for i in range(12000))
open(os.path.join(folder, 'stored.bin'), 'wb').write(stored)
open(os.path.join(folder, 'text.txt'), 'wb').write(text)
path = os.path.join(folder, 'good.zip')
with zipfile.ZipFile(path, 'w') as z:
    z.writestr(zipfile.ZipInfo('dir/'), b'')
    z.writestr('dir/stored.bin', stored, zipfile.ZIP_STORED)
    z.writestr('text.txt', text, zipfile.ZIP_DEFLATED)
    z.writestr('empty.dat', b'', zipfile.ZIP_DEFLATED)
good = open(path, 'rb').read()
with zipfile.ZipFile(path) as z:
    infos = {i.filename: i for i in z.infolist()}

def patched(name, change):
    data = bytearray(good)
    change(data, infos[name])
    open(os.path.join(folder, name.replace('/', '_') + '.' + change.__name__ + '.zip'), 'wb').write(data)

def flipped(data, info):
    local = info.header_offset
    n, m = struct.unpack_from('<HH', data, local + 26)
    data[local + 30 + n + m + 1000] ^= 0xFF

def size_of(delta):
    def change(data, info):
        struct.pack_into('<I', data, info.header_offset + 22, info.file_size + delta)
        central = data.find(b'PK\x01\x02')
        while central >= 0:
            n = struct.unpack_from('<H', data, central + 28)[0]
            if data[central + 46:central + 46 + n] == info.filename.encode():
                struct.pack_into('<I', data, central + 24, info.file_size + delta)
            central = data.find(b'PK\x01\x02', central + 4)
    return change

shorter = size_of(-1); shorter.__name__ = 'shorter'
longer = size_of(1); longer.__name__ = 'longer'
patched('dir/stored.bin', flipped)
patched('text.txt', flipped)
patched('text.txt', longer)
patched('text.txt', shorter)
patched('dir/stored.bin', shorter)
)";

class ZipArchiveTest : public TempFolderTest {};

} // namespace

TEST_F(ZipArchiveTest, ReadsEveryEntryAsPythonWroteIt)
{
    if (!RunPython(Root(), kMakeArchives, Quoted(Root())))
        GTEST_SKIP() << "python3 missing";
    const std::unique_ptr<ZipArchive> archive = ZipArchive::Open(U((Root() / "good.zip").string()));
    ASSERT_NE(archive, nullptr);
    ASSERT_EQ(archive->Entries().size(), 4u);
    EXPECT_TRUE(archive->Entries()[0].isFolder);
    EXPECT_EQ(archive->Read(archive->IndexOf(u"dir/stored.bin")), ReadBytes(Root() / "stored.bin"));
    EXPECT_EQ(archive->Read(archive->IndexOf(u"text.txt")), ReadBytes(Root() / "text.txt"));
    EXPECT_EQ(archive->Read(archive->IndexOf(u"empty.dat")), std::vector<uint8_t>());
    EXPECT_EQ(archive->Read(99), std::nullopt);

    // The same bytes through an archive held in memory.
    const std::unique_ptr<ZipArchive> inMemory = ZipArchive::OpenFromMemory(ReadBytes(Root() / "good.zip"), u"good");
    ASSERT_NE(inMemory, nullptr);
    EXPECT_EQ(inMemory->Read(inMemory->IndexOf(u"text.txt")), ReadBytes(Root() / "text.txt"));
}

// A damaged entry reads as nothing with one error line naming it; its neighbours still read.
TEST_F(ZipArchiveTest, DamagedEntriesReadAsNothing)
{
    if (!RunPython(Root(), kMakeArchives, Quoted(Root())))
        GTEST_SKIP() << "python3 missing";
    const struct {
        const char* file;
        const char16_t* entry;
        const char16_t* intact;
    } cases[] = {
        { "dir_stored.bin.flipped.zip", u"dir/stored.bin", u"text.txt" },
        { "text.txt.flipped.zip", u"text.txt", u"dir/stored.bin" },
        { "text.txt.longer.zip", u"text.txt", u"dir/stored.bin" },
        { "text.txt.shorter.zip", u"text.txt", u"dir/stored.bin" },
        { "dir_stored.bin.shorter.zip", u"dir/stored.bin", u"text.txt" },
    };
    for (const auto& c : cases) {
        const std::u16string path = U((Root() / c.file).string());
        platform::LogCapture capture;
        const std::unique_ptr<ZipArchive> archive = ZipArchive::Open(path);
        ASSERT_NE(archive, nullptr) << c.file;
        EXPECT_EQ(archive->Read(archive->IndexOf(c.entry)), std::nullopt) << c.file;
        const std::vector<std::string> errors = capture.Texts(platform::LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.file;
        EXPECT_EQ(errors[0].rfind("The archive entry " + N(c.entry) + " of " + N(path) + " is damaged: ", 0), 0u) << errors[0];
        EXPECT_TRUE(archive->Read(archive->IndexOf(c.intact)).has_value()) << c.file;
    }
}

// An entry whose flags claim the format's strong encryption, a method libzip cannot read: it is
// refused before it is opened, with or without a password, and its neighbour still reads.
TEST_F(ZipArchiveTest, AnEntryUnderAnUnsupportedEncryptionIsRefusedBeforeItIsOpened)
{
    const char* const script = R"(
import io, struct, sys, zipfile
buf = io.BytesIO()
with zipfile.ZipFile(buf, 'w') as z:
    z.writestr('plain.txt', b'plain', zipfile.ZIP_STORED)
    z.writestr('strong.txt', b'hello world', zipfile.ZIP_STORED)
    info = z.getinfo('strong.txt')
data = bytearray(buf.getvalue())
struct.pack_into('<H', data, info.header_offset + 6, 0x41)
central = data.find(b'PK\x01\x02')
while central >= 0:
    n = struct.unpack_from('<H', data, central + 28)[0]
    if data[central + 46:central + 46 + n] == b'strong.txt':
        struct.pack_into('<H', data, central + 8, 0x41)
    central = data.find(b'PK\x01\x02', central + 4)
open(sys.argv[1], 'wb').write(data)
)";
    const fs::path file = Root() / "strong.zip";
    if (!RunPython(Root(), script, Quoted(file)))
        GTEST_SKIP() << "python3 missing";
    const std::u16string path = U(file.string());
    for (const char16_t* password : { u"pw", u"" }) {
        SCOPED_TRACE(N(password));
        const std::unique_ptr<ZipArchive> archive = ZipArchive::Open(path);
        ASSERT_NE(archive, nullptr);
        archive->SetPassword(password);
        platform::LogCapture capture;
        for (int read = 0; read < 3; ++read)
            EXPECT_EQ(archive->Read(archive->IndexOf(u"strong.txt")), std::nullopt);
        EXPECT_EQ(capture.Texts(platform::LogType::Error),
                  std::vector<std::string>(3, "Could not open the archive entry strong.txt of " + N(path) + ": Encryption method not supported"));
        EXPECT_EQ(archive->Read(archive->IndexOf(u"plain.txt")), (std::vector<uint8_t> { 'p', 'l', 'a', 'i', 'n' }));
    }
}
