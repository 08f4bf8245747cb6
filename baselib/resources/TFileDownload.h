// The base library's door to the native core's download service: asks the native core to
// download a missing game file, to check and refresh a present one, and whether it takes
// download requests now. The host downloads nothing here. Names go as a NUL-terminated UTF-8
// copy that lives for the call, with the name's length in UTF-16 units. A missing native core
// or entry point raises DllNotFoundException or EntryPointNotFoundException to the caller.
// Main thread only.
#pragma once

#include <string_view>

namespace baselib {

class TFileDownload {
public:
    static void Download(std::u16string_view filename);
    static void Update(std::u16string_view filename);
    static bool CanDownload();
};

} // namespace baselib
