#include "baselib/Crc.h"
#include "tests/baselib_files/FilesTestSupport.h"

#include <random>
#include <sstream>

using baselib::Crc;
using namespace files_tests;

TEST(Crc, KnownValuesAndNullData)
{
    const std::string check = "123456789";
    EXPECT_EQ(Crc::compute(std::span(reinterpret_cast<const uint8_t*>(check.data()), check.size())), 0xCBF43926U);
    EXPECT_EQ(Crc::compute(std::span<const uint8_t>()), 0U);
    EXPECT_EQ(Crc::compute(0x12345678U, nullptr, 10), 0U);
}

// An empty piece in a running checksum changes nothing; only a missing array gives 0.
TEST(Crc, AnEmptyPieceKeepsTheRunningValue)
{
    const std::string a = "1234", b = "56789";
    auto bytes = [](const std::string& s) { return std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()); };
    const std::vector<uint8_t> empty;
    const uint8_t one = 0;
    const uint32_t head = Crc::compute(0, bytes(a));
    EXPECT_EQ(Crc::compute(head, std::span<const uint8_t>(empty)), head);
    EXPECT_EQ(Crc::compute(head, &one, 0), head);
    EXPECT_EQ(Crc::compute(Crc::compute(Crc::compute(0, bytes(a)), std::span<const uint8_t>(empty)), bytes(b)), 0xCBF43926U);
    EXPECT_EQ(Crc::compute(0x12345678U, nullptr, 0), 0U);
}

// Random buffers of lengths around the eight-byte rounds, split at every point, against
// python's zlib.crc32.
TEST_F(TempFolderTest, CrcMatchesPythonZlibAndContinuesAtEverySplit)
{
    std::mt19937 rng(7);
    std::vector<std::vector<uint8_t>> buffers;
    for (size_t len : { 1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 1000 }) {
        std::vector<uint8_t> b(len);
        for (auto& v : b)
            v = static_cast<uint8_t>(rng());
        buffers.push_back(b);
    }
    auto fileOf = [&](size_t i) { return Root() / std::string("b").append(std::to_string(i)); };
    for (size_t i = 0; i < buffers.size(); ++i)
        WriteBytes(fileOf(i), buffers[i]);
    const auto out = RunPython(Root(), "import sys, zlib\nfor p in sys.argv[1:]:\n    print(zlib.crc32(open(p,'rb').read()))\n",
        [&] {
            std::string a;
            for (size_t i = 0; i < buffers.size(); ++i)
                a.append(Quoted(fileOf(i))).append(" ");
            return a;
        }());
    if (!out)
        GTEST_SKIP() << "python3 missing";
    std::istringstream lines(*out);
    for (const auto& b : buffers) {
        uint32_t expected = 0;
        lines >> expected;
        ASSERT_EQ(Crc::compute(b), expected) << "length " << b.size();
        for (size_t split = 0; split <= b.size(); ++split) {
            const uint32_t head = Crc::compute(0, b.data(), split);
            ASSERT_EQ(Crc::compute(head, b.data() + split, b.size() - split), expected) << "split " << split;
        }
    }
}
