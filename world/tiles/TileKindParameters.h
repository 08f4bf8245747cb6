// The parameter records of the tile kinds: their saved fields with defaults, the fields kept
// only for the editor (labels), their field tables with the editor markers, and the scene
// parts a record drives once its tile's bind has handed them over (lights, the glow object,
// the audio source, the decal, the warp cube). A setter (DoSet + field name) stores its value
// and applies it to the scene at once; Init(inEditor) re-applies the saved values through the
// setters; CopyParametersTo copies what the class copies into another record of its class.
//
// Failures: a setter or Init that reaches a scene part the template did not provide (or that
// was destroyed) raises NullReferenceException; the glow object is optional. CopyParametersTo
// raises NullReferenceException for a null other and InvalidCastException for another class,
// before anything of other changes. The sound and effect
// instances a record makes belong to the scene; DestroyInstancesMadeUnder removes those made
// under a place, so that a tile initialised again does not keep the previous record's.
// Main thread only.
#pragma once

#include "lang/List.h"
#include "platform/audio/AudioSource.h"
#include "platform/lights/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "world/tiles/TileParameters.h"
#include "worldfiles/decal/Decal.h"

namespace Morvane3D {
class Door;
}

namespace world {

template <class T>
using RecordList = lang::Ref<lang::List<lang::Ref<T>>>;

// Declares the record's type and table and its GetType.
#define MORVANE_TILE_RECORD(Self)                                     \
    static const lang::TypeInfo& StaticType();                       \
    static const worldfiles::FieldTable<Self>& Fields();             \
    const lang::TypeInfo& GetType() const override { return StaticType(); }

// Scene-wide ambient light (one per map).
class TileAmbientLightParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileAmbientLightParameters)
    // The scene's ambient intensity, then its colour, from the saved values.
    void Init(bool inEditor_) override;
    void CopyParametersTo(TileParameters* other) const override;
    // The scene's ambient intensity.
    void DoSetIntensity(float val);
    // The scene's ambient colour becomes (ColorR, ColorG, ColorB), alpha 1.
    void DoSetColorR(float val);
    void DoSetColorG(float val);
    void DoSetColorB(float val);

    lang::Ref<platform::Light> light; // not used
    float Intensity = 0.2f;
    float ColorR = 1.0f;
    float ColorG = 1.0f;
    float ColorB = 1.0f;
};

// A positional looping sound.
class TileAmbientSoundParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileAmbientSoundParameters)
    // The template named AmbientSoundTemplatesName (none: nothing), hasDynamicBounds, Update.
    // NullReferenceException without a template list.
    void Init(bool inEditor_) override;
    // The source's fall-off and volume; in the editor also the bounds.
    void Update() override;
    // The box of RollOffMaxDistance around the sound instance, in world space.
    void RecalculateDynamicBounds() override;
    // Only sets other's hasDynamicBounds.
    void CopyParametersTo(TileParameters* other) const override;
    // Null: nothing. Else the name is kept, the previous instance destroyed, and a copy of the
    // template under ambientSoundTransform (at its origin) becomes the instance, with its source.
    void SetAmbientSoundTemplates(const lang::Ref<platform::GameObject>& soundTemplate);
    void DoSetVolume(float val);
    void DoSetRollOffMinDistance(float val);
    void DoSetRollOffMaxDistance(float val);
    // Destroys (at the end of the frame) the instances ambient-sound records made under that place.
    static void DestroyInstancesMadeUnder(const lang::Ref<platform::Transform>& place);

    RecordList<platform::GameObject> AmbientSoundTemplates; // the kind's shared list itself
    lang::Ref<platform::GameObject> ambientSoundGO;
    lang::Ref<platform::AudioSource> audioSource;
    lang::Ref<platform::Transform> ambientSoundTransform;
    std::optional<std::u16string> AmbientSoundTemplatesName;
    float Volume = 1.0f;
    float RollOffMinDistance = 1.0f;
    float RollOffMaxDistance = 1.0f;
};

// The map's skybox (one per map).
class TileBackGroundParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileBackGroundParameters)
    void Init(bool inEditor_) override { inEditor = inEditor_; }
    // Applies to other the material of BackGroundTemplates named BackGroundTemplatesName (no
    // match: nothing). An absent list, or an empty slot before the match, NullReferenceException
    // first; then a null other, then another class (InvalidCastException).
    void CopyParametersTo(TileParameters* other) const override;
    // Null or destroyed: nothing; else its name is kept and it becomes the scene's skybox.
    void SetBackGroundTemplates(const lang::Ref<platform::Material>& material);

    std::optional<std::u16string> BackGroundTemplatesName;
    RecordList<platform::Material> BackGroundTemplates; // filled from outside the host
};

