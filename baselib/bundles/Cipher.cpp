/*
 * Turns password bytes into a key and IV, then runs AES-256-CBC over a whole buffer through
 * OpenSSL's EVP calls. The byte forms are the core: enciphering lets EVP add the padding, while
 * deciphering switches EVP's padding off and checks and strips it here, so that it can work in the
 * caller's own buffer. The text forms wrap the byte forms with UTF-8, SHA-256 and Base64. Both
 * directions read the salt and iteration count at each call, so data only deciphers under the
 * settings it was enciphered with.
 */
#include "baselib/bundles/Cipher.h"

#include "baselib/bundles/BundleCipherSettings.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace baselib {

namespace {

struct KeyAndIv {
    std::array<uint8_t, 32> key;
    std::array<uint8_t, 16> iv;
};

// Draws 48 bytes in one derivation and splits them 32 to 16. The same password and settings give
// the same pair each time, which is why no IV is stored with the data.
KeyAndIv Derive(std::span<const uint8_t> password)
{
    std::array<uint8_t, 48> stream {};
    const auto& salt = BundleCipherSettings::Salt();
    static const char empty = 0;
    // An empty span may carry a null pointer, so a zero-length password gets the address of a real
    // byte instead.
    const char* pass = password.empty() ? &empty : reinterpret_cast<const char*>(password.data());
    if (PKCS5_PBKDF2_HMAC(pass, static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
            BundleCipherSettings::Iterations(), EVP_sha1(), static_cast<int>(stream.size()), stream.data())
        != 1)
        lang::Throw<lang::CryptographicException>(u"The key derivation failed.");
    KeyAndIv k;
    std::copy(stream.begin(), stream.begin() + 32, k.key.begin());
    std::copy(stream.begin() + 32, stream.end(), k.iv.begin());
    OPENSSL_cleanse(stream.data(), stream.size());
    return k;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::vector<uint8_t> Encipher(std::span<const uint8_t> data, std::span<const uint8_t> password)
{
    KeyAndIv k = Derive(password);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const bool ready = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data()) == 1;
    // The context holds its own key schedule by now. Wiping before the check clears the local copy
    // on the failure path too.
    OPENSSL_cleanse(&k, sizeof k);
    if (!ready)
        lang::Throw<lang::CryptographicException>(u"The cipher could not be set up.");
    // Padding adds 1 to 16 bytes, so 16 spare bytes are enough: 20 bytes become 32 and 32 become
    // 48. The final resize drops what was not used.
    std::vector<uint8_t> out(data.size() + 16);
    int written = 0;
    size_t total = 0;
    // EVP lengths are int: feed large inputs in pieces.
    constexpr size_t kPiece = size_t(1) << 30;
    for (size_t at = 0; at < data.size(); at += kPiece) {
        const int len = static_cast<int>(std::min(kPiece, data.size() - at));
        if (EVP_EncryptUpdate(ctx.get(), out.data() + total, &written, data.data() + at, len) != 1)
            lang::Throw<lang::CryptographicException>(u"The cipher failed.");
        total += static_cast<size_t>(written);
    }
    // Writes the padded last block. Empty input skips the loop and still gives one block of 16
    // bytes here.
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + total, &written) != 1)
        lang::Throw<lang::CryptographicException>(u"The cipher failed.");
    total += static_cast<size_t>(written);
    out.resize(total);
    return out;
}

// Deciphers whole blocks from in to out (which may be in itself), with no padding work.
void DecipherBlocks(std::span<const uint8_t> in, uint8_t* out, std::span<const uint8_t> password)
{
    // Also keeps empty data away from UnpaddedLength, which reads the last byte.
    if (in.empty() || in.size() % 16 != 0)
        lang::Throw<lang::CryptographicException>(u"The input data is not a complete block.");
    KeyAndIv k = Derive(password);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const bool ready = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k.key.data(), k.iv.data()) == 1;
    OPENSSL_cleanse(&k, sizeof k);
    // With padding on, EVP would hold back the last block until a final call. With it off, each
    // update gives out as many bytes as it takes in, so no final call is needed and written must
    // equal len.
    if (!ready || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        lang::Throw<lang::CryptographicException>(u"The cipher could not be set up.");
    // EVP lengths are int: feed large inputs in pieces of whole blocks.
    constexpr size_t kPiece = size_t(1) << 30;
    for (size_t at = 0; at < in.size(); at += kPiece) {
        const int len = static_cast<int>(std::min(kPiece, in.size() - at));
        int written = 0;
        // The output offset equals the input offset, so an in-place run overwrites just the blocks
        // already read. The context carries the CBC chain from piece to piece.
        if (EVP_DecryptUpdate(ctx.get(), out + at, &written, in.data() + at, len) != 1 || written != len)
            lang::Throw<lang::CryptographicException>(u"The cipher failed.");
    }
}

