// The engine's static math class: the number-text rules every number crossing to or from
// the native scripts as text follows (FloatToStrX, StrToFloat, StrToInt, StrToUint,
// IsNumber2), tolerant rounding, two small linear-congruential generators and the base
// math helpers. Number texts never depend on the process locale: '.' is the decimal
// point, '-' the minus sign, and there are no group separators.
// Main thread only: the generators advance plain static state without a lock. They are
// predictable (both start from state 0) and must never serve anything security-related.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace baselib {

class StringReference;

class Maths {
public:
    static constexpr double doubleprecision = 0.00001;
    // The C library defines M_PI as a macro; the member keeps the engine's name, so code that
    // includes <cmath> reads it as Maths::Pi.
#pragma push_macro("M_PI")
#undef M_PI
    static constexpr double M_PI = 3.141592653589793;
#pragma pop_macro("M_PI")
    static constexpr double Pi = 3.141592653589793;
    static constexpr float F_PI = 3.1415927f;
    static constexpr double DEG_TO_RAD = 0.017453292519943295;
    static constexpr double RAD_TO_DEG = 57.29577951308232;
    static constexpr double two2neg32 = 2.3283064365386963e-10;

    // Number texts.
    static std::u16string FloatToStrX(double val);
    // Writes the text into out (at least 32 units) and returns its length; no allocation.
    static size_t FloatToStrX(double val, char16_t* out);
    static double StrToFloat(std::u16string_view str);
    static int32_t StrToInt(std::u16string_view str);
    static int32_t StrToInt(const StringReference& str);
    static uint32_t StrToUint(std::u16string_view str);
    static bool IsNumber2(std::u16string_view str);
    // No text gives false.
    static bool IsNumber2(const std::u16string* str) { return str != nullptr && IsNumber2(std::u16string_view(*str)); }

    // Random numbers.
    static double GetRandomValue(double min, double max);
    static int32_t Rand();
    static double Drand();
    static uint32_t Drandi();
    static uint32_t RandSeed();
    static uint32_t DrandSeed();

    // Tolerant rounding.
    static int32_t TruncX(double v);
    static uint32_t TruncUnsignedX(double v);
    static int32_t RoundX(double v);
    static int32_t RoundUpX(double v);
    static double FracX(double v);
    static double ModX(double a, double b);
    static double PowerX(double basis, double exponent);
    static bool ValueInRange(double val, double cx, double cy, int32_t rangetype);

    // Plain functions.
    static int32_t MAbs(int32_t v) { return v < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : v; }
    static int32_t Abs(int32_t v) { return MAbs(v); }
    static double Abs(double a) { return a < 0 ? -a : a; }
    static double MFabs(double a) { return a < 0 ? -a : a; }
    static int32_t GetBound(int32_t val, int32_t min, int32_t max) { return val < min ? min : (max < val ? max : val); }
    static int32_t GetMax(int32_t a, int32_t b) { return a < b ? b : a; }
    static double GetMax(double a, double b) { return a < b ? b : a; }
    static float GetMax(float a, float b) { return a < b ? b : a; }
    static int32_t GetMin(int32_t a, int32_t b) { return a < b ? a : b; }
    static double GetMin(double a, double b) { return a < b ? a : b; }
    static float GetMin(float a, float b) { return a < b ? a : b; }
    static double MSqrtD(double v);
    static float MSqrt(float v);
    static double MFloor(double v);
    static float MFloor(float v);
    static float MCeil(float v);
    static float mSin(float a);
    static float mCos(float a);
    static double mSinD(double a);
    static double mCosD(double a);
    static double mAsin(double v);
    static double mAcos(double v);
    static double MAtan(double v);
    // Note the order: x first, the arctangent of y over x.
    static float MAtan2(float x, float y);
    static double exp(double v);
    static double log(double v);
    static double log10(double v);
    static double GetAngle(double dx, double dy);
    static uint32_t GetBinaryLog2(uint32_t val);
    // Next power of two not below val; 0 for val <= 0 (and for unsigned values past 2^31).
    static int32_t GetPower2Including(int32_t val);
    static uint32_t GetPower2Including(uint32_t val);
    // False for 0 and negative values.
    static bool IsPower2(int32_t val);
    static bool IsPower2(uint32_t val);
    static uint32_t RGB(uint32_t r, uint32_t g, uint32_t b) { return r + g * 256u + b * 65536u; }
    static uint32_t GetRValue(uint32_t c) { return c & 0xFFu; }
    static uint32_t GetGValue(uint32_t c) { return (c >> 8) & 0xFFu; }
    static uint32_t GetBValue(uint32_t c) { return (c >> 16) & 0xFFu; }
    static double vecx(int32_t dir);
    static double vecy(int32_t dir);
    static double vecx(double dir);
    static double vecy(double dir);

    // Conversions of a double to 32 bits that the engine uses everywhere: truncation toward
    // zero, a negative value as its two's complement; values past the 32-bit range wrap
    // modulo 2^32 (through 64 bits) instead of being undefined; NaN gives 0.
    static uint32_t ToUint32Wrapped(double v);
    static int32_t ToInt32Wrapped(double v) { return static_cast<int32_t>(ToUint32Wrapped(v)); }

    // The 4x4 single-precision product of the base library's matrices (MatrixF's layout);
    // result may be a or b.
    static void m_matF_x_matF(const std::array<float, 16>& a, const std::array<float, 16>& b, std::array<float, 16>& result);
};

} // namespace baselib
