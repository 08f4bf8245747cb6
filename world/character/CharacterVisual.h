// The animation component of a character model: plays its clips by kind or by name through the
// model's animator, never cuts a running death, hurt, attack, sit, grab, sleep or speak clip
// for a movement clip, shows the sword and the bow only while their clips play, and follows
// the animator's current clip every frame. The 29 clip names and the kinds that group them are
// fixed; a kind with several clips picks one with the engine's random generator each time.
// The model's sword or bow may be absent: only the objects that are there are shown or hidden.
// Main thread only.
#pragma once

#include "lang/String.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimationClip.h"
#include "platform/scene/ScriptComponent.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace world {

class CharacterVisual final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(CharacterVisual)
    MORVANE_DECLARED_FIELDS(CharacterVisual, animator, sword, bow, skinnedMeshRenderer, currentanim, currentAnimString)
public:
    enum class CharacterAnim : int32_t {
        BOWSHOOT = 0,
        DEATH = 1,
        GUNSHOOT = 2,
        RUN = 3,
        SPEAK = 4,
        SWORD = 5,
        WAIT = 6,
        WALK = 7,
        SIT = 8,
        GRAB = 9,
        SLEEP = 10,
        HURT = 11,
    };

    CharacterVisual() = default;
    CharacterVisual(const CharacterVisual& other) = default;
    MORVANE_COMPONENT_CLONE(CharacterVisual)

    // The clip table, in its fixed positions; the clips that are never interrupted (all but
    // the run, wait and walk clips); the kinds that are never interrupted.
    static const std::array<std::u16string_view, 29> CharacterAnimBase;
    static const std::array<std::u16string_view, 23> CharacterAnimBaseDoNotOverride;
    static const std::array<CharacterAnim, 8> CharacterAnimDoNotOverride;
    // The table positions of a kind's clips (first, count); "Wait 01" alone for a value that
    // is no kind.
    static std::span<const std::u16string_view> ClipsOf(CharacterAnim anim);

    lang::Ref<platform::Animator> animator;
    lang::Ref<platform::GameObject> sword;
    lang::Ref<platform::GameObject> bow;
    lang::Ref<platform::Component> skinnedMeshRenderer; // set with the model; not used
    CharacterAnim currentanim = CharacterAnim::DEATH;
    lang::Ref<lang::String> currentAnimString = lang::String::FromUtf16(u"");

    // PlayAnim(WAIT, true, 1).
    void Start() override;
    // Follows the animator: the current clip's name and kind, and the sword and bow shown by
    // that name.
    void Update() override;

    // A clip of the kind (SWORD at speed 2), played with PlayAnimString unless the kind is
    // the one already playing.
    void PlayAnim(CharacterAnim anim, bool fromMovements, float speed);
    void PlayAnimString(const lang::Ref<lang::String>& animstring, bool fromMovements, float speed);
    // The animator's speed, only while the current kind is RUN.
    void SetSpeed(float speed);
    // The first clip of the animator's current clips on layer 0, or its name; null when none.
    lang::Ref<platform::AnimationClip> GetCurrentClip() const;
    lang::Ref<lang::String> GetCurrentClipName() const;
    static bool IsADoNotOverWriteAnimation(const lang::Ref<lang::String>& name);
    static bool IsADoNotOverWriteAnimation(CharacterAnim anim);
    // The kind of a clip name by the first of its marks it contains ("Bow Shoot", "Death",
    // "Gun Shoot", "Run", "Speak", "Sword", "Wait", "Walk", "Sit", "Grab", "Sleep", "Hurt");
    // WAIT for null, and WAIT with the error "should be null,animstring=<name>" for a name
    // with none.
    static CharacterAnim GetCurentAnimFromString(const lang::Ref<lang::String>& animstring);
    void SetInInterior(bool /*inInterior*/) {}

    // Reads "animator" (a component), "sword" and "bow" (objects) from a template.
    static void RegisterTemplateReader();

    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    void ShowWeaponsFor(const lang::Ref<lang::String>& name) const;
};

} // namespace world
