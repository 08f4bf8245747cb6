/*
 * Supplies the easing functions and the constructors of the tweens. A TweenFunc value becomes a
 * function pointer once, in the base constructor, and the header's Update calls that pointer with
 * elapsed time over duration. The base constructor checks the duration first; the concrete
 * constructors then call Start, which sets the first value from the easing at 0.
 */
#include "host/TweenExtensions.h"

#include "lang/Exception.h"
#include "lang/Primitives.h"

#include <cmath>

namespace host {

namespace {

using TweenFunc = TweenExtensions::TweenFunc;

// The sine constants as 32-bit floats: pi/2 is 1.5707964 and pi is 3.1415927.
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;

// Multiplies in double, one factor at a time from 1. Another way of raising to a power, such as
// std::pow, could round differently and change the resulting bits.
template <int N>
double Power(double x)
{
    double r = 1.0;
    for (int i = 0; i < N; ++i)
        r *= x;
    return r;
}

// s is -1 for even powers and +1 for odd ones.
template <int N>
constexpr double Sign() { return N % 2 == 0 ? -1.0 : 1.0; }

float Linear(float p) { return p; }

template <int N>
float EaseIn(float p) { return static_cast<float>(Power<N>(p)); }

// The ease-in curve turned around its end point; the sign keeps the result rising for even powers.
// For N = 2 and p = 0.5, Power gives 0.25 and -1 * (0.25 - 1) is 0.75.
template <int N>
float EaseOut(float p) { return static_cast<float>(Sign<N>() * (Power<N>(static_cast<double>(p) - 1.0) + Sign<N>())); }

// An ease-in at half size up to p = 0.5, then an ease-out at half size. For N = 2 and p = 0.75, q
// is 1.5, Power gives 0.25 and -0.5 * (0.25 - 2) is 0.875. At q = 1 the second branch gives 0.5,
// so the halves meet.
template <int N>
float EaseInOut(float p)
{
    const float q = p * 2.0f;
    if (q < 1.0f)
        return static_cast<float>(Power<N>(q) / 2.0);
    return static_cast<float>(Sign<N>() / 2.0 * (Power<N>(static_cast<double>(q) - 2.0) + 2.0 * Sign<N>()));
}

float SineEaseIn(float p)
{
    // At p = 0 the argument is -pi/2, the sine -1 and the result 0.
    const float arg = p * kHalfPi - kHalfPi;
    return static_cast<float>(std::sin(static_cast<double>(arg))) + 1.0f;
}

float SineEaseOut(float p)
{
    const float arg = p * kHalfPi;
    return static_cast<float>(std::sin(static_cast<double>(arg)));
}

float SineEaseInOut(float p)
{
    const float arg = p * kPi - kHalfPi;
    return (static_cast<float>(std::sin(static_cast<double>(arg))) + 1.0f) / 2.0f;
}

// Indexed by the number of the TweenFunc, so the order must match the enum: 5 is CubicEaseOut and
// finds EaseOut<3>.
constexpr TweenExtensions::Easing kEasings[16] = {
    &Linear,
    &EaseIn<2>, &EaseOut<2>, &EaseInOut<2>,
    &EaseIn<3>, &EaseOut<3>, &EaseInOut<3>,
    &EaseIn<4>, &EaseOut<4>, &EaseInOut<4>,
    &EaseIn<5>, &EaseOut<5>, &EaseInOut<5>,
    &SineEaseIn, &SineEaseOut, &SineEaseInOut,
};

const lang::TypeInfo& TweenType(const char* name)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = name,
                              .declaringType = &TweenExtensions::StaticType(), .baseType = &lang::Object::StaticType() });
}

} // namespace

const lang::TypeInfo& TweenExtensions::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TweenExtensions",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

const lang::TypeInfo& TweenExtensions::FloatTween::StaticType()
{
    static const lang::TypeInfo& type = TweenType("FloatTween");
    return type;
}

const lang::TypeInfo& TweenExtensions::Vector2Tween::StaticType()
{
    static const lang::TypeInfo& type = TweenType("Vector2Tween");
    return type;
}

const lang::TypeInfo& TweenExtensions::Vector3Tween::StaticType()
{
    static const lang::TypeInfo& type = TweenType("Vector3Tween");
    return type;
}

const lang::TypeInfo& TypeOfEnum(TweenExtensions::TweenFunc*)
{
    // Names and numbers are repeated by hand from the enum, so a change there must be made here
    // and in kEasings too.
    static const lang::TypeInfo& type = lang::DefineEnumType("", "TweenFunc",
        { { "Linear", 0 }, { "QuadraticEaseIn", 1 }, { "QuadraticEaseOut", 2 }, { "QuadraticEaseInOut", 3 },
            { "CubicEaseIn", 4 }, { "CubicEaseOut", 5 }, { "CubicEaseInOut", 6 }, { "QuarticEaseIn", 7 },
            { "QuarticEaseOut", 8 }, { "QuarticEaseInOut", 9 }, { "QuinticEaseIn", 10 }, { "QuinticEaseOut", 11 },
            { "QuinticEaseInOut", 12 }, { "SineEaseIn", 13 }, { "SineEaseOut", 14 }, { "SineEaseInOut", 15 } },
        &TweenExtensions::StaticType());
    return type;
}

TweenExtensions::Easing TweenExtensions::ConvertToFunc(TweenFunc func)
{
    const auto index = static_cast<int32_t>(func);
    // Both bounds are tested because an enum cast from an integer can hold any 32-bit value,
    // negative ones included.
    return index >= 0 && index < 16 ? kEasings[index] : &Linear;
}

template <class T>
TweenExtensions::Tween<T>::Tween(T start, T end, float duration, TweenFunc func)
    : m_start(start), m_end(end), m_duration(duration), m_easing(ConvertToFunc(func))
{
    // Written so that NaN is refused too.
    if (!(duration > 0.0f))
        lang::Throw<lang::ArgumentException>(u"duration must be greater than 0");
}

// The constructor template is defined in this file, so a tween of another value type needs its own
// instantiation here to link.
template class TweenExtensions::Tween<float>;
template class TweenExtensions::Tween<platform::Vector2>;
template class TweenExtensions::Tween<platform::Vector3>;

TweenExtensions::FloatTween::FloatTween(float start, float end, float duration, TweenFunc func)
    : Tween(start, end, duration, func)
{
    Start();
}

TweenExtensions::Vector2Tween::Vector2Tween(platform::Vector2 start, platform::Vector2 end, float duration, TweenFunc func)
    : Tween(start, end, duration, func)
{
    Start();
}

TweenExtensions::Vector3Tween::Vector3Tween(platform::Vector3 start, platform::Vector3 end, float duration, TweenFunc func)
    : Tween(start, end, duration, func)
{
    Start();
}

} // namespace host
