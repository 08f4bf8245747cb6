// Reads a whole file. A path below the platform's streaming-assets folder is loaded through
// the platform's web loader (that reaches files packed inside the app), the main thread
// waiting; any other path is read directly. A path that names the streaming-assets folder but
// leaves it (through "..", or a link pointing outside) is refused, so callers cannot reach
// other files through the packed location. Failures raise FileNotFoundException or
// IOException. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace baselib {

class StreamingAssetsReader {
public:
    static std::vector<uint8_t> ReadAllBytes(const std::u16string& filePath);
    // Makes TStream.LoadFromFile read through ReadAllBytes.
    static void InstallAsStreamReader();
};

} // namespace baselib
