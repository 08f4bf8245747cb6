// The settings of the bundle cipher: the 8-byte bundle key (the password bytes of every
// enciphered bundle), the PBKDF2 salt and the iteration count. The defaults are the values the
// shipped bundles were enciphered with; the app may set others at start (a build or a test
// with its own bundles). The key is never logged or written anywhere by the host; any key
// shipped inside a client only obscures the bundles, it does not keep them secret.
// Set at start on the main thread; read from any thread afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace baselib {

class BundleCipherSettings {
public:
    static constexpr std::array<uint8_t, 8> kDefaultSalt = { 0x5E, 0x0C, 0x93, 0xA7, 0xD2, 0x1B, 0x48, 0x6F };
    static constexpr int32_t kDefaultIterations = 1000;

    static const std::vector<uint8_t>& Key();
    static void SetKey(std::span<const uint8_t> key);
    static const std::array<uint8_t, 8>& Salt();
    static void SetSalt(const std::array<uint8_t, 8>& salt);
    static int32_t Iterations();
    static void SetIterations(int32_t iterations);
    // Back to the defaults.
    static void Reset();
};

} // namespace baselib
