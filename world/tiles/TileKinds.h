// The 17 tile kinds: each sets its kind (TileType) in TypeInit, makes, reads and writes its
// parameter object by its own rule, and binds that object to its scene parts (lights, glow,
// sound and effect places, decal, warp cube, spawn, doors, house). The composite and house kinds
// keep four lists of sub-parameter objects, saved as one composite record. Each kind's record
// class is reachable under the kind's name (TileLight::TileLightParameters and so on); both
// light kinds use the record key "TileLightParameters".
//
// The binds, the house see-through and the shared resource lists of the kinds are defined in
// TileKindBinds.cpp. Main thread only.
#pragma once

#include "platform/math/Color.h"
#include "platform/render/MeshCollider.h"
#include "platform/render/Sprite.h"
#include "platform/routines/RoutineHandle.h"
#include "world/tiles/Tile.h"
#include "world/tiles/TileKindParameters.h"
#include "worldfiles/decal/Decal.h"

#include <optional>
#include <utility>

namespace platform {
class Light;
}

namespace Morvane3D {
class Spawn;
class Door;
class House;
}

namespace Morvane3D::Tiles {

template <class T>
using RefList = lang::Ref<lang::List<lang::Ref<T>>>;

// Declares the three operations every kind overrides.
#define MORVANE_TILE_KIND(Self)                                          \
    MORVANE_OBJECT_TYPE(Self)                                            \
public:                                                                  \
    Self() = default;                                                    \
    Self(const Self&) = default;                                         \
    MORVANE_COMPONENT_CLONE(Self)                                        \
    void TypeInit(bool inEditor_) override;                              \
    void ReadParameters(const worldfiles::JsonNode& json) override;      \
    worldfiles::JsonNode WriteParameters() override;

class TileSpawn : public Tile {
    MORVANE_TILE_KIND(TileSpawn)
    MORVANE_DECLARED_FIELDS(TileSpawn, spawn)
    lang::Ref<Spawn> spawn;

    void BindTilesParameters();
    // InvalidCastException when the parameter object is of another class; null without one.
    lang::Ref<TileNameParameters> GetSpawnParameters() const;
    void RemapReferences(const platform::ReferenceMap& map) override;
};

class TileDoor : public Tile {
    MORVANE_TILE_KIND(TileDoor)
    void BindTilesParameters();
    lang::Ref<world::TileDoorParameters> GetDoorParameters() const;

protected:
    const char* MissingTemplateReference() const override;
};

class TileLight : public Tile {
    MORVANE_TILE_KIND(TileLight)
    MORVANE_DECLARED_FIELDS(TileLight, light, gradientGO)
    using TileLightParameters = world::TileLightParameters;

    lang::Ref<platform::Light> light;
    lang::Ref<platform::GameObject> gradientGO;

    void BindTileLightParameters();
    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    const char* MissingTemplateReference() const override;
};

// Derives from Tile directly, not from TileLight; its kind is TILELIGHT too.
class TileSpotLight : public Tile {
    MORVANE_TILE_KIND(TileSpotLight)
    MORVANE_DECLARED_FIELDS(TileSpotLight, light, gradientGO)
    using TileLightParameters = world::TileSpotLightParameters;

    lang::Ref<platform::Light> light;
    lang::Ref<platform::GameObject> gradientGO;

    void BindTileLightParameters();
    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    const char* MissingTemplateReference() const override;
};

class TileParticles : public Tile {
    MORVANE_TILE_KIND(TileParticles)
    MORVANE_DECLARED_FIELDS(TileParticles, particleTransform)
    using TileParticlesParameters = world::TileParticlesParameters;

    lang::Ref<platform::Transform> particleTransform;
    // The effect templates of the levels bundle, loaded by the first bind, kept for the run.
    static inline RefList<platform::GameObject> particlesTemplates;
    static inline bool particlesTemplatesLoaded = false;

