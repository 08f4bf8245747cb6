// The animator component of the stand-in: a behaviour with a playback speed that records
// every explicit advance of its clock (Update(step), in seconds), and a state machine of
// named states per layer, each playing one clip. A layer plays one state at a time, from
// none at first; its normalised time (time over the clip's length, growing past 1 as the
// clip repeats) advances by game time x speed every frame while the animator is enabled and
// its object active (the engine's animation phase, after the updates), and by step x speed
// on Update(step). Nothing is sampled: the states, times and speed are what a test reads.
// Main thread only.
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/scene/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Animator : public Behaviour {
    MORVANE_OBJECT_TYPE(Animator)
    MORVANE_DECLARED_FIELDS(Animator, m_speed, m_layers)
public:
    Animator() = default;
    // A copy takes the settings, not the recorded advances.
    Animator(const Animator& other) : Behaviour(other), m_speed(other.m_speed), m_layers(other.m_layers) {}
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

    // The playing state of a layer (none: empty name, time 0, length 0).
    struct StateInfo {
        std::u16string name;
        float normalizedTime = 0.0f;
        float length = 0.0f;
        bool IsName(std::u16string_view stateName) const { return !name.empty() && name == stateName; }
    };
    struct ClipInfo {
        lang::Ref<AnimationClip> clip;
        float weight = 1.0f;
    };

    // Adds a state playing `clip` to a layer (layers up to `layer` are made as needed). A
    // state of the same name on that layer is replaced.
    void AddState(std::u16string stateName, lang::Ref<AnimationClip> clip, int32_t layer = 0);
    int32_t layerCount() const { return static_cast<int32_t>(m_layers.size()); }
    bool HasState(int32_t layer, std::u16string_view stateName) const;
    // Plays the state on the first layer that has it; the state already playing there goes on
    // where it is, another starts from its beginning.
    void Play(std::u16string_view stateName) { PlayState(stateName, -1, nullptr); }
    // Plays the state on `layer` (-1: the first layer that has it) from `normalizedTime`.
    void Play(std::u16string_view stateName, int32_t layer, float normalizedTime) { PlayState(stateName, layer, &normalizedTime); }
    StateInfo GetCurrentAnimatorStateInfo(int32_t layer) const;
    // The clips the layer plays now: the playing state's clip, or none.
    std::vector<ClipInfo> GetCurrentAnimatorClipInfo(int32_t layer) const;
    // Every Play that found its state, as "layer:name", in order.
    const std::vector<std::u16string>& Plays() const { return m_plays; }

    // The engine's animation phase: advances every enabled animator of an active object by
    // game time x its speed, in hierarchy order. The animators list themselves as they are
    // attached, so that a frame without one enabled on an active object walks no scene.
    static void AdvanceAll(float deltaTime);

    // Reads "enabled", "speed" and the states of layer 0 from a template: "states" (names),
    // "stateClips" (their clips' names, the state names when absent) and "stateLengths" (the
    // clips' lengths in seconds, 1 when absent).
    static void RegisterTemplateReader();

protected:
    // Subclasses that override it call it too.
    void OnAttached() override;

private:
    struct State {
        std::u16string name;
        lang::Ref<AnimationClip> clip;
    };
    struct Layer {
        std::vector<State> states;
        int32_t playing = -1; // index into states
        float normalizedTime = 0.0f;
    };
    void PlayState(std::u16string_view stateName, int32_t layer, const float* normalizedTime);
    // Moves every layer's playing state on by `seconds` of clip time.
    void AdvanceStates(float seconds);

    float m_speed = 1.0f;
    std::vector<Layer> m_layers;
    std::vector<std::u16string> m_plays;
    std::vector<float> m_advances;
    double m_advancedTime = 0.0;
};

} // namespace platform