// The length without its PKCS#7 padding; CryptographicException when the padding is not one.
size_t UnpaddedLength(std::span<const uint8_t> plain)
{
    // Needs a non-empty buffer of whole blocks, which DecipherBlocks has ensured; a pad of at most
    // 16 then cannot reach before the start. With 32 bytes ending in 4, the last four must all be
    // 4 and the result is 28. A pad of 16 on a single block gives 0, an empty plain text.
    const uint8_t pad = plain.back();
    bool bad = pad == 0 || pad > 16;
    if (!bad)
        for (size_t i = plain.size() - pad; i < plain.size(); ++i)
            bad |= plain[i] != pad;
    if (bad)
        lang::Throw<lang::CryptographicException>(u"Padding is invalid and cannot be removed.");
    return plain.size() - pad;
}

std::vector<uint8_t> Sha256(std::string_view bytes)
{
    std::vector<uint8_t> digest(32);
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &len, EVP_sha256(), nullptr) != 1)
        lang::Throw<lang::CryptographicException>(u"SHA-256 failed.");
    return digest;
}

} // namespace

std::vector<uint8_t> Cipher::Encrypt(std::span<const uint8_t> data, std::span<const uint8_t> passwordBytes)
{
    return Encipher(data, passwordBytes);
}

std::vector<uint8_t> Cipher::Decrypt(std::span<const uint8_t> data, std::span<const uint8_t> passwordBytes)
{
    std::vector<uint8_t> out(data.size());
    DecipherBlocks(data, out.data(), passwordBytes);
    out.resize(UnpaddedLength(out));
    return out;
}

// The buffer is moved out of the caller's vector first, so the caller loses it whether deciphering
// succeeds or raises.
std::vector<uint8_t> Cipher::Decrypt(std::vector<uint8_t>&& data, std::span<const uint8_t> passwordBytes)
{
    std::vector<uint8_t> bytes = std::move(data);
    DecipherBlocks(bytes, bytes.data(), passwordBytes);
    bytes.resize(UnpaddedLength(bytes));
    return bytes;
}

// Hashing gives a password of 32 bytes whatever the length of the text, so an empty or missing one
// still yields 32 bytes for Derive.
std::optional<std::u16string> Cipher::Encrypt(const std::optional<std::u16string>& plainText, const std::optional<std::u16string>& password)
{
    if (!plainText)
        return std::nullopt;
    const std::vector<uint8_t> pass = Sha256(lang::text::EncodeUtf8(password.value_or(u"")));
    const std::string utf8 = lang::text::EncodeUtf8(*plainText);
    const auto bytes = Encrypt(std::span(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()), pass);
    return lang::text::WidenAscii(ToBase64(bytes));
}

// Reverses the text form of Encrypt. An empty text is valid Base64 for no bytes, so it passes the
// format check and then raises CryptographicException for lack of a complete block.
std::optional<std::u16string> Cipher::Decrypt(const std::optional<std::u16string>& encryptedText, const std::optional<std::u16string>& password)
{
    if (!encryptedText)
        return std::nullopt;
    const auto bytes = FromBase64(lang::text::EncodeAscii(*encryptedText));
    if (!bytes)
        lang::Throw<lang::FormatException>(u"The input is not a valid Base-64 string.");
    const std::vector<uint8_t> pass = Sha256(lang::text::EncodeUtf8(password.value_or(u"")));
    const auto plain = Decrypt(*bytes, pass);
    return lang::text::DecodeUtf8Lossy(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}

std::string Cipher::ToBase64(std::span<const uint8_t> bytes)
{
    // Four characters for each started group of three bytes: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which falls on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::vector<uint8_t>> Cipher::FromBase64(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<uint8_t> out(text.size() / 4 * 3);
    if (text.empty())
        return out;
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts '=' as zero bits and reports three bytes per group, so the surplus is
    // cut here: "QQ==" reports 3, has padding 2 and leaves 1 byte.
    size_t padding = 0;
    if (text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

} // namespace baselib