    void BindTileParticlesParameters();
    void RemapReferences(const platform::ReferenceMap& map) override;
};

class TileComposite : public Tile {
    MORVANE_TILE_KIND(TileComposite)
    MORVANE_DECLARED_FIELDS(TileComposite, tilesNameParameters, tileLightsParameters, tileParticlesParameters, tileDoorsParameters, lights, doors,
        particleTransform, ParticlesTemplates)
    // The sub-parameter lists, saved as the composite record in this order.
    RefList<TileNameParameters> tilesNameParameters;
    RefList<world::TileLightParameters> tileLightsParameters;
    RefList<world::TileParticlesParameters> tileParticlesParameters;
    RefList<world::TileDoorParameters> tileDoorsParameters;
    // Set in the template.
    RefList<platform::Light> lights;
    RefList<Door> doors;
    RefList<platform::Transform> particleTransform;
    RefList<platform::GameObject> ParticlesTemplates;

    std::vector<lang::Ref<TileParameters>> GetAllTilesParameters() override;
    void BindTilesParameters() {}
    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    // The composite's own steps of TypeInit and ReadParameters, which the house runs too.
    // TypeInit starts the four lists again from what the template brought (copies of the
    // records), so a pooled tile re-used for another record keeps none of the earlier one's.
    void CompositeTypeInit(bool inEditor_);
    void CompositeReadParameters(const worldfiles::JsonNode& json);
    worldfiles::JsonNode CompositeWriteParameters() const;

private:
    // The four lists as the template brought them (none stays none), kept at the first TypeInit.
    struct TemplateLists {
        RefList<TileNameParameters> names;
        RefList<world::TileLightParameters> lights;
        RefList<world::TileParticlesParameters> particles;
        RefList<world::TileDoorParameters> doors;
    };
    std::optional<TemplateLists> templateLists;
};

class TileHouse : public TileComposite {
    MORVANE_OBJECT_TYPE(TileHouse)
    MORVANE_DECLARED_FIELDS(TileHouse, house, transparencyCollider, finalAlpha, fadeTransparencyDuration, originMaterials, transpMaterials, ZWriteMat,
        inTransparency, m_fade)
public:
    using TileDoorParameters = world::TileDoorParameters;

    // finalAlpha 0.5 and a fade of 0.2 seconds, the see-through defaults of the graphics
    // parameters; every other field null or false.
    TileHouse();
    TileHouse(const TileHouse&) = default;
    MORVANE_COMPONENT_CLONE(TileHouse)
    void TypeInit(bool inEditor_) override;
    void ReadParameters(const worldfiles::JsonNode& json) override;
    worldfiles::JsonNode WriteParameters() override;

    lang::Ref<House> house;
    lang::Ref<platform::MeshCollider> transparencyCollider;
    float finalAlpha = 0.5f;

private:
    float fadeTransparencyDuration = 0.2f;

public:
    RefList<platform::Material> originMaterials;
    RefList<platform::Material> transpMaterials;

private:
    lang::Ref<platform::Material> ZWriteMat;

public:
    bool inTransparency = false;

    void BindTilesParameters();
    // The first name entry: NullReferenceException without a list, ArgumentOutOfRangeException
    // when it is empty.
    lang::Ref<TileNameParameters> GetHouseNameParameters() const;
    void AddTransparencyCollider();
    void ActivateTransparencyCollider(bool activate);
    void ToTransparentMats();
    void BackToNormalMaterials();
    void OnColorUpdated(platform::Color colour);

    float FadeTransparencyDuration() const { return fadeTransparencyDuration; }
    void SetFadeTransparencyDuration(float seconds) { fadeTransparencyDuration = seconds; }
    const lang::Ref<platform::Material>& ZWriteMaterial() const { return ZWriteMat; }
    void RemapReferences(const platform::ReferenceMap& map) override;

private:
    // The running colour fade of ActivateTransparencyCollider, stopped by a new call.
    platform::RoutineHandle m_fade;
};

class TileTestSpawn : public Tile {
    MORVANE_TILE_KIND(TileTestSpawn)
};

class TileDirectionalLight : public Tile {
    MORVANE_TILE_KIND(TileDirectionalLight)
    MORVANE_DECLARED_FIELDS(TileDirectionalLight, light)
    using TileDirectionalLightParameters = world::TileDirectionalLightParameters;

