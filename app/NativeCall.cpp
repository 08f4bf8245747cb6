/*
 * Runs the callable inside a catch-all and, if it throws, builds one line of text from the symbol,
 * the library and the current exception.
 */
#include "app/NativeCall.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/native/NativeLibrary.h"

namespace app {

std::optional<std::string> TryCallNative(const char* symbol, const std::function<void()>& call)
{
    try {
        call();
        return std::nullopt;
    } catch (...) {
        std::string reason;
        try {
            reason = lang::text::EncodeUtf8(lang::CurrentExceptionObject()->ToString());
        } catch (...) {
            reason = "unknown failure";
        }
        std::string library;
        // The failure may be that the library did not load, so asking for its path can raise
        // again; the plain file name then stands in.
        try {
            library = platform::NativeLibrary::Core().FilePath();
        } catch (...) {
            library = "lib" + std::string(platform::kNativeCoreName) + ".so";
        }
        return "calling " + std::string(symbol) + " in " + library + " failed: " + reason;
    }
}

} // namespace app
