// Conversions between the host's UTF-16 text and byte encodings, each named by its policy.
// Pure functions, safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lang::text {

// UTF-8 to UTF-16. Strict gives nothing for any invalid sequence (overlong forms,
// surrogates, values past U+10FFFF, truncated sequences); lossy puts U+FFFD in their place.
std::optional<std::u16string> TryDecodeUtf8Strict(std::string_view bytes);
std::u16string DecodeUtf8Lossy(std::string_view bytes);
// The lossy decoding into `out`, replacing what it held (its storage reused).
void DecodeUtf8LossyInto(std::u16string& out, std::string_view bytes);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view units);
// The same, appended to `out` (which keeps its capacity between uses).
void AppendUtf8(std::string& out, std::u16string_view units);

// Latin-1: every byte is one unit; encoding writes '?' for a unit above U+00FF.
std::u16string DecodeLatin1(std::string_view bytes);
std::string EncodeLatin1(std::u16string_view units);

// ASCII: decoding turns bytes above 0x7F into '?', as does encoding for units above U+007F.
std::u16string DecodeAscii(std::string_view bytes);
std::string EncodeAscii(std::u16string_view units);

// ASCII-only widening and narrowing for literal, known-ASCII text (type names, keys).
std::u16string WidenAscii(std::string_view ascii);

} // namespace lang::text