// A camera point.
class TileCameraParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileCameraParameters)
    void Init(bool inEditor_) override { inEditor = inEditor_; }
    // The six position and direction values; not Reset, not inEditor.
    void CopyParametersTo(TileParameters* other) const override;
    void DoSetPositionX(float val) { PositionX = val; }
    void DoSetPositionY(float val) { PositionY = val; }
    void DoSetPositionZ(float val) { PositionZ = val; }
    void DoSetDirectionX(float val) { DirectionX = val; }
    void DoSetDirectionY(float val) { DirectionY = val; }
    void DoSetDirectionZ(float val) { DirectionZ = val; }
    // Positions and directions back to their defaults; Reset itself stays as it is.
    void DoSetReset();

    bool Reset = true;
    float PositionX = 1.0f;
    float PositionY = 7.0f;
    float PositionZ = 5.0f;
    float DirectionX = 50.0f;
    float DirectionY = -180.0f;
    float DirectionZ = 0.0f;
};

// A sprite projected onto the geometry below it.
class TileDecalParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileDecalParameters)
    TileDecalParameters() : mesh(lang::MakeRef<platform::Mesh>()) {}
    // Hands the flags, rotation, sizes and sprite to the decal (in the editor it projects
    // again), then the decal shows the record's mesh.
    void Init(bool inEditor_) override;
    // In the editor: the decal projects again, its mesh is kept, the bounds follow.
    void Update() override;
    // dynamicBoundsMaxExtent 10 and the decal renderer's box about the origin.
    void RecalculateDynamicBounds() override;
    void CopyParametersTo(TileParameters* other) const override;
    // Null: nothing. Else its name is kept and the decal gets it with its material of the
    // kind's sprite-material table (KeyNotFoundException without one); then Update.
    void SetspriteTemplates(const lang::Ref<platform::Sprite>& sprite);
    // Direction (90, 0, 0).
    void DoSetVertical();
    // Directions X and Y 0, Z kept.
    void DoSetHorizontal();
    void DoSetDirectionX(float val);
    void DoSetDirectionY(float val);
    void DoSetDirectionZ(float val);
    void DoSetScaleX(float val);
    void DoSetScaleZ(float val);
    void DoSetMaxAngle(float val);

    RecordList<platform::Sprite> spriteTemplates; // a copy of the kind's shared sprites
    lang::Ref<platform::Mesh> mesh;
    std::optional<std::u16string> spriteTemplatesName;
    lang::Ref<worldfiles::Decal> decal;
    bool Vertical = true;
    bool Horizontal = true;
    float DirectionX = 1.0f;
    float DirectionY = 1.0f;
    float DirectionZ = 1.0f;
    std::u16string DirectionZLabel = u"Rotation";
    float ScaleX = 1.0f;
    std::u16string ScaleXLabel = u"Scale";
    float ScaleZ = 1.1f;
    float MaxAngle = 80.0f;
};

// The map's sun (one per map).
class TileDirectionalLightParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileDirectionalLightParameters)
    // The culling mask of the editor layer rule, then every saved value through its setter.
    void Init(bool inEditor_) override;
    void CopyParametersTo(TileParameters* other) const override;
    void DoSetEnabled(bool val);
    // The light's world rotation: Euler angles (DirectionX, DirectionY, 0) degrees.
    void DoSetDirectionX(float val);
    void DoSetDirectionY(float val);
    void DoSetIntensity(float val);
    // The new component with the light's other two, alpha 1.
    void DoSetColorR(float val);
    void DoSetColorG(float val);
    void DoSetColorB(float val);
    void DoSetShadowsStrength(float val);

    lang::Ref<platform::Light> light;
    bool Enabled = true;
    float DirectionX = 1.0f;
    float DirectionY = 1.0f;
    float Intensity = 1.0f;
    float ColorR = 1.0f;
    float ColorG = 1.0f;
    float ColorB = 1.0f;
    float ShadowsStrength = 1.0f;
};

// One door of a door, composite or house tile.
class TileDoorParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileDoorParameters)
    // A new operation of its own that does nothing (Init(bool) is the base one).
    virtual void InitDoor() {}
    void DoSetDoorName(std::u16string val) { DoorName = std::move(val); }
    void DoSetDoorInteriorTo(std::u16string val) { DoorInteriorTo = std::move(val); }
    void DoSetDoorSpawnTo(std::u16string val) { DoorSpawnTo = std::move(val); }

    lang::Ref<Morvane3D::Door> door;
    std::u16string DoorName = u"DoorName";
    std::u16string DoorNameLabel = u"DoorName";
    platform::Vector3 outPosition {};
    std::u16string DoorInteriorTo = u"InteriorToName";
    std::u16string DoorSpawnTo = u"SpawnToName";
};

