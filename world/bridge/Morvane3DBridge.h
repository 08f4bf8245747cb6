// The native core's door into the 3D world. UMorvane3DBridge is the static side the binding
// entries call: 3D mode, the base 3D objects, the level switch, the avatars of remote players
// and NPCs. Morvane3DBridge is the 3D root's component: it finds the three roots, drives the
// local player and its change report every frame and calls the native Update3D.
// LoadBase3DAssets makes the base objects from TemplateManager's templates; PersistAcrossScenes
// keeps its object across scene loads; CreateTempLevels writes a grid of empty levels.
// Main thread only.
#pragma once

#include "baselib/bundles/ResourcesSystem.h"
#include "platform/scene/ScriptComponent.h"
#include "world/players/ServerPlayer3D.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace world {

class UPlayer3D;

// The bridge's calls into the native core over a run, for the run summary.
struct BridgeCounters {
    int64_t update3DCalls = 0; // Update3D
    int64_t playerReports = 0; // SendPlayerCurModified
};

class Morvane3DBridge final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(Morvane3DBridge)
    MORVANE_DECLARED_FIELDS(Morvane3DBridge, displayDebugInfosInEditor, levelTransforms, scenes, NPC3Ds, ServerPlayer3Ds, firstUpdateSent, curmodified)
public:
    enum class PlayerProperties3D : int32_t { TRANSFORM = 0, ANIMATION = 1, PLAYERPROPERTYCOUNT = 2 };

    Morvane3DBridge() = default;
    Morvane3DBridge(const Morvane3DBridge& other) = default;
    MORVANE_COMPONENT_CLONE(Morvane3DBridge)

    static lang::Ref<Morvane3DBridge> Instance();
    static inline std::vector<std::u16string> maps { u"si" };
    static inline BridgeCounters counters;

    bool displayDebugInfosInEditor = false;
    std::map<std::u16string, lang::Ref<platform::Transform>> levelTransforms;
    lang::Ref<platform::GameObject> scenes, NPC3Ds, ServerPlayer3Ds;
    bool firstUpdateSent = false;
    std::array<bool, 2> curmodified {};

    // Always none; the grid form "base_i_j-nw" switches as "base". A switch (active) to a
    // name that reduces to nothing ("_3_4-nw") raises ArgumentException before anything changes.
    lang::Ref<platform::GameObject> SetLevelActive(std::u16string_view scenename, bool active, std::u16string_view path);
    // The name with both trailing grid numbers cut when it is of the grid form, else unchanged.
    static std::u16string ReduceGridName(std::u16string_view scenename);
    void LoadLevelTransforms();
    void SendPlayerCurModified(int32_t playerProperty);
    void CheckUpdataTransformPlayer();
    void UpdatePlayerProperties();

    void Awake() override;
    // The local player's step and report while 3D mode is on (skipped with one warning when
    // there is no local player), then Update3D.
    void Update() override;

    static void ResetForTests();

private:
    static inline lang::Ref<Morvane3DBridge> s_instance;
    static inline bool s_warnedNoPlayer = false;
};

class TemplateManager final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(TemplateManager)
    MORVANE_DECLARED_FIELDS(TemplateManager, TPlayer, TServerPlayer3D, TNPC3D, MapLoader, TPlayerCamera, Morvane3D, eventSystem)
public:
    TemplateManager() = default;
    TemplateManager(const TemplateManager& other) = default;
    MORVANE_COMPONENT_CLONE(TemplateManager)

    static lang::Ref<TemplateManager> Instance();

    lang::Ref<platform::GameObject> TPlayer, TServerPlayer3D, TNPC3D, MapLoader, TPlayerCamera, Morvane3D, eventSystem;

    void Awake() override;
    static void ResetForTests() { s_instance = nullptr; }

private:
    static inline lang::Ref<TemplateManager> s_instance;
};

class LoadBase3DAssets final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(LoadBase3DAssets)
    MORVANE_DECLARED_FIELDS(LoadBase3DAssets, preloadAtStart, threeDAssetsLoaded, loading, base3dassetsLoad)
