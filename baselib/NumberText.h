// Locale-free general number texts in the "en-US" form: '.' as decimal point, '-' as minus,
// no group separators, positional when -5 < exponent < 15 (for 15 digits; in general when
// -5 < exponent < precision), else d.dddE+XX with at least two exponent digits. Trailing
// zeros of the digits are dropped. NaN gives "NaN", infinities "Infinity" and "-Infinity".
// Pure; any thread. Maths::FloatToStrX adds its below-1e-5 rule on top.
#pragma once

#include <cstddef>
#include <string>

namespace baselib {

// Rounded to `precision` significant digits (1..17), as printf's "%.<precision>G".
// `out` needs room for 32 units.
size_t WriteGeneral(double value, int precision, char16_t* out);
std::u16string GeneralText(double value, int precision);

// The shortest text that reads back as the same value (the platform's default conversion).
size_t WriteRoundTrip(double value, char16_t* out);
size_t WriteRoundTrip(float value, char16_t* out);
std::u16string RoundTripText(double value);
std::u16string RoundTripText(float value);

} // namespace baselib