// A point light with an optional glow sprite.
class TileLightParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileLightParameters)
    // The culling mask of the editor layer rule, then every saved value through its setter.
    void Init(bool inEditor_) override;
    void DoSetEnabled(bool val);
    void DoSetRange(float val);
    void DoSetSpotAngle(float val);
    void DoSetIntensity(float val);
    // The new component, the others (alpha included) kept; the glow takes the colour.
    void DoSetColorR(float val);
    void DoSetColorG(float val);
    void DoSetColorB(float val);
    // The light's world rotation: Euler angles (DirectionX, DirectionY, 0) degrees.
    void DoSetDirectionX(float val);
    void DoSetDirectionY(float val);
    // The glow shown or hidden.
    void DoSetGradient(bool val);
    // The glow's local scale (val, val, val).
    void DoSetGradientRange(float val);
    // The light colour's alpha; the glow takes the colour.
    void DoSetGradientA(float val);

    lang::Ref<platform::Light> light;
    lang::Ref<platform::GameObject> gradientGO;
    bool Enabled = true;
    float Range = 2.0f;
    float SpotAngle = 2.0f;
    float Intensity = 5.0f;
    float ColorR = 1.0f;
    float ColorG = 1.0f;
    float ColorB = 1.0f;
    float DirectionX = 1.0f;
    float DirectionY = 1.0f;
    bool Gradient = false;
    float GradientRange = 2.0f;
    float GradientA = 0.5f;
};

// A spot light: the point light's record without the spot angle and the directions.
class TileSpotLightParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileSpotLightParameters)
    // The point light's Init without the spot angle and the directions.
    void Init(bool inEditor_) override;
    void DoSetEnabled(bool val);
    void DoSetRange(float val);
    void DoSetIntensity(float val);
    void DoSetColorR(float val);
    void DoSetColorG(float val);
    void DoSetColorB(float val);
    void DoSetGradient(bool val);
    void DoSetGradientRange(float val);
    void DoSetGradientA(float val);

    lang::Ref<platform::Light> light;
    lang::Ref<platform::GameObject> gradientGO;
    bool Enabled = true;
    float Range = 2.0f;
    float Intensity = 5.0f;
    float ColorR = 1.0f;
    float ColorG = 1.0f;
    float ColorB = 1.0f;
    bool Gradient = false;
    float GradientRange = 2.0f;
    float GradientA = 0.5f;
};

// A particle effect.
class TileParticlesParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileParticlesParameters)
    // The template named ParticlesTemplatesName (none: nothing); NullReferenceException
    // without a template list.
    void Init(bool inEditor_) override;
    // Null: nothing. Else the name is kept, the previous instance destroyed, and a copy of the
    // template under particleTransform (at its origin) becomes the instance, on the editor
    // layer in the editor and the particles layer in play.
    void DoSetParticlesTemplates(const lang::Ref<platform::GameObject>& particlesTemplate);
    // Destroys (at the end of the frame) the instances particle records made under that place.
    static void DestroyInstancesMadeUnder(const lang::Ref<platform::Transform>& place);

    RecordList<platform::GameObject> ParticlesTemplates; // the kind's shared list itself
    lang::Ref<platform::GameObject> particleSystemGO;
    lang::Ref<platform::Transform> particleTransform;
    std::optional<std::u16string> ParticlesTemplatesName;
};

// A warp area to another level.
class TileWarpParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileWarpParameters)
    // hasDynamicBounds, then the three scales through their setters.
    void Init(bool inEditor_) override;
    // In the editor, the bounds.
    void Update() override;
    // The cube renderer's box about the origin; NullReferenceException without a cube.
    void RecalculateDynamicBounds() override;
    void CopyParametersTo(TileParameters* other) const override;
    // While the cube lives: its local y = ScaleY / 2 and its local scale (ScaleX, ScaleY,
    // ScaleZ); then Update.
    void DoSetScaleX(float val);
    void DoSetScaleY(float val);
    void DoSetScaleZ(float val);
    void DoSetOutPositionX(float val) { OutPositionX = val; }
    void DoSetOutPositionY(float val) { OutPositionY = val; }
    void DoSetOutPositionZ(float val) { OutPositionZ = val; }
    void DoSetOutLevel(std::u16string val) { OutLevel = std::move(val); }
    void DoSetOutDirection(float val) { OutDirection = val; }

    lang::Ref<platform::GameObject> cube;
    float ScaleX = 1.0f;
    std::u16string ScaleXLabel = u"Scale";
    float ScaleY = 1.0f;
    float ScaleZ = 1.1f;
    float OutPositionX = 1.0f;
    float OutPositionY = 1.0f;
    float OutPositionZ = 1.0f;
    std::u16string OutLevel = u"OutLevel";
    float OutDirection = 0.2f;
    std::u16string OutDirectionLabel = u"DirectionZLabel:Up,Down,Left,Right";
};

#undef MORVANE_TILE_RECORD

} // namespace world
