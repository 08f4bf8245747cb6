// The symmetric cipher of static and level bundles and of each map's asset bundle:
// AES-256-CBC with PKCS#7 padding, key and IV taken from one PBKDF2-HMAC-SHA1 stream of the
// password bytes (bytes 1-32 the key, 33-48 the IV) with the salt and iteration count of
// BundleCipherSettings. Deciphering with a wrong key or of damaged or truncated data raises
// CryptographicException; nothing is returned then. The padding check alone lets about one
// wrong key in 256 through, so callers that can check their content (the bundle loaders
// do) must still do so. The text forms use SHA-256 of the password's UTF-8 bytes as the
// password bytes and Base64 for the enciphered text. Keeps no state; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace baselib {

class Cipher {
public:
    static std::vector<uint8_t> Encrypt(std::span<const uint8_t> data, std::span<const uint8_t> passwordBytes);
    static std::vector<uint8_t> Decrypt(std::span<const uint8_t> data, std::span<const uint8_t> passwordBytes);
    // The same, deciphering an owned buffer in place: no second buffer of the bundle's size.
    // On failure the buffer's contents are lost (the exception says so).
    static std::vector<uint8_t> Decrypt(std::vector<uint8_t>&& data, std::span<const uint8_t> passwordBytes);
    // Nothing for a missing text; a missing password counts as "".
    static std::optional<std::u16string> Encrypt(const std::optional<std::u16string>& plainText, const std::optional<std::u16string>& password);
    // FormatException for text that is not Base64.
    static std::optional<std::u16string> Decrypt(const std::optional<std::u16string>& encryptedText, const std::optional<std::u16string>& password);

    static std::string ToBase64(std::span<const uint8_t> bytes);
    static std::optional<std::vector<uint8_t>> FromBase64(std::string_view text);
};

} // namespace baselib
