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

namespace {

// Stored entries at sizes around the size from which the reader checks their CRC itself, then
// copies with one damage each to the largest: a flipped first or last data byte, the central
// record's CRC, both sizes one less in both headers, the local header's name length one more,
// its extra field length pointing past the end, and its signature.
const char* const kMakeStoredArchives = R"(
import os, random, struct, sys, zipfile
folder = sys.argv[1]
random.seed(11)
sizes = [65535, 65536, 65537, (1 << 20) + 3]
path = os.path.join(folder, 'stored.zip')
with zipfile.ZipFile(path, 'w') as z:
    for size in sizes:
        data = random.randbytes(size)
        open(os.path.join(folder, '%d.bin' % size), 'wb').write(data)
        z.writestr('%d.bin' % size, data, zipfile.ZIP_STORED)
good = open(path, 'rb').read()
with zipfile.ZipFile(path) as z:
    info = z.getinfo('%d.bin' % sizes[-1])
local = info.header_offset
n, m = struct.unpack_from('<HH', good, local + 26)
start = local + 30 + n + m
record = good.find(b'PK\x01\x02')
while good[record + 46:record + 46 + struct.unpack_from('<H', good, record + 28)[0]] != info.filename.encode():
    record = good.find(b'PK\x01\x02', record + 4)

def write(name, change):
    data = bytearray(good)
    change(data)
    open(os.path.join(folder, name + '.zip'), 'wb').write(data)

def flip(at):
    def change(data): data[at] ^= 0x40
    return change

def crc(data): struct.pack_into('<I', data, record + 16, info.CRC ^ 1)

def both_sizes_shorter(data):
    for at in (local + 18, local + 22, record + 20, record + 24):
        struct.pack_into('<I', data, at, info.file_size - 1)

def signature(data): data[local] = ord('Q')
def name_longer(data): struct.pack_into('<H', data, local + 26, n + 1)
def extra_past_end(data): struct.pack_into('<H', data, local + 28, 65535)

write('first_byte', flip(start))
write('last_byte', flip(start + info.file_size - 1))
write('crc', crc)
write('both_sizes_shorter', both_sizes_shorter)
write('signature', signature)
write('name_longer', name_longer)
write('extra_past_end', extra_past_end)
)";

} // namespace

// Python's bytes, from a file and from memory; each damaged copy reads as nothing with the same
// one line each time (or, where libzip reads it, as python's bytes), its neighbour intact.
TEST_F(ZipArchiveTest, LargeStoredEntriesReadAsPythonWroteThemAndDamageIsReported)
{
    if (!RunPython(Root(), kMakeStoredArchives, Quoted(Root())))
        GTEST_SKIP() << "python3 missing";
    const char16_t* const sizes[] = { u"65535", u"65536", u"65537", u"1048579" };
    const std::u16string good = U((Root() / "stored.zip").string());
    const std::unique_ptr<ZipArchive> archive = ZipArchive::Open(good);
    const std::unique_ptr<ZipArchive> inMemory = ZipArchive::OpenFromMemory(ReadBytes(Root() / "stored.zip"), u"stored");
    ASSERT_NE(archive, nullptr);
    ASSERT_NE(inMemory, nullptr);
    for (const char16_t* size : sizes) {
        const std::u16string name = std::u16string(size) + u".bin";
        const std::vector<uint8_t> expected = ReadBytes(Root() / N(name));
        EXPECT_EQ(archive->Read(archive->IndexOf(name)), expected) << N(name);
        EXPECT_EQ(inMemory->Read(inMemory->IndexOf(name)), expected) << N(name);
    }

    // libzip reads an entry whose local header has lost its signature; so does the reader.
    const struct {
        const char* file;
        const char* error; // after "The archive entry 1048579.bin of <path>"; none when it reads
    } cases[] = {
        { "first_byte", " is damaged: CRC error" },
        { "last_byte", " is damaged: CRC error" },
        { "crc", " is damaged: CRC error" },
        { "both_sizes_shorter", " is damaged: CRC error" },
        { "name_longer", " is damaged: CRC error" },
        { "extra_past_end", " is damaged: Premature end of file" },
        { "signature", nullptr },
    };
    const std::vector<uint8_t> big = ReadBytes(Root() / "1048579.bin");
    const std::vector<uint8_t> neighbour = ReadBytes(Root() / "65537.bin");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::u16string path = U((Root() / (std::string(c.file) + ".zip")).string());
        const std::unique_ptr<ZipArchive> damaged = ZipArchive::Open(path);
        ASSERT_NE(damaged, nullptr);
        for (int read = 0; read < 2; ++read) {
            platform::LogCapture capture;
            const std::optional<std::vector<uint8_t>> bytes = damaged->Read(damaged->IndexOf(u"1048579.bin"));
            EXPECT_EQ(damaged->Read(damaged->IndexOf(u"65537.bin")), neighbour);
            const std::vector<std::string> errors = capture.Texts(platform::LogType::Error);
            if (c.error == nullptr) {
                EXPECT_EQ(bytes, big);
                EXPECT_TRUE(errors.empty());
                continue;
            }
            EXPECT_EQ(bytes, std::nullopt);
            EXPECT_EQ(errors, std::vector<std::string> { "The archive entry 1048579.bin of " + N(path) + c.error });
        }
    }
}
