// One call of a native core entry point from the app, with every failure (missing library,
// missing symbol, anything the call raises) turned into a message that names the library
// and the symbol. Nothing escapes. Main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace app {

// Null when the call went through; otherwise the message for the user.
std::optional<std::string> TryCallNative(const char* symbol, const std::function<void()>& call);

} // namespace app
