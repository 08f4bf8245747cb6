// The message of the exception a call throws, for the world-file tests that check failures.
#pragma once

#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <functional>
#include <string>

namespace worldfiles_tests {

// The thrown exception's message in UTF-8, or "(no failure)" when the call returns.
inline std::string Message(const std::function<void()>& f)
{
    try {
        f();
    } catch (const lang::ThrownException& e) {
        return lang::text::EncodeUtf8(e.Object()->Message());
    }
    return "(no failure)";
}

} // namespace worldfiles_tests
