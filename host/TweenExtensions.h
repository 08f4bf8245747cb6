// Value tweens for the native scripts: a float, a 2D vector and a 3D vector, each from a start
// to an end value over a duration with one of sixteen easing functions. A tween has no frame
// hook: it moves only when the caller's Update passes a time step (any step, negative too).
// Float tweens interpolate start + (end - start) * t without clamping t; vector tweens use the
// vector Lerp, which clamps t to 0..1, so a negative step shows the difference. The easings
// keep their exact 32- and 64-bit steps (powers in double cut to float, sine arguments in
// float, the sine in double), so native cores that replay them get the same bits.
// A tween is a plain object: one thread at a time.
#pragma once

#include "lang/Object.h"
#include "lang/TypeInfo.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <type_traits>

namespace host {

class TweenExtensions final : public lang::Object {
    MORVANE_OBJECT_TYPE(TweenExtensions)
public:
    enum class TweenFunc : int32_t {
        Linear = 0,
        QuadraticEaseIn = 1,
        QuadraticEaseOut = 2,
        QuadraticEaseInOut = 3,
        CubicEaseIn = 4,
        CubicEaseOut = 5,
        CubicEaseInOut = 6,
        QuarticEaseIn = 7,
        QuarticEaseOut = 8,
        QuarticEaseInOut = 9,
        QuinticEaseIn = 10,
        QuinticEaseOut = 11,
        QuinticEaseInOut = 12,
        SineEaseIn = 13,
        SineEaseOut = 14,
        SineEaseInOut = 15,
    };

    using Easing = float (*)(float p);

    // The easing of a TweenFunc value; a value outside 0..15 gives Linear.
    static Easing ConvertToFunc(TweenFunc func);

    // The state every tween kind shares.
    template <class T>
    class Tween : public lang::Object {
    public:
        float CurrentTime() const { return m_elapsed; }
        T CurrentValue() const { return m_value; }
        float Duration() const { return m_duration; }
        T StartValue() const { return m_start; }
        T EndValue() const { return m_end; }
        bool IsRunning() const { return m_running; }

        // Nothing unless running; at the duration the tween stops on e(1).
        void Update(float deltaTime)
        {
            if (!m_running)
                return;
            m_elapsed += deltaTime;
            if (m_elapsed >= m_duration) {
                m_elapsed = m_duration;
                m_running = false;
            }
            m_value = Interpolate(m_easing(m_elapsed / m_duration));
        }

    protected:
        // ArgumentException "duration must be greater than 0" for 0, less, or NaN.
        Tween(T start, T end, float duration, TweenFunc func);
        // Floats without clamping t; the vectors' Lerp clamps it to 0..1.
        T Interpolate(float t) const
        {
            if constexpr (std::is_same_v<T, float>)
                return m_start + (m_end - m_start) * t;
            else
                return T::Lerp(m_start, m_end, t);
        }
        void Start() { m_value = Interpolate(m_easing(0.0f)); }

        T m_start;
        T m_end;
        float m_duration;
        Easing m_easing;
        float m_elapsed = 0.0f;
        bool m_running = true;
        T m_value {};
    };

    class FloatTween final : public Tween<float> {
        MORVANE_OBJECT_TYPE(FloatTween)
    public:
        FloatTween(float start, float end, float duration, TweenFunc func);
    };

    class Vector2Tween final : public Tween<platform::Vector2> {
        MORVANE_OBJECT_TYPE(Vector2Tween)
    public:
        Vector2Tween(platform::Vector2 start, platform::Vector2 end, float duration, TweenFunc func);
    };

    class Vector3Tween final : public Tween<platform::Vector3> {
        MORVANE_OBJECT_TYPE(Vector3Tween)
    public:
        Vector3Tween(platform::Vector3 start, platform::Vector3 end, float duration, TweenFunc func);
    };
};

const lang::TypeInfo& TypeOfEnum(TweenExtensions::TweenFunc*);

} // namespace host
