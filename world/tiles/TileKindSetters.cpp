// The scene side of the kind records: setters, Init, Update, the dynamic bounds and the copies.
#include "world/tiles/TileKindParameters.h"

#include "lang/Cast.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Instantiate.h"
#include "world/tiles/TileKinds.h"
#include "worldfiles/PhysicParameters.h"

#include <algorithm>

namespace world {

using platform::Color;
using platform::Vector3;

namespace {

// The scene part a setter reaches: a null or destroyed one is a null-reference failure.
template <class T>
T& Live(const lang::Ref<T>& part)
{
    // IsAlive is used in place of a plain null test because a reference can still be set after the
    // engine has destroyed its object.
    if (!platform::IsAlive(part))
        lang::Throw<lang::NullReferenceException>();
    return *part;
}

// The record CopyParametersTo copies into: null is a null-reference failure, another class an
// invalid cast, both before anything changes.
template <class R>
R& SameClass(TileParameters* other)
{
    // The pointer form of dynamic_cast yields null on a mismatch, so the failure can be raised as
    // the cast exception callers expect and not as std::bad_cast.
    auto* typed = dynamic_cast<R*>(&lang::deref(other));
    if (!typed)
        lang::Throw<lang::InvalidCastException>();
    return *typed;
}

// The first entry whose name equals `name` (no name matches nothing). An absent list, or an
// empty slot met before the match, is a null-reference failure.
template <class T>
lang::Ref<T> FirstNamed(const RecordList<T>& list, const std::optional<std::u16string>& name)
{
    // The liveness test comes before the name test for each slot reached. In a list of A, an empty
    // slot and B, asking for A returns it, while asking for B, for an unknown name or with no name
    // raises at the empty slot.
    for (const auto& item : lang::deref(list).Items()) {
        if (!platform::IsAlive(item))
            lang::Throw<lang::NullReferenceException>();
        if (name && item->GetName() == *name)
            return item;
    }
    // Null means no match. The setters that receive it return at once, so the record keeps its
    // earlier choice.
    return nullptr;
}

// In the editor a light reaches the editor layer alone; in play every layer but that one.
int32_t EditorLayerRule(bool inEditor)
{
    // editorLayerMask is used as a layer number, not as a mask, and must lie in 0 to 31 for the
    // shift. If it were 3, the editor mask would be 8 and the play mask the other 31 bits.
    const int32_t editorBit = 1 << worldfiles::PhysicParameters::editorLayerMask;
    return inEditor ? editorBit : ~editorBit;
}

// Sound and effect instances the records made, so that a tile initialised again can remove
// those of its previous record (that record is gone by the time the new one is bound).
using MadeList = std::vector<lang::WeakRef<platform::GameObject>>;

// One list serves every sound record, and effects have their own, so clearing the sounds under a
// place leaves its effects alone. The references are weak, so being listed does not keep an
// instance alive.
MadeList& MadeSounds()
{
    static MadeList made;
    return made;
}

MadeList& MadeEffects()
{
    static MadeList made;
    return made;
}

void Remember(MadeList& made, const lang::Ref<platform::GameObject>& instance)
{
    // Entries whose instance has gone are dropped on each addition, so the list does not grow with
    // every template change.
    std::erase_if(made, [](const lang::WeakRef<platform::GameObject>& w) { return !platform::IsAlive(w.lock()); });
    made.push_back(instance);
}

void DestroyMadeUnder(MadeList& made, const lang::Ref<platform::Transform>& place)
{
    // Without a live place nothing is removed. This also keeps a null place from matching
    // instances that have no parent.
    if (!platform::IsAlive(place))
        return;
    // The predicate does the destroying as well as the choosing: true drops the entry, either
    // because the instance is already gone or because it has just been destroyed here.
    std::erase_if(made, [&](const lang::WeakRef<platform::GameObject>& w) {
        auto instance = w.lock();
        if (!platform::IsAlive(instance))
            return true;
        // Only direct children count. An instance moved elsewhere, or sitting deeper below the
        // place, stays alive and listed.
        if (instance->transform()->parent() != place)
            return false;
        platform::EngineObject::Destroy(instance);
        return true;
    });
}

// The choosing step of the sound and effect records: the previous instance destroyed, a copy
// of the template under `place` at its origin.
lang::Ref<platform::GameObject> MakeInstance(lang::Ref<platform::GameObject>& previous, const lang::Ref<platform::GameObject>& chosen,
    const lang::Ref<platform::Transform>& place, MadeList& made)
{
    // Destruction takes effect at the end of the frame, so the old and the new instance can exist
    // together until then.
    if (platform::IsAlive(previous))
        platform::EngineObject::Destroy(previous);
    // With a null or destroyed place the copy is made without a parent, and DestroyMadeUnder
    // cannot find it later, since it needs a live parent to compare with.
    auto instance = platform::Instantiate(chosen, platform::IsAlive(place) ? place : nullptr);
    instance->transform()->SetLocalPosition(Vector3 {});
    Remember(made, instance);
    // previous is a reference to the record's own field (ambientSoundGO or particleSystemGO), so
    // this line hands the new instance to the record; the return value is a convenience for the
    // caller.
    previous = instance;
    return instance;
}

// A box about the origin with the half-sizes of the object's own rendered box.
VellBounds LocalBoundsOf(const lang::Ref<platform::GameObject>& object)
{
    if (!platform::IsAlive(object))
        lang::Throw<lang::NullReferenceException>();
    return Morvane3D::Tiles::Tile::CalculateLocalBounds(object, false);
}

} // namespace

// --- ambient light ------------------------------------------------------------------------

void TileAmbientLightParameters::Init(bool inEditor_)
{
    // The fields are already loaded at this point, so the first colour setter writes the final
    // colour and the next two repeat it.
    inEditor = inEditor_;
    DoSetIntensity(Intensity);
    DoSetColorR(ColorR);
    DoSetColorG(ColorG);
    DoSetColorB(ColorB);
}

void TileAmbientLightParameters::DoSetIntensity(float val)
{
    Intensity = val;
    // This is scene-wide state with no tile part behind it: if two such records are applied, the
    // later one wins.
    platform::RenderSettings::ambientIntensity = val;
}

void TileAmbientLightParameters::DoSetColorR(float val)
{
    ColorR = val;
    platform::RenderSettings::ambientLight = Color { ColorR, ColorG, ColorB, 1.0f };
}

void TileAmbientLightParameters::DoSetColorG(float val)
{
    ColorG = val;
    platform::RenderSettings::ambientLight = Color { ColorR, ColorG, ColorB, 1.0f };
}

void TileAmbientLightParameters::DoSetColorB(float val)
{
    ColorB = val;
    platform::RenderSettings::ambientLight = Color { ColorR, ColorG, ColorB, 1.0f };
}

void TileAmbientLightParameters::CopyParametersTo(TileParameters* other) const
{
    // The target's colour passes through mixtures, since its setters use its own three fields.
    // Copying (0.5, 0.2, 0.1) over (1, 1, 1) gives (0.5, 1, 1), then (0.5, 0.2, 1), then the full
    // colour. The scene changes at once too.
    auto& to = SameClass<TileAmbientLightParameters>(other);
    to.DoSetIntensity(Intensity);
    to.DoSetColorR(ColorR);
    to.DoSetColorG(ColorG);
    to.DoSetColorB(ColorB);
}

// --- ambient sound ------------------------------------------------------------------------

void TileAmbientSoundParameters::Init(bool inEditor_)
{
    // inEditor goes first because Update reads it, and the template is chosen before Update so
    // that the settings reach the new instance's source. If no template matches, Update works with
    // whatever source the record already had.
    inEditor = inEditor_;
    SetAmbientSoundTemplates(FirstNamed(AmbientSoundTemplates, AmbientSoundTemplatesName));
    hasDynamicBounds = true;
    Update();
}

void TileAmbientSoundParameters::SetAmbientSoundTemplates(const lang::Ref<platform::GameObject>& soundTemplate)
{
    if (!platform::IsAlive(soundTemplate))
        return;
    AmbientSoundTemplatesName = soundTemplate->GetName();
    auto instance = MakeInstance(ambientSoundGO, soundTemplate, ambientSoundTransform, MadeSounds());
    // The template may lack an audio source; Update tests for that and skips the sound settings.
    // Init calls Update right after this, which puts the record's volume and distances on the new
    // source.
    audioSource = instance->GetComponent<platform::AudioSource>();
}

void TileAmbientSoundParameters::Update()
{
    if (platform::IsAlive(audioSource)) {
        audioSource->SetRolloffMode(platform::AudioRolloffMode::Logarithmic);
        audioSource->SetMinDistance(RollOffMinDistance);
        audioSource->SetMaxDistance(RollOffMaxDistance);
        audioSource->SetVolume(Volume);
    }
    // In play dynamicBounds keeps the value it already had.
    if (inEditor)
        RecalculateDynamicBounds();
}

void TileAmbientSoundParameters::RecalculateDynamicBounds()
{
    if (!platform::IsAlive(ambientSoundGO))
        return;
    // The box is given by its two corners. A sound at (10, 0, 5) with RollOffMaxDistance 3 gets
    // (7, -3, 2) to (13, 3, 8).
    const Vector3 p = ambientSoundGO->transform()->position();
    const float r = RollOffMaxDistance;
    dynamicBounds = VellBounds(Vector3 { p.x - r, p.y - r, p.z - r }, Vector3 { p.x + r, p.y + r, p.z + r });
}

void TileAmbientSoundParameters::CopyParametersTo(TileParameters* other) const { lang::deref(other).hasDynamicBounds = true; }

void TileAmbientSoundParameters::DoSetVolume(float val)
{
    Volume = val;
    Update();
}

void TileAmbientSoundParameters::DoSetRollOffMinDistance(float val)
{
    RollOffMinDistance = val;
    Update();
}

void TileAmbientSoundParameters::DoSetRollOffMaxDistance(float val)
{
    // This distance is also the half-size of the bounds, so in the editor the Update below resizes
    // the box as well as the fall-off.
    RollOffMaxDistance = val;
    Update();
}

void TileAmbientSoundParameters::DestroyInstancesMadeUnder(const lang::Ref<platform::Transform>& place) { DestroyMadeUnder(MadeSounds(), place); }

// --- background ---------------------------------------------------------------------------

void TileBackGroundParameters::SetBackGroundTemplates(const lang::Ref<platform::Material>& material)
{
    if (!platform::IsAlive(material))
        return;
    BackGroundTemplatesName = material->GetName();
    platform::RenderSettings::skybox = material;
}

void TileBackGroundParameters::CopyParametersTo(TileParameters* other) const
{
    // The material is looked up in this record's list, not in the target's, and before the target
    // is checked. With no match the target gets null, and its name and the scene's skybox stay.
    auto chosen = FirstNamed(BackGroundTemplates, BackGroundTemplatesName);
    SameClass<TileBackGroundParameters>(other).SetBackGroundTemplates(chosen);
}

// --- camera -------------------------------------------------------------------------------

void TileCameraParameters::CopyParametersTo(TileParameters* other) const
{
    // Plain assignments are enough here because the camera setters only store their value.
    auto& to = SameClass<TileCameraParameters>(other);
    to.PositionX = PositionX;
    to.PositionY = PositionY;
    to.PositionZ = PositionZ;
    to.DirectionX = DirectionX;
    to.DirectionY = DirectionY;
    to.DirectionZ = DirectionZ;
}

// --- decal --------------------------------------------------------------------------------

void TileDecalParameters::Init(bool inEditor_)
{
    // Must be set first, as every setter below ends in Update, which tests it. In the editor the
    // decal is projected seven times here, eight when a sprite is found; in play none of these
    // calls projects.
    inEditor = inEditor_;
    hasDynamicBounds = true;
    Live(decal).SetInEditor(inEditor);
    DoSetDirectionX(DirectionX);
    DoSetDirectionY(DirectionY);
    DoSetDirectionZ(DirectionZ);
    // No liveness test is needed here, because DoSetDirectionZ has just passed through one.
    decal->scaleX = ScaleX;
    Update();
    Live(decal).scaleZ = ScaleZ;
    Update();
    Live(decal).maxAngle = MaxAngle;
    Update();
    SetspriteTemplates(FirstNamed(spriteTemplates, spriteTemplatesName));
    Update();
    // In play the saved projection as it is; in the editor the one Update has just made.
    Live(decal).SetMesh(mesh);
}

void TileDecalParameters::Update()
{
    // Returning here in play protects the saved mesh from being replaced by a new projection.
    if (!inEditor)
        return;
    // The projection comes before the measuring, so that the bounds describe the new mesh.
    mesh = Live(decal).ForceUpdate();
    RecalculateDynamicBounds();
}

void TileDecalParameters::RecalculateDynamicBounds()
{
    dynamicBoundsMaxExtent = 10;
    dynamicBounds = LocalBoundsOf(Live(decal).gameObject());
}

void TileDecalParameters::SetspriteTemplates(const lang::Ref<platform::Sprite>& sprite)
{
    if (!platform::IsAlive(sprite))
        return;
    // Name and sprite are stored before the material lookup. If that raises, the decal holds the
    // new sprite with its earlier material.
    spriteTemplatesName = sprite->GetName();
    auto& target = Live(decal);
    target.sprite = sprite;
    const auto& table = lang::deref(Morvane3D::Tiles::TileDecal::spriteMaterials);
    // The table is keyed by the sprite itself, so another sprite of the same name does not match.
    auto entry = std::find_if(table.begin(), table.end(), [&](const auto& e) { return e.first == sprite; });
    if (entry == table.end())
        lang::Throw<lang::KeyNotFoundException>();
    target.material = entry->second;
    Update();
}

namespace {
// The angles are set as a full triple, so a setter that changes one of them has to pass the other
// two from the record.
void TurnDecal(worldfiles::Decal& decal, float x, float y, float z) { decal.transform()->SetEulerAngles(Vector3 { x, y, z }); }
} // namespace

void TileDecalParameters::DoSetVertical()
{
    // Writing the three fields directly turns and projects the decal once, where going through the
    // three direction setters would do so three times.
    DirectionX = 90.0f;
    DirectionY = 0.0f;
    DirectionZ = 0.0f;
    TurnDecal(Live(decal), DirectionX, DirectionY, DirectionZ);
    Update();
}

void TileDecalParameters::DoSetHorizontal()
{
    // Z survives: (90, 30, 45) becomes (0, 0, 45), while DoSetVertical would make it (90, 0, 0).
    DirectionX = 0.0f;
    DirectionY = 0.0f;
    TurnDecal(Live(decal), DirectionX, DirectionY, DirectionZ);
    Update();
}

void TileDecalParameters::DoSetDirectionX(float val)
{
    // The value is stored before Live tests the decal, so with no decal the call raises but the
    // record keeps the new angle. The decal's other setters work in the same order.
    DirectionX = val;
    TurnDecal(Live(decal), DirectionX, DirectionY, DirectionZ);
    Update();
}

void TileDecalParameters::DoSetDirectionY(float val)
{
    DirectionY = val;
    TurnDecal(Live(decal), DirectionX, DirectionY, DirectionZ);
    Update();
}

void TileDecalParameters::DoSetDirectionZ(float val)
{
    DirectionZ = val;
    TurnDecal(Live(decal), DirectionX, DirectionY, DirectionZ);
    Update();
}

void TileDecalParameters::DoSetScaleX(float val)
{
    ScaleX = val;
    // In play this changes the decal's number but not its mesh, since Update projects only in the
    // editor.
    Live(decal).scaleX = val;
    Update();
}

void TileDecalParameters::DoSetScaleZ(float val)
{
    ScaleZ = val;
    Live(decal).scaleZ = val;
    Update();
}

void TileDecalParameters::DoSetMaxAngle(float val)
{
    MaxAngle = val;
    Live(decal).maxAngle = val;
    Update();
}

void TileDecalParameters::CopyParametersTo(TileParameters* other) const
{
    auto& to = SameClass<TileDecalParameters>(other);
    // Comes after the class check, so a record of another class is refused before the base copy
    // can change it.
    TileParameters::CopyParametersTo(other);
    to.DoSetDirectionX(DirectionX);
    to.DoSetDirectionY(DirectionY);
    to.DoSetDirectionZ(DirectionZ);
    to.ScaleX = ScaleX;
    Live(to.decal).scaleX = ScaleX;
    // Update follows the target's inEditor, not this record's, so a target in play keeps its mesh.
    to.Update();
    to.ScaleZ = ScaleZ;
    Live(to.decal).scaleZ = ScaleZ;
    to.Update();
    to.MaxAngle = MaxAngle;
    Live(to.decal).maxAngle = MaxAngle;
    to.Update();
    // The name comes from this record but the sprite from the target's own list; if that list has
    // no such name, the target keeps its sprite.
    to.SetspriteTemplates(FirstNamed(to.spriteTemplates, spriteTemplatesName));
    to.hasDynamicBounds = true;
}

// --- directional light --------------------------------------------------------------------

void TileDirectionalLightParameters::Init(bool inEditor_)
{
    inEditor = inEditor_;
    // Reads inEditor, so it has to follow the assignment above. It also raises for a missing light
    // before any setter runs.
    Live(light).SetCullingMask(EditorLayerRule(inEditor));
    DoSetEnabled(Enabled);
    DoSetIntensity(Intensity);
    DoSetColorR(ColorR);
    DoSetColorG(ColorG);
    DoSetColorB(ColorB);
    DoSetDirectionX(DirectionX);
    DoSetDirectionY(DirectionY);
    DoSetShadowsStrength(ShadowsStrength);
}

void TileDirectionalLightParameters::DoSetEnabled(bool val)
{
    Enabled = val;
    Live(light).SetEnabled(val);
}

void TileDirectionalLightParameters::DoSetDirectionX(float val)
{
    DirectionX = val;
    // Both angles are written each time because the call replaces the whole rotation; the third is
    // fixed at 0.
    Live(light).transform()->SetEulerAngles(Vector3 { DirectionX, DirectionY, 0.0f });
}

void TileDirectionalLightParameters::DoSetDirectionY(float val)
{
    DirectionY = val;
    Live(light).transform()->SetEulerAngles(Vector3 { DirectionX, DirectionY, 0.0f });
}

void TileDirectionalLightParameters::DoSetIntensity(float val)
{
    Intensity = val;
    Live(light).SetIntensity(val);
}

void TileDirectionalLightParameters::DoSetColorR(float val)
{
    ColorR = val;
    // Starts from the light's present colour, not from the record's fields, so the light matches
    // the record only after all three colour setters have run. Init and CopyParametersTo therefore
    // call them together.
    Color c = Live(light).color();
    light->SetColor(Color { val, c.g, c.b, 1.0f });
}

void TileDirectionalLightParameters::DoSetColorG(float val)
{
    ColorG = val;
    Color c = Live(light).color();
    light->SetColor(Color { c.r, val, c.b, 1.0f });
}

void TileDirectionalLightParameters::DoSetColorB(float val)
{
    ColorB = val;
    Color c = Live(light).color();
    light->SetColor(Color { c.r, c.g, val, 1.0f });
}

void TileDirectionalLightParameters::DoSetShadowsStrength(float val)
{
    ShadowsStrength = val;
    Live(light).SetShadowStrength(val);
}

void TileDirectionalLightParameters::CopyParametersTo(TileParameters* other) const
{
    // The setters run on the target and so change its light; this record's light is not touched.
    auto& to = SameClass<TileDirectionalLightParameters>(other);
    to.DoSetEnabled(Enabled);
    to.DoSetIntensity(Intensity);
    to.DoSetColorR(ColorR);
    to.DoSetColorG(ColorG);
    to.DoSetColorB(ColorB);
    to.DoSetDirectionX(DirectionX);
    to.DoSetDirectionY(DirectionY);
    to.DoSetShadowsStrength(ShadowsStrength);
}

// --- point and spot lights ----------------------------------------------------------------

namespace {

// The glow's material takes the light's colour, when there is a glow.
void TintGlow(const lang::Ref<platform::GameObject>& glow, Color colour)
{
    if (!platform::IsAlive(glow))
        return;
    // The glow may be absent, but one that exists must have a live mesh renderer and material, or
    // Live raises.
    auto material = Live(glow->GetComponent<platform::MeshRenderer>()).material();
    Live(material).SetColor(colour);
}

// The light setters both light records share.
template <class R>
struct LightSetters {
    // A template, because the two light records share these fields by name and not through a
    // common base. Component 0 is red, 1 green, and any other value blue.
    static void Colour(R& r, int component, float val)
    {
        Color c = Live(r.light).color();
        (component == 0 ? c.r : component == 1 ? c.g : c.b) = val;
        r.light->SetColor(c);
        TintGlow(r.gradientGO, c);
    }
    static void Gradient(R& r, bool val)
    {
        // Without a glow the call changes nothing in the scene, and the flag stored by the caller
        // is the whole effect.
        if (platform::IsAlive(r.gradientGO))
            r.gradientGO->SetActive(val);
    }
    static void GradientRange(R& r, float val)
    {
        if (platform::IsAlive(r.gradientGO))
            r.gradientGO->transform()->SetLocalScale(Vector3 { val, val, val });
    }
    static void GradientA(R& r, float val)
    {
        Color c = Live(r.light).color();
        // Red, green and blue stay as they are, just as Colour leaves alpha alone, so the setters
        // can run in any order.
        c.a = val;
        r.light->SetColor(c);
        TintGlow(r.gradientGO, c);
    }
};

} // namespace

void TileLightParameters::Init(bool inEditor_)
{
    inEditor = inEditor_;
    Live(light).SetCullingMask(EditorLayerRule(inEditor));
    DoSetEnabled(Enabled);
    DoSetGradient(Gradient);
    DoSetGradientRange(GradientRange);
    // The alpha set here outlasts the colour setters below. With GradientA 0.5, the light and its
    // glow end at (ColorR, ColorG, ColorB, 0.5).
    DoSetGradientA(GradientA);
    DoSetRange(Range);
    DoSetIntensity(Intensity);
    DoSetColorR(ColorR);
    DoSetColorG(ColorG);
    DoSetColorB(ColorB);
    DoSetDirectionX(DirectionX);
    DoSetDirectionY(DirectionY);
    DoSetSpotAngle(SpotAngle);
}

void TileLightParameters::DoSetEnabled(bool val)
{
    Enabled = val;
    Live(light).SetEnabled(val);
}

void TileLightParameters::DoSetRange(float val)
{
    Range = val;
    Live(light).SetRange(val);
}

void TileLightParameters::DoSetSpotAngle(float val)
{
    SpotAngle = val;
    Live(light).SetSpotAngle(val);
}

void TileLightParameters::DoSetIntensity(float val)
{
    Intensity = val;
    Live(light).SetIntensity(val);
}

void TileLightParameters::DoSetColorR(float val)
{
    ColorR = val;
    // The number selects the component and must agree with the field stored above: 0, 1 and 2 for
    // red, green and blue.
    LightSetters<TileLightParameters>::Colour(*this, 0, val);
}

void TileLightParameters::DoSetColorG(float val)
{
    ColorG = val;
    LightSetters<TileLightParameters>::Colour(*this, 1, val);
}

void TileLightParameters::DoSetColorB(float val)
{
    ColorB = val;
    LightSetters<TileLightParameters>::Colour(*this, 2, val);
}

void TileLightParameters::DoSetDirectionX(float val)
{
    DirectionX = val;
    Live(light).transform()->SetEulerAngles(Vector3 { DirectionX, DirectionY, 0.0f });
}

void TileLightParameters::DoSetDirectionY(float val)
{
    DirectionY = val;
    Live(light).transform()->SetEulerAngles(Vector3 { DirectionX, DirectionY, 0.0f });
}

void TileLightParameters::DoSetGradient(bool val)
{
    Gradient = val;
    LightSetters<TileLightParameters>::Gradient(*this, val);
}

void TileLightParameters::DoSetGradientRange(float val)
{
    GradientRange = val;
    LightSetters<TileLightParameters>::GradientRange(*this, val);
}

void TileLightParameters::DoSetGradientA(float val)
{
    GradientA = val;
    LightSetters<TileLightParameters>::GradientA(*this, val);
}

void TileSpotLightParameters::Init(bool inEditor_)
{
    inEditor = inEditor_;
    // Kept in step with the point light's Init by hand; a step added there for a field both
    // records have is needed here too.
    Live(light).SetCullingMask(EditorLayerRule(inEditor));
    DoSetEnabled(Enabled);
    DoSetGradient(Gradient);
    DoSetGradientRange(GradientRange);
    DoSetGradientA(GradientA);
    DoSetRange(Range);
    DoSetIntensity(Intensity);
    DoSetColorR(ColorR);
    DoSetColorG(ColorG);
    DoSetColorB(ColorB);
}

void TileSpotLightParameters::DoSetEnabled(bool val)
{
    Enabled = val;
    Live(light).SetEnabled(val);
}

void TileSpotLightParameters::DoSetRange(float val)
{
    Range = val;
    Live(light).SetRange(val);
}

void TileSpotLightParameters::DoSetIntensity(float val)
{
    Intensity = val;
    Live(light).SetIntensity(val);
}

void TileSpotLightParameters::DoSetColorR(float val)
{
    ColorR = val;
    LightSetters<TileSpotLightParameters>::Colour(*this, 0, val);
}

void TileSpotLightParameters::DoSetColorG(float val)
{
    ColorG = val;
    LightSetters<TileSpotLightParameters>::Colour(*this, 1, val);
}

void TileSpotLightParameters::DoSetColorB(float val)
{
    ColorB = val;
    LightSetters<TileSpotLightParameters>::Colour(*this, 2, val);
}

void TileSpotLightParameters::DoSetGradient(bool val)
{
    Gradient = val;
    LightSetters<TileSpotLightParameters>::Gradient(*this, val);
}

void TileSpotLightParameters::DoSetGradientRange(float val)
{
    GradientRange = val;
    LightSetters<TileSpotLightParameters>::GradientRange(*this, val);
}

void TileSpotLightParameters::DoSetGradientA(float val)
{
    GradientA = val;
    LightSetters<TileSpotLightParameters>::GradientA(*this, val);
}

// --- particles ----------------------------------------------------------------------------

void TileParticlesParameters::Init(bool inEditor_)
{
    // DoSetParticlesTemplates picks the layer from inEditor, so this must come first.
    inEditor = inEditor_;
    DoSetParticlesTemplates(FirstNamed(ParticlesTemplates, ParticlesTemplatesName));
}

void TileParticlesParameters::DoSetParticlesTemplates(const lang::Ref<platform::GameObject>& particlesTemplate)
{
    // With no match in the list Init passes null, so an earlier effect keeps running and its name
    // is kept.
    if (!platform::IsAlive(particlesTemplate))
        return;
    ParticlesTemplatesName = particlesTemplate->GetName();
    auto instance = MakeInstance(particleSystemGO, particlesTemplate, particleTransform, MadeEffects());
    // The layer is set after copying and on the children as well, so that no part of the effect
    // stays on the layer its template had.
    worldfiles::PhysicParameters::SetLayerRecursively(instance,
        inEditor ? worldfiles::PhysicParameters::editorLayerMask : worldfiles::PhysicParameters::particlesLayerMask);
}

void TileParticlesParameters::DestroyInstancesMadeUnder(const lang::Ref<platform::Transform>& place) { DestroyMadeUnder(MadeEffects(), place); }

// --- warp ---------------------------------------------------------------------------------

void TileWarpParameters::Init(bool inEditor_)
{
    // Must precede the scale setters, whose Update reads it. With no cube they only store their
    // values in play, but in the editor the first of them raises when it measures the bounds.
    inEditor = inEditor_;
    hasDynamicBounds = true;
    DoSetScaleX(ScaleX);
    DoSetScaleY(ScaleY);
    DoSetScaleZ(ScaleZ);
}

void TileWarpParameters::Update()
{
    if (inEditor)
        RecalculateDynamicBounds();
}

void TileWarpParameters::RecalculateDynamicBounds() { dynamicBounds = LocalBoundsOf(cube); }

namespace {
// The cube stands on the ground: its centre at half its height.
void ShapeCube(const lang::Ref<platform::GameObject>& cube, float x, float y, float z)
{
    if (!platform::IsAlive(cube))
        return;
    auto t = cube->transform();
    // Only y is replaced, so the cube keeps its x and z. Scales of 2, 3 and 1.1 put it at local y
    // 1.5.
    Vector3 at = t->localPosition();
    at.y = y / 2.0f;
    t->SetLocalPosition(at);
    t->SetLocalScale(Vector3 { x, y, z });
}
} // namespace

void TileWarpParameters::DoSetScaleX(float val)
{
    ScaleX = val;
    // The cube is shaped from all three stored scales, so the first setter in Init already gives
    // it its final form.
    ShapeCube(cube, ScaleX, ScaleY, ScaleZ);
    Update();
}

void TileWarpParameters::DoSetScaleY(float val)
{
    ScaleY = val;
    // The height is the one scale that also moves the cube: going from 1 to 4 lifts its centre
    // from 0.5 to 2.
    ShapeCube(cube, ScaleX, ScaleY, ScaleZ);
    Update();
}

void TileWarpParameters::DoSetScaleZ(float val)
{
    ScaleZ = val;
    ShapeCube(cube, ScaleX, ScaleY, ScaleZ);
    Update();
}

void TileWarpParameters::CopyParametersTo(TileParameters* other) const
{
    auto& to = SameClass<TileWarpParameters>(other);
    // These go through the setters so that the target's cube is reshaped; the exit values below
    // drive no scene part and are simply assigned.
    to.DoSetScaleX(ScaleX);
    to.DoSetScaleY(ScaleY);
    to.DoSetScaleZ(ScaleZ);
    to.OutPositionX = OutPositionX;
    to.OutPositionY = OutPositionY;
    to.OutPositionZ = OutPositionZ;
    to.OutLevel = OutLevel;
    to.OutDirection = OutDirection;
    to.hasDynamicBounds = true;
}

} // namespace world
