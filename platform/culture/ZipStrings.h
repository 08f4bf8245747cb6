// The code page in which the ZIP reader decodes entry names that carry no UTF-8 flag. The
// host sets it to 0 at start-up (the system's default code page); the stand-in's readers
// decode names as UTF-8 either way and only keep the value. Main thread only.
#pragma once

#include <cstdint>

namespace platform {

struct ZipStrings {
    static inline int32_t CodePage = 437;
    static void ResetForTests() { CodePage = 437; }
};

} // namespace platform
