// The animator component of the stand-in, as far as the world's tiles drive it: a behaviour
// with a playback speed that records every advance of its clock (Update(step), in seconds).
// Nothing is animated by the headless stand-in: the advances and the speed are what a test
// reads. Kept open for the state machine, states and clips that later work adds. Main thread
// only.
#pragma once

#include "platform/scene/Behaviour.h"

#include <vector>

namespace platform {

class Animator : public Behaviour {
    MORVANE_OBJECT_TYPE(Animator)
public:
    Animator() = default;
    // A copy takes the settings, not the recorded advances.
    Animator(const Animator& other) : Behaviour(other), m_speed(other.m_speed) {}
    MORVANE_COMPONENT_CLONE(Animator)

    // Multiplies the time every frame advances the animator by; 1 at first.
    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // Advances the animator by `deltaTime` seconds at once (not scaled by speed).
    virtual void Update(float deltaTime);
    // Every Update step since the animator was made, in order.
    const std::vector<float>& Advances() const { return m_advances; }
    // Their sum.
    double AdvancedTime() const { return m_advancedTime; }

    // Reads "enabled" and "speed" from a template.
    static void RegisterTemplateReader();

private:
    float m_speed = 1.0f;
    std::vector<float> m_advances;
    double m_advancedTime = 0.0;
};

} // namespace platform
