// Names shared by every import of the native core. Constants only; any thread.
#pragma once

#include "platform/native/NativeLibrary.h"

#include <string_view>

namespace host {

class NativeScriptConstants {
public:
    // The native core library, found as "lib" + PLUGIN_NAME + ".so" by the platform loader.
    static constexpr std::string_view PLUGIN_NAME = "vivorezovizo";
};

static_assert(NativeScriptConstants::PLUGIN_NAME == platform::kNativeCoreName,
    "the host and the platform loader must name the same native core");

} // namespace host
