// The failure of reading a world JSON text or node: a syntax error (the JSON library's message),
// a value of the wrong JSON type for its member, a number that does not fit, a converter's
// decoding failure (its exception is the inner one), or nesting deeper than kMaxJsonNesting.
// The message starts with the file name when the caller gave one, then the member path.
#pragma once

#include "lang/Exception.h"

namespace worldfiles {

// Far above the few levels the world formats use; deeper texts and nodes are refused.
inline constexpr int kMaxJsonNesting = 128;

class JsonReadException : public lang::Exception {
    MORVANE_OBJECT_TYPE(JsonReadException)
public:
    explicit JsonReadException(std::u16string message, lang::Ref<lang::Exception> inner = nullptr)
        : lang::Exception(std::move(message), std::move(inner)) {}
};

} // namespace worldfiles
