/*
 * Runs per-layer state machines in which only a normalised time moves. AddState fills the layers,
 * PlayState picks a layer's state by index, and AdvanceStates moves the times on. AdvanceStates is
 * reached in two ways: Update, which also records the step, and AdvanceAll, which goes through the
 * scene's active objects and records nothing. Both scale the time by the speed before passing it
 * on.
 */
#include "platform/animation/Animator.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/bundles/GameObjectTemplate.h"
#include "platform/scene/BehaviourList.h"
#include "platform/scene/FindObjects.h"

#include <string>

namespace platform {

const lang::TypeInfo& Animator::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Engine", .name = "Animator",
        .baseType = &Behaviour::StaticType() });
    return type;
}

void Animator::Update(float deltaTime)
{
    // The raw step is recorded and summed; only the states see the speed. A step of 0.5 at speed 2
    // records 0.5 and moves the states by 1 second.
    m_advances.push_back(deltaTime);
    m_advancedTime += deltaTime;
    AdvanceStates(deltaTime * m_speed);
}

namespace {

BehaviourList& Animators()
{
    // Made on first use, so the list exists whenever the first animator attaches.
    static BehaviourList animators;
    return animators;
}

} // namespace

void Animator::OnAttached()
{
    Behaviour::OnAttached();
    Animators().Add(*this);
}

void Animator::AdvanceAll(float deltaTime)
{
    if (!Animators().AnyActiveAndEnabled())
        return;
    // Advancing runs no callback, so the walk may advance as it goes.
    ForEachActiveObject([&](const lang::Ref<GameObject>& object) {
        // Calls AdvanceStates directly, so a subclass's override of Update does not run here.
        for (const auto& component : object->Components())
            if (auto* animator = dynamic_cast<Animator*>(component.get()); animator && !component->IsDestroyed() && animator->enabled())
                animator->AdvanceStates(deltaTime * animator->m_speed);
    });
}

void Animator::AdvanceStates(float seconds)
{
    for (auto& layer : m_layers) {
        if (layer.playing < 0)
            continue;
        // The index is valid because PlayState sets it only to a state it found, and states are
        // never removed or reordered.
        const auto& clip = layer.states[static_cast<size_t>(layer.playing)].clip;
        // With a clip of 2 seconds, 0.5 seconds adds 0.25. The time is not wrapped, so 2.25 means
        // two full plays and a quarter. A missing clip counts as length 0.
        const float length = clip ? clip->length() : 0.0f;
        // A clip without length is over at once.
        layer.normalizedTime = length > 0.0f ? layer.normalizedTime + seconds / length : 1.0f;
    }
}

void Animator::AddState(std::u16string stateName, lang::Ref<AnimationClip> clip, int32_t layer)
{
    if (layer < 0)
        layer = 0;
    if (m_layers.size() <= static_cast<size_t>(layer))
        m_layers.resize(static_cast<size_t>(layer) + 1);
    auto& states = m_layers[static_cast<size_t>(layer)].states;
    // Replacing the clip in place keeps the state's index, so a layer playing this state goes on
    // at the same normalised time with the new clip's length.
    for (auto& s : states)
        if (s.name == stateName) {
            s.clip = std::move(clip);
            return;
        }
    states.push_back({ std::move(stateName), std::move(clip) });
}

bool Animator::HasState(int32_t layer, std::u16string_view stateName) const
{
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size())
        return false;
    for (const auto& s : m_layers[static_cast<size_t>(layer)].states)
        if (s.name == stateName)
            return true;
    return false;
}

void Animator::PlayState(std::u16string_view stateName, int32_t layer, const float* normalizedTime)
{
    int32_t at = layer;
    // Any negative layer means a search from layer 0 up; at stays -1 when no layer has the state.
    if (at < 0) {
        at = -1;
        for (int32_t i = 0; i < layerCount(); ++i)
            if (HasState(i, stateName)) {
                at = i;
                break;
            }
    }
    if (at < 0 || !HasState(at, stateName)) {
        Debug::LogWarning(u"Animator.Play: State could not be found: " + std::u16string(stateName));
        return;
    }
    Layer& l = m_layers[static_cast<size_t>(at)];
    // This search needs no bound, since HasState has just confirmed that the name is on this
    // layer.
    int32_t index = 0;
    while (l.states[static_cast<size_t>(index)].name != stateName)
        ++index;
    // A given time applies even to the state already playing. Without one, only a change of state
    // resets the time to 0.
    if (normalizedTime)
        l.normalizedTime = *normalizedTime;
    else if (l.playing != index)
        l.normalizedTime = 0.0f;
    l.playing = index;
    // Records the layer found, not the one asked for: a search that ends on layer 1 for Run gives
    // "1:Run".
    m_plays.push_back(lang::text::WidenAscii(std::to_string(at)) + u":" + std::u16string(stateName));
}

Animator::StateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layer) const
{
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size())
        return {};
    const Layer& l = m_layers[static_cast<size_t>(layer)];
    if (l.playing < 0)
        return {};
    const State& s = l.states[static_cast<size_t>(l.playing)];
    return { s.name, l.normalizedTime, s.clip ? s.clip->length() : 0.0f };
}

std::vector<Animator::ClipInfo> Animator::GetCurrentAnimatorClipInfo(int32_t layer) const
{
    if (layer < 0 || static_cast<size_t>(layer) >= m_layers.size())
        return {};
    const Layer& l = m_layers[static_cast<size_t>(layer)];
    if (l.playing < 0 || !l.states[static_cast<size_t>(l.playing)].clip)
        return {};
    return { ClipInfo { l.states[static_cast<size_t>(l.playing)].clip, 1.0f } };
}

void Animator::RegisterTemplateReader()
{
    TemplateReaders::Register<Animator>([](Animator& animator, const TemplateFields& f) {
        animator.SetEnabled(f.GetBool("enabled", true));
        animator.SetSpeed(f.GetFloat("speed", animator.speed()));
        // The states of layer 0 with their clips: clip names default to the state names and
        // lengths to one second.
        const auto states = f.GetStrings("states");
        const auto clips = f.GetStrings("stateClips");
        const auto lengths = f.GetFloats("stateLengths");
        // The shorter lists fall back per entry: states Idle and Run with one clip name A and one
        // length 2 give Idle clip A of 2 seconds, and Run a clip named Run of 1 second.
        for (size_t i = 0; i < states.size(); ++i)
            animator.AddState(states[i],
                lang::MakeRef<AnimationClip>(i < clips.size() ? clips[i] : states[i], i < lengths.size() ? lengths[i] : 1.0f));
    });
}

} // namespace platform