    lang::Ref<platform::Light> light;

    void BindTileLightParameters();
    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    const char* MissingTemplateReference() const override;
};

class TileAmbientLight : public Tile {
    MORVANE_TILE_KIND(TileAmbientLight)
    using TileAmbientLightParameters = world::TileAmbientLightParameters;

    void BindTileLightParameters() {}
};

class TileCamera : public Tile {
    MORVANE_TILE_KIND(TileCamera)
    using TileCameraParameters = world::TileCameraParameters;

    void BindTileLightParameters() {}
    lang::Ref<world::TileCameraParameters> GetTileCameraParameters() const;
};

class TileBackGround : public Tile {
    MORVANE_TILE_KIND(TileBackGround)
    using TileBackGroundParameters = world::TileBackGroundParameters;

    // Filled only from outside the host (the native core), kept for the run.
    static inline RefList<platform::Material> BackGroundTemplates;
    static inline bool skyboxesTemplatesLoaded = false;

    void BindTileBackGroundParameters() {}
    lang::Ref<world::TileBackGroundParameters> GetBackGroundParameters() const;
};

class TileFlower : public Tile {
    MORVANE_TILE_KIND(TileFlower)
    MORVANE_DECLARED_FIELDS(TileFlower, flower)
    lang::Ref<platform::GameObject> flower;
    void RemapReferences(const platform::ReferenceMap& map) override;
};

class TileTree : public Tile {
    MORVANE_TILE_KIND(TileTree)
    MORVANE_DECLARED_FIELDS(TileTree, bole, leaves)
    lang::Ref<platform::GameObject> bole;
    lang::Ref<platform::GameObject> leaves;
    void RemapReferences(const platform::ReferenceMap& map) override;
};

class TileDecal : public Tile {
    MORVANE_TILE_KIND(TileDecal)
    MORVANE_DECLARED_FIELDS(TileDecal, decal, dummyMeshRenderer)
    using TileDecalParameters = world::TileDecalParameters;
    // Sprite to material, in insertion order (sprites of one texture share a material).
    using SpriteMaterials = std::vector<std::pair<lang::Ref<platform::Sprite>, lang::Ref<platform::Material>>>;

    lang::Ref<worldfiles::Decal> decal;
    lang::Ref<platform::MeshRenderer> dummyMeshRenderer;
    // The decal sprites of the levels bundle and their materials, loaded by the first bind.
    static inline bool spritesLoaded = false;
    static inline RefList<platform::Sprite> sprites;
    static inline lang::Ref<SpriteMaterials> spriteMaterials;

    void BindTileDecalParameters();
    void RemapReferences(const platform::ReferenceMap& map) override;

protected:
    const char* MissingTemplateReference() const override;
};

class TileWarp : public Tile {
    MORVANE_TILE_KIND(TileWarp)
    MORVANE_DECLARED_FIELDS(TileWarp, cube)
    using TileWarpParameters = world::TileWarpParameters;

    lang::Ref<platform::GameObject> cube;

    void BindTileWarpParameters();
    void RemapReferences(const platform::ReferenceMap& map) override;
};

class TileAmbientSound : public Tile {
    MORVANE_TILE_KIND(TileAmbientSound)
    MORVANE_DECLARED_FIELDS(TileAmbientSound, ambientSoundTransform)
    using TileAmbientSoundParameters = world::TileAmbientSoundParameters;

    lang::Ref<platform::Transform> ambientSoundTransform;
    // The sound templates of the levels bundle, loaded by the first bind, kept for the run.
    static inline RefList<platform::GameObject> ambientSoundTemplates;
    static inline bool ambientSoundTemplatesLoaded = false;

    void BindTileAmbientSoundParameters();
    void RemapReferences(const platform::ReferenceMap& map) override;
};

#undef MORVANE_TILE_KIND

// Registers the tile classes as component types and their template readers (idempotent).
void RegisterTileClasses();

} // namespace Morvane3D::Tiles
