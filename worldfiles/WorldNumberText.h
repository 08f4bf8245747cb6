// Number texts of the compact transform text and the mesh list texts. Writing is the base
// library's general format with 7 significant digits ("en-US": '.' as decimal point). Reading
// follows the culture's float rule, not the engine's: optional blanks around, a leading sign,
// digits with ',' group separators before the point, one '.', an exponent, or the words
// "NaN", "Infinity" and "-Infinity"; ',' is never a decimal point here. Integers take blanks,
// a sign and digits, and must fit 32 bits. Pure and allocation-free; any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace worldfiles {

// Writes the text of `value` into `out` (room for 32 characters) and returns its length.
size_t WriteNumberText(float value, char* out);
void AppendNumberText(float value, std::string& out);
void AppendIntegerText(int32_t value, std::string& out);

// Nothing for a text that is not a number of that form (or an integer beyond 32 bits).
std::optional<float> TryParseFloatText(std::string_view text);
std::optional<int32_t> TryParseInt32Text(std::string_view text);
// The common short form alone ("-12.5", "0.0137": a sign, up to eight digits, a point, no group
// separator, blank or exponent), read as TryParseFloatText reads it; nothing for any other
// text, and for a few of that form that TryParseFloatText reads by the general rule.
std::optional<float> TryParseShortFloatText(std::string_view text);
// The same, raising FormatException ("Input string was not in a correct format.") or, for an
// integer beyond 32 bits, OverflowException.
float ParseFloatText(std::string_view text);
int32_t ParseInt32Text(std::string_view text);

} // namespace worldfiles
