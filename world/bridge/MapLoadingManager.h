// The keeper of the 3D levels: turns the native core's level names into loaded maps
// (SimpleLoadMap), keeps every loaded map cached by its lower-cased normalised name, re-shows
// cached maps, destroys interior maps left unused for more than 180 seconds when another level
// is deactivated, and every frame hands the active map its streaming centre. A switch,
// including a first load, completes inside the call that starts it. Main thread only.
#pragma once

#include "lang/Exception.h"
#include "platform/scene/ScriptComponent.h"
#include "world/loading/SimpleLoadMap.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace world {

// What the level switches of a run did, for the run summary: plain counts the manager keeps
// as it goes, read by the app at the end.
struct LevelSwitchCounters {
    int64_t loaded = 0;       // levels loaded (archive read, map built and started)
    int64_t entered = 0;      // OnLevel3DEnter notices
    int64_t placedAtLoad = 0; // tiles the load-time steps of the last loaded level placed
    std::u16string level;     // the normalised name of the last switch into a level
    // The first failed load: its normalised name and "<kind>: <message>".
    std::u16string failedLevel;
    std::u16string failure;
};

class MapLoadingManager final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(MapLoadingManager)
    MORVANE_DECLARED_FIELDS(MapLoadingManager, loadedScene, currentLevel)
public:
    MapLoadingManager() = default;
    MapLoadingManager(const MapLoadingManager& other) = default;
    MORVANE_COMPONENT_CLONE(MapLoadingManager)

    static lang::Ref<MapLoadingManager> Instance();

    std::u16string loadedScene;
    lang::Ref<Morvane3D::SimpleLoadMap> currentLevel;
    static inline std::map<std::u16string, lang::Ref<Morvane3D::SimpleLoadMap>> levelBridge;
    static inline std::map<std::u16string, float> levelLastTimeBridge;
    // Seconds a deactivated interior level stays cached once another level is deactivated.
    static constexpr float kUnusedLevelSeconds = 180.0f;
    static inline LevelSwitchCounters counters;

    // ".nw" to "-nw", then ".omap" to "-omap".
    static std::u16string Normalise(std::u16string_view level);

    // Names the first failed switch and its failure ("<kind>: <message>") for the summary.
    static void NoteFailedSwitch(const std::u16string& level, const lang::Exception& failure);

    // A switch asked from inside one of its own calls out (a notice, a file read) replaces it:
    // the outer switch stops where it notices, and a load it had begun leaves nothing behind.
    void SetScene(std::u16string_view level, std::u16string_view path);
    void UnloadCurrentScene(std::u16string_view level, std::u16string_view path);
    void SetActiveScene(std::u16string_view level, bool activate, std::u16string_view path);
    // A first load; on failure the loader and all under it are destroyed, nothing is cached,
    // loadedScene goes back to "" (a retry loads) and the loading screen is hidden before the
    // failure goes on to the caller.
    void LoadLevel(std::u16string_view level, std::u16string_view path);
    void UnloadLoadedLevel(const std::u16string& level);
    void CheckUnloadOldLevels();
    void DestroyLevel(const std::u16string& level);
    void FeedSimpleLoadMap();
    // The tree in post-order, every subtree under an animated object left out.
    static void PostOrderTraversal(const lang::Ref<platform::GameObject>& parent, std::vector<lang::Ref<platform::GameObject>>& list);

    void Awake() override;
    void Update() override { FeedSimpleLoadMap(); }
    void OnDestroy() override;

    static void ResetForTests();

private:
    static inline lang::Ref<MapLoadingManager> s_instance;
    // Counts the switches that changed the active level, so that a switch under way can tell
    // that one made inside it replaced it.
    uint64_t m_switches = 0;
};

} // namespace world