public:
    LoadBase3DAssets() = default;
    LoadBase3DAssets(const LoadBase3DAssets& other)
        : ScriptComponent(other), preloadAtStart(other.preloadAtStart)
    {
    }
    MORVANE_COMPONENT_CLONE(LoadBase3DAssets)

    static lang::Ref<LoadBase3DAssets> Instance();

    bool preloadAtStart = false;
    bool threeDAssetsLoaded = false;
    bool loading = false;
    std::shared_ptr<baselib::ResourcesSystem::LoadAssetBundle> base3dassetsLoad;

    // Once: the ZIP code page 0 and a new "en-US" culture made current, then the base static
    // bundle read from the streaming assets and loaded synchronously; its completion makes the
    // base objects.
    void LoadBase3DAssetsNow();
    // The 3D root, the event system, "TPlayer" and "TPlayerCamera" under the 3D root (each
    // only when there is none yet), the canvases given the player camera, then the native
    // base3DAssetsLoadedFromHost.
    void OnBase3dAssetsAssetsLoaded(const lang::Ref<platform::AssetBundle>& bundle);
    void OnLevelContentAssetsLoaded(const lang::Ref<platform::AssetBundle>& bundle);

    void Awake() override;
    void Start() override;
    static void ResetForTests() { s_instance = nullptr; }

private:
    static inline lang::Ref<LoadBase3DAssets> s_instance;
};

class PersistAcrossScenes final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(PersistAcrossScenes)
public:
    PersistAcrossScenes() = default;
    PersistAcrossScenes(const PersistAcrossScenes& other) = default;
    MORVANE_COMPONENT_CLONE(PersistAcrossScenes)
    void Start() override;
};

class CreateTempLevels final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(CreateTempLevels)
    MORVANE_DECLARED_FIELDS(CreateTempLevels, folder)
public:
    CreateTempLevels() = default;
    CreateTempLevels(const CreateTempLevels& other) = default;
    MORVANE_COMPONENT_CLONE(CreateTempLevels)

    // The development folder; nothing is written while it is empty.
    std::u16string folder;
    // Reads folder/"emptylevel.nw" and writes base_i_j.nw for i, j in 0..9 for every grid base.
    void Start() override;
};

class UMorvane3DBridge {
public:
    static inline bool mode3D = false;
    static inline std::vector<lang::Ref<UServerPlayer3D>> serverPlayers;

    // The base objects and 3D drawing, with the notice base3DAssetsLoadedFromHost on every
    // call; a further call makes only the base objects that are missing.
    static void Load3DAssets();
    static void SetMode3D(bool threed);
    static void SetLevelActive(std::u16string_view scenename, bool active, std::u16string_view path);
    static void LoadScene(std::u16string_view /*assetBundleSceneName*/, std::u16string_view /*assetBundleName*/, bool /*sync*/) {}
    static void SetPlayer3DSpeed(float val);
    static void SetPlayerOrientationDegree(float val) { T3DParams::SetPlayerOrientationDegree(val); }
    static lang::Ref<UServerPlayer3D> CreateAUServerPlayer3D(std::u16string name);
    static void DestroyAUServerPlayer3D(const lang::Ref<UServerPlayer3D>& serverPlayer3D);
    static lang::Ref<UServerNPC3D> CreateAUServerNPC3D(std::u16string name);
    static void DestroyAUServerNPC3D(const lang::Ref<UServerNPC3D>& serverNPC3d);
    static void Start3drendering();
    // Every bound object under the root reported to the native core (each handle once,
    // collected first), then the root destroyed at once.
    static void DestroySceneObjectAndBindings(const lang::Ref<platform::GameObject>& root);
    static void DestroySceneObjectAndBindings(int32_t handle);
    // Only the 2D camera's ("MainCamera") audio listener goes.
    static void RemoveMainCameraAudioListener();

    static void ResetForTests();
};

// The seven stand-in templates (outside every scene) and a scene object "Morvane3DHost"
// carrying TemplateManager (holding them) and LoadBase3DAssets. Shared by the app and tests.
lang::Ref<platform::GameObject> CreateMorvane3DHostObject();

} // namespace world
