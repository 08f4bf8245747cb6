// The text rules shared by the geometry types' text forms and parsers: the 7-digit single
// text, the number text (Maths::FloatToStrX of the value widened to double), plain integer
// text, and the split at blanks and commas (TStringList::Tokenize) with the engine's number
// readers. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace baselib::geometry {

// General format with 7 significant digits: positional for exponents -5 < e < 7, else
// d.ddddddE+XX; '.' as decimal point; negative zero prints as "0".
std::u16string SingleText(float value);
std::u16string NumberText(float value);
std::u16string IntText(int32_t value);

// The items of a text split at blanks and commas.
std::vector<std::u16string> SplitItems(std::u16string_view text);
// Maths::StrToInt and Maths::StrToFloat narrowed to single; a missing item reads as 0.
int32_t ItemInt(const std::vector<std::u16string>& items, size_t index);
float ItemFloat(const std::vector<std::u16string>& items, size_t index);

} // namespace baselib::geometry
