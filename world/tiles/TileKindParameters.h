// The parameter records of the tile kinds: their saved fields with defaults, the fields kept
// only for the editor (labels), their field tables with the editor markers, and the setters
// that only store. The setters and Init steps that change the scene (lights, render settings,
// audio sources, decals) join these classes with the tile kinds that bind them.
// Plain values; main thread.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/GameObject.h"
#include "world/tiles/TileParameters.h"

namespace world {

// Declares the record's type and table and its GetType.
#define MORVANE_TILE_RECORD(Self)                                     \
    static const lang::TypeInfo& StaticType();                       \
    static const worldfiles::FieldTable<Self>& Fields();             \
    const lang::TypeInfo& GetType() const override { return StaticType(); }

// Scene-wide ambient light (one per map).
class TileAmbientLightParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileAmbientLightParameters)
    float Intensity = 0.2f;
    float ColorR = 1.0f;
    float ColorG = 1.0f;
    float ColorB = 1.0f;
};

// A positional looping sound.
class TileAmbientSoundParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileAmbientSoundParameters)
    lang::Ref<platform::GameObject> ambientSoundGO;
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
    std::optional<std::u16string> BackGroundTemplatesName;
};

// A camera point.
class TileCameraParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileCameraParameters)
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
    lang::Ref<platform::Mesh> mesh;
    std::optional<std::u16string> spriteTemplatesName;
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
    lang::Ref<platform::GameObject> particleSystemGO;
    lang::Ref<platform::Transform> particleTransform;
    std::optional<std::u16string> ParticlesTemplatesName;
};

// A warp area to another level.
class TileWarpParameters : public TileParameters {
public:
    MORVANE_TILE_RECORD(TileWarpParameters)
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
