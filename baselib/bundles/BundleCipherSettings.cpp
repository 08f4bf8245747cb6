/*
 * Holds one process-wide set of key, salt and iteration count, built with the defaults at first
 * access and read by the cipher's key derivation. Key and Salt hand out references into that set,
 * so a reference kept by a caller shows later changes, including those of Reset.
 */
#include "baselib/bundles/BundleCipherSettings.h"

#include <string_view>

namespace baselib {

namespace {

// The default bundle key, one decimal text per byte, as the shipped bundles were made.
constexpr std::string_view kDefaultKeyTexts[8] = { "91", "204", "17", "166", "58", "233", "120", "7" };

// Reads each text digit by digit: "12" gives 1, then 1 * 10 + 2 = 12. A text must stay within 0 to
// 255, since the cast keeps one byte.
std::vector<uint8_t> DefaultKey()
{
    std::vector<uint8_t> key;
    for (std::string_view text : kDefaultKeyTexts) {
        int value = 0;
        for (char c : text)
            value = value * 10 + (c - '0');
        key.push_back(static_cast<uint8_t>(value));
    }
    return key;
}

struct Settings {
    std::vector<uint8_t> key = DefaultKey();
    std::array<uint8_t, 8> salt = BundleCipherSettings::kDefaultSalt;
    int32_t iterations = BundleCipherSettings::kDefaultIterations;
};

Settings& State()
{
    static Settings settings;
    return settings;
}

} // namespace

const std::vector<uint8_t>& BundleCipherSettings::Key() { return State().key; }
void BundleCipherSettings::SetKey(std::span<const uint8_t> key) { State().key.assign(key.begin(), key.end()); }
const std::array<uint8_t, 8>& BundleCipherSettings::Salt() { return State().salt; }
void BundleCipherSettings::SetSalt(const std::array<uint8_t, 8>& salt) { State().salt = salt; }
int32_t BundleCipherSettings::Iterations() { return State().iterations; }
// PBKDF2 needs at least one round, so zero or a negative count selects the default.
void BundleCipherSettings::SetIterations(int32_t iterations) { State().iterations = iterations > 0 ? iterations : kDefaultIterations; }
void BundleCipherSettings::Reset() { State() = Settings {}; }

} // namespace baselib
