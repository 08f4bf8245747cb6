// Vector arithmetic on 3D point texts under script-facing names. A point text is split at
// blanks and commas; with fewer than three items the point is (0, 0, 0). Arithmetic is in
// single precision; results are the three coordinates written by Maths::FloatToStrX and
// joined by ",". Stateless; main thread (as all Maths callers).
#pragma once

#include <string>
#include <string_view>

namespace baselib {

class MathScripting {
public:
    static std::u16string Os_vectoradd(std::u16string_view str1, std::u16string_view str2);
    static std::u16string Os_vectorsub(std::u16string_view str1, std::u16string_view str2);
    static std::u16string Os_vectorscale(std::u16string_view str, double scale);
    static std::u16string Os_vectornormalize(std::u16string_view str);
    static double Os_vectordot(std::u16string_view str1, std::u16string_view str2);
    static std::u16string Os_vectorcross(std::u16string_view str1, std::u16string_view str2);
    static double Os_vectordist(std::u16string_view str1, std::u16string_view str2);
    static double Os_vectorlen(std::u16string_view str);
};

} // namespace baselib
