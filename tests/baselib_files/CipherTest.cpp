#include "baselib/bundles/BundleCipherSettings.h"
#include "baselib/bundles/Cipher.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "tests/baselib_files/FilesTestSupport.h"

#include <random>

using baselib::Cipher;
using namespace files_tests;

namespace {
const std::vector<uint8_t> kKey = { 'b', 'u', 'n', 'd', 'l', 'e', 'k', '1' };
}

TEST(CipherBytes, LengthsRoundTripAndWrongKey)
{
    std::mt19937 rng(3);
    for (size_t len : { 0, 1, 15, 16, 17, 4096 }) {
        std::vector<uint8_t> data(len);
        for (auto& b : data)
            b = static_cast<uint8_t>(rng());
        const auto enc = Cipher::Encrypt(data, kKey);
        EXPECT_EQ(enc.size(), (len / 16 + 1) * 16) << len;
        EXPECT_EQ(Cipher::Decrypt(enc, kKey), data);
        EXPECT_EQ(Cipher::Decrypt(std::vector<uint8_t>(enc), kKey), data); // in its own buffer
        // A wrong key either fails the padding check or gives other bytes, never the data.
        const std::vector<uint8_t> other = { 1, 2, 3, 4, 5, 6, 7, 8 };
        try {
            EXPECT_NE(Cipher::Decrypt(enc, other), data);
        } catch (const lang::ThrownException& e) {
            EXPECT_TRUE(lang::TryCast<lang::CryptographicException>(e.Object()) != nullptr);
        }
    }
    EXPECT_THROW(Cipher::Decrypt(std::vector<uint8_t>(15, 0), kKey), lang::ThrownException);
    EXPECT_THROW(Cipher::Decrypt(std::vector<uint8_t>(), kKey), lang::ThrownException);
}

// CBC lets a change of the next-to-last block set bytes of the padding block, so every padding
// fault can be made; both forms must refuse the same ones.
TEST(CipherBytes, DamagedPaddingIsRefusedByBothForms)
{
    const std::vector<uint8_t> data(32, 0x41);
    const auto enc = Cipher::Encrypt(data, kKey); // the last block is sixteen 0x10
    ASSERT_EQ(enc.size(), 48U);
    struct Case {
        size_t padByte; // 0-15 within the padding block
        uint8_t becomes;
        std::optional<size_t> length; // nothing: refused
    };
    for (const Case& c : { Case { 15, 0x00, std::nullopt }, Case { 15, 0x11, std::nullopt }, Case { 15, 0xFF, std::nullopt },
             Case { 0, 0x11, std::nullopt }, Case { 14, 0x0F, std::nullopt }, Case { 15, 0x01, 47 }, Case { 15, 0x10, 32 } }) {
        std::vector<uint8_t> damaged = enc;
        damaged[16 + c.padByte] ^= static_cast<uint8_t>(0x10 ^ c.becomes);
        const std::string label = std::to_string(c.padByte) + " -> " + std::to_string(c.becomes);
        if (!c.length) {
            EXPECT_THROW(Cipher::Decrypt(std::span<const uint8_t>(damaged), kKey), lang::ThrownException) << label;
            EXPECT_THROW(Cipher::Decrypt(std::vector<uint8_t>(damaged), kKey), lang::ThrownException) << label;
            continue;
        }
        const auto copied = Cipher::Decrypt(std::span<const uint8_t>(damaged), kKey);
        EXPECT_EQ(copied.size(), *c.length) << label;
        EXPECT_EQ(Cipher::Decrypt(std::vector<uint8_t>(damaged), kKey), copied) << label;
    }
    for (size_t len : { 0, 15, 17 })
        EXPECT_THROW(Cipher::Decrypt(std::span<const uint8_t>(std::vector<uint8_t>(len, 0)), kKey), lang::ThrownException) << len;
}

TEST(CipherText, RoundTripThroughBase64)
{
    const auto enc = Cipher::Encrypt(std::optional<std::u16string>(u"h\u00E9llo \u20AC"), std::optional<std::u16string>(u"pw"));
    ASSERT_TRUE(enc.has_value());
    EXPECT_EQ(Cipher::Decrypt(enc, std::optional<std::u16string>(u"pw")), std::optional<std::u16string>(u"h\u00E9llo \u20AC"));
    EXPECT_FALSE(Cipher::Encrypt(std::nullopt, std::optional<std::u16string>(u"pw")).has_value());
    EXPECT_THROW(Cipher::Decrypt(std::optional<std::u16string>(u"not base64!"), std::nullopt), lang::ThrownException);
}

// The openssl command line with the fixed salt and iteration count enciphers byte-identically,
// and each side deciphers the other's output.
TEST_F(TempFolderTest, CipherMatchesOpensslBothWays)
{
    if (!HasTool("openssl"))
        GTEST_SKIP() << "openssl missing";
    std::mt19937 rng(11);
    std::vector<uint8_t> data(1000);
    for (auto& b : data)
        b = static_cast<uint8_t>(rng());
    const fs::path plain = Root() / "plain.bin";
    const fs::path theirs = Root() / "theirs.bin";
    WriteBytes(plain, data);
    const std::string args = " -aes-256-cbc -pbkdf2 -iter 1000 -md sha1 -S 5E0C93A7D21B486F -pass pass:bundlek1";
    ASSERT_TRUE(RunTool("openssl enc" + args + " -in '" + plain.string() + "' -out '" + theirs.string() + "'"));
    const auto ours = Cipher::Encrypt(data, kKey);
    EXPECT_EQ(ReadBytes(theirs), ours);
    const fs::path back = Root() / "back.bin";
    WriteBytes(Root() / "ours.bin", ours);
    ASSERT_TRUE(RunTool("openssl enc -d" + args + " -in '" + (Root() / "ours.bin").string() + "' -out '" + back.string() + "'"));
    EXPECT_EQ(ReadBytes(back), data);
    EXPECT_EQ(Cipher::Decrypt(ReadBytes(theirs), kKey), data);
}

TEST(CipherSettings, DefaultsAndOverride)
{
    baselib::BundleCipherSettings::Reset();
    EXPECT_EQ(baselib::BundleCipherSettings::Key().size(), 8U);
    EXPECT_EQ(baselib::BundleCipherSettings::Iterations(), 1000);
    const std::vector<uint8_t> data = { 1, 2, 3 };
    const auto withDefault = Cipher::Encrypt(data, kKey);
    baselib::BundleCipherSettings::SetIterations(2000);
    EXPECT_NE(Cipher::Encrypt(data, kKey), withDefault);
    baselib::BundleCipherSettings::Reset();
    EXPECT_EQ(Cipher::Encrypt(data, kKey), withDefault);
}
