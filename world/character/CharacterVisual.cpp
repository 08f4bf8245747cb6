/*
 * Plays a character's clips through its animator and keeps the record of what is playing. PlayAnim
 * turns a kind into a clip name and hands it to PlayAnimString, which decides whether the running
 * clip may be replaced. Update then reads the clip back from the animator and derives the name,
 * the kind and the shown weapon from it, so currentanim follows the animator and not the request.
 * The clip tables and the kind tables describe the same names and have to be changed together.
 */
#include "world/character/CharacterVisual.h"

#include "lang/Cast.h"
#include "platform/bundles/GameObjectTemplate.h"
#include "platform/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/ReferenceMap.h"

#include <algorithm>

namespace world {

namespace {

using Anim = CharacterVisual::CharacterAnim;

// A run of neighbouring positions in CharacterAnimBase: { DEATH, 1, 7 } covers positions 1 to 7,
// "Death 01" to "Death 07". Each row starts where the one before ends, and the last ends at 24 + 5
// = 29, the table's size, so inserting a clip shifts every later row.
struct KindClips {
    Anim anim;
    int32_t first;
    int32_t count;
};

// Each kind's clips in the table, in kind order.
constexpr KindClips kKindClips[] = {
    { Anim::BOWSHOOT, 0, 1 },
    { Anim::DEATH, 1, 7 },
    { Anim::GUNSHOOT, 8, 3 },
    { Anim::RUN, 11, 2 },
    { Anim::SPEAK, 13, 1 },
    { Anim::SWORD, 14, 1 },
    { Anim::WAIT, 15, 3 },
    { Anim::WALK, 18, 1 },
    { Anim::SIT, 19, 3 },
    { Anim::GRAB, 22, 1 },
    { Anim::SLEEP, 23, 1 },
    { Anim::HURT, 24, 5 },
};
constexpr int32_t kFallbackClip = 15; // "Wait 01"

// The marks that name a kind, in the order they are tested.
struct KindMark {
    std::u16string_view mark;
    Anim anim;
};
// No name in the clip table contains two of these marks, so the order matters just for names from
// elsewhere: one holding both "Run" and "Wait" counts as RUN.
constexpr KindMark kKindMarks[] = {
    { u"Bow Shoot", Anim::BOWSHOOT },
    { u"Death", Anim::DEATH },
    { u"Gun Shoot", Anim::GUNSHOOT },
    { u"Run", Anim::RUN },
    { u"Speak", Anim::SPEAK },
    { u"Sword", Anim::SWORD },
    { u"Wait", Anim::WAIT },
    { u"Walk", Anim::WALK },
    { u"Sit", Anim::SIT },
    { u"Grab", Anim::GRAB },
    { u"Sleep", Anim::SLEEP },
    { u"Hurt", Anim::HURT },
};

constexpr std::u16string_view kSword = u"Sword";
constexpr std::u16string_view kBow = u"Bow Shoot";

// The whole name must match, and a null name matches nothing, which hides both weapons in
// ShowWeaponsFor.
bool Is(const lang::Ref<lang::String>& name, std::u16string_view text) { return name && name->Units() == text; }

} // namespace

const std::array<std::u16string_view, 29> CharacterVisual::CharacterAnimBase = {
    u"Bow Shoot",
    u"Death 01", u"Death 02", u"Death 03", u"Death 04", u"Death 05", u"Death 06", u"Death 07",
    u"Gun Shoot 01", u"Gun Shoot 02", u"Gun Shoot 03",
    u"Run 01", u"Run 02",
    u"Speak",
    u"Sword",
    u"Wait 01", u"Wait 02", u"Wait 03",
    u"Walk",
    u"Sit 01", u"Sit 02", u"Sit 03",
    u"Grab",
    u"Sleep",
    u"Hurt 01", u"Hurt 02", u"Hurt 03", u"Hurt 04", u"Hurt 05",
};

const std::array<std::u16string_view, 23> CharacterVisual::CharacterAnimBaseDoNotOverride = {
    u"Bow Shoot",
    u"Death 01", u"Death 02", u"Death 03", u"Death 04", u"Death 05", u"Death 06", u"Death 07",
    u"Gun Shoot 01", u"Gun Shoot 02", u"Gun Shoot 03",
    u"Speak",
    u"Sword",
    u"Sit 01", u"Sit 02", u"Sit 03",
    u"Grab",
    u"Sleep",
    u"Hurt 01", u"Hurt 02", u"Hurt 03", u"Hurt 04", u"Hurt 05",
};

const std::array<CharacterVisual::CharacterAnim, 8> CharacterVisual::CharacterAnimDoNotOverride = {
    Anim::BOWSHOOT, Anim::DEATH, Anim::GUNSHOOT, Anim::SWORD, Anim::SIT, Anim::GRAB, Anim::SLEEP, Anim::HURT,
};

const lang::TypeInfo& CharacterVisual::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "CharacterVisual",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

std::span<const std::u16string_view> CharacterVisual::ClipsOf(CharacterAnim anim)
{
    for (const auto& k : kKindClips)
        if (k.anim == anim)
            return { CharacterAnimBase.data() + k.first, static_cast<size_t>(k.count) };
    return { CharacterAnimBase.data() + kFallbackClip, 1 };
}

// currentanim starts as DEATH, so WAIT differs from it and gets past the check in PlayAnim.
void CharacterVisual::Start() { PlayAnim(CharacterAnim::WAIT, true, 1.0f); }

void CharacterVisual::Update()
{
    // The name is read once, so that the kind and the weapons agree with it. With no current clip
    // it is null, which gives WAIT and hides both weapons. This is also where currentanim changes
    // after a PlayAnim, so until the next Update a second request for the same new kind is passed
    // on again.
    currentAnimString = GetCurrentClipName();
    currentanim = GetCurentAnimFromString(currentAnimString);
    ShowWeaponsFor(currentAnimString);
}

void CharacterVisual::PlayAnim(CharacterAnim anim, bool fromMovements, float speed)
{
    const auto clips = ClipsOf(anim);
    // The index must stay inside the span, 0 to 6 for the seven death clips. A kind with one clip
    // leaves the generator alone; the others draw even when the check below then plays nothing.
    const int32_t pick = clips.size() > 1 ? platform::Random::Range(0, static_cast<int32_t>(clips.size())) : 0;
    if (anim == CharacterAnim::SWORD)
        speed = 2.0f;
    if (anim != currentanim)
        PlayAnimString(lang::String::FromUtf16(std::u16string(clips[static_cast<size_t>(pick)])), fromMovements, speed);
}

void CharacterVisual::PlayAnimString(const lang::Ref<lang::String>& animstring, bool fromMovements, float speed)
{
    ShowWeaponsFor(animstring);
    platform::Animator& anim = lang::deref(animator);
    const bool keepsRunning = IsADoNotOverWriteAnimation(animstring);
    // All conditions must hold for a refusal. While "Hurt 02" is at 0.4 of its length, a "Walk"
    // from movement is dropped, but "Death 01" goes through because it is protected itself. So
    // does any clip asked for with fromMovements false, or once the time has reached 1.
    if (fromMovements && anim.GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f && IsADoNotOverWriteAnimation(GetCurrentClipName())
        && !keepsRunning)
        return;
    const std::u16string& name = lang::deref(animstring).Units();
    // Protected clips get an explicit start time of 0, so a second hit plays its clip from the
    // beginning. Movement clips leave the start to the animator.
    if (keepsRunning)
        anim.Play(name, -1, 0.0f);
    else
        anim.Play(name);
    anim.SetSpeed(speed);
    // Holds the requested name until the next Update replaces it with that of the animator's clip.
    currentAnimString = animstring;
}

void CharacterVisual::SetSpeed(float speed)
{
    // Other kinds keep the speed PlayAnimString gave them, such as the 2 of a sword stroke, when
    // the running speed changes.
    if (currentanim == CharacterAnim::RUN)
        lang::deref(animator).SetSpeed(speed);
}

lang::Ref<platform::AnimationClip> CharacterVisual::GetCurrentClip() const
{
    const auto clips = lang::deref(animator).GetCurrentAnimatorClipInfo(0);
    return clips.empty() ? nullptr : clips.front().clip;
}

lang::Ref<lang::String> CharacterVisual::GetCurrentClipName() const
{
    auto clip = GetCurrentClip();
    return clip ? lang::String::FromUtf16(clip->GetName()) : nullptr;
}

bool CharacterVisual::IsADoNotOverWriteAnimation(const lang::Ref<lang::String>& name)
{
    // Compares whole names, unlike GetCurentAnimFromString: a clip called "Death 08" would be of
    // kind DEATH but not protected until it is added to the list.
    return name
        && std::find(CharacterAnimBaseDoNotOverride.begin(), CharacterAnimBaseDoNotOverride.end(), std::u16string_view(name->Units()))
        != CharacterAnimBaseDoNotOverride.end();
}

bool CharacterVisual::IsADoNotOverWriteAnimation(CharacterAnim anim)
{
    return std::find(CharacterAnimDoNotOverride.begin(), CharacterAnimDoNotOverride.end(), anim) != CharacterAnimDoNotOverride.end();
}

CharacterVisual::CharacterAnim CharacterVisual::GetCurentAnimFromString(const lang::Ref<lang::String>& animstring)
{
    if (!animstring)
        return CharacterAnim::WAIT;
    const std::u16string& name = animstring->Units();
    for (const auto& k : kKindMarks)
        if (name.find(k.mark) != std::u16string::npos)
            return k.anim;
    platform::Debug::LogError(u"should be null,animstring=" + name);
    return CharacterAnim::WAIT;
}

void CharacterVisual::ShowWeaponsFor(const lang::Ref<lang::String>& name) const
{
    if (sword)
        sword->SetActive(Is(name, kSword));
    if (bow)
        bow->SetActive(Is(name, kBow));
}

void CharacterVisual::RegisterTemplateReader()
{
    platform::TemplateReaders::Register<CharacterVisual>([](CharacterVisual& c, const platform::TemplateFields& f) {
        // A missing "enabled" means true; a missing reference key leaves the reference as it was.
        c.SetEnabled(f.GetBool("enabled", true));
        if (f.Has("animator"))
            c.animator = f.GetComponent<platform::Animator>("animator");
        if (f.Has("sword"))
            c.sword = f.GetObject("sword");
        if (f.Has("bow"))
            c.bow = f.GetObject("bow");
    });
}

void CharacterVisual::RemapReferences(const platform::ReferenceMap& map)
{
    // The weapons are mapped with the animator, since ShowWeaponsFor switches whichever objects
    // these references name.
    map.MapInPlace(animator);
    map.MapInPlace(sword);
    map.MapInPlace(bow);
    map.MapInPlace(skinnedMeshRenderer);
}

} // namespace world
