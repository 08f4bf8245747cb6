// The platform's synchronous loader of files packed inside the app: given an address in the
// streaming-assets folder (a plain path or a "file://" address), it answers the file's bytes,
// or nothing when the file cannot be read. In this stand-in the packed files are the files of
// the streaming-assets folder itself. Records every address it is asked for, so tests can see
// that a read went through the loader. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class WebLoader {
public:
    static std::optional<std::vector<uint8_t>> LoadSync(const std::u16string& address);
    // Addresses loaded since the last reset, in order.
    static const std::vector<std::u16string>& LoadedAddresses();
    static void ResetForTests();
};

} // namespace platform
