// The loader of one played level (a component on the map-loader object). It makes the map's
// asset bundle current, reads the level archive into the in-memory file table, has the map
// built by a BuildTilesToMap added to its object, sets the streaming window (maps whose name
// contains "omap" are exteriors: 5 on every side through the five-value setter; others are
// interiors: 10 through the one-value setter) and starts the streaming loop; later it hides,
// re-shows and disposes the map. What all maps share lives in its statics: the streaming
// centre and the level camera. In stand-alone mode (loadAtStartAndUsePlayerPositionObject)
// it loads when it starts and moves `player` to the map centre, then to the last spawn tile,
// and follows it. Main thread only.
#pragma once

#include "baselib/bundles/ResourcesSystem.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class AssetBundle;
}
namespace world {
class BuildTilesToMap;
}

namespace Morvane3D {

class CityMapObjectAbstract;

class SimpleLoadMap : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(SimpleLoadMap)
    MORVANE_DECLARED_FIELDS(SimpleLoadMap, loadAtStartAndUsePlayerPositionObject, mapName, buildTilesToMap, numberOfTilesToLoadNextToCurrent,
        numberOfTilesToLoadNextToCurrentEffects, bytes, bytes2, loadFromBytes, bytesAlreadyLoaded, player, cityMapObject)
public:
    static inline lang::Ref<SimpleLoadMap> Instance;
    static inline platform::Vector3 playerPosition {};
    static inline lang::Ref<platform::Camera> cam;
    // The desktop build's bundle folder below the streaming-assets folder (file mode).
    static inline std::u16string desktopBundleFolder = u"MapBundles/StandaloneLinux64/";

    SimpleLoadMap() = default;
    // A copy for Instantiate (the map-loader template): the settings, never a loaded map.
    SimpleLoadMap(const SimpleLoadMap& other)
        : ScriptComponent(other), loadAtStartAndUsePlayerPositionObject(other.loadAtStartAndUsePlayerPositionObject), mapName(other.mapName),
          numberOfTilesToLoadNextToCurrent(other.numberOfTilesToLoadNextToCurrent),
          numberOfTilesToLoadNextToCurrentEffects(other.numberOfTilesToLoadNextToCurrentEffects), loadFromBytes(other.loadFromBytes),
          player(other.player)
    {
    }
    MORVANE_COMPONENT_CLONE(SimpleLoadMap)

    bool loadAtStartAndUsePlayerPositionObject = false;
    std::u16string mapName;
    lang::Ref<world::BuildTilesToMap> buildTilesToMap;
    int32_t numberOfTilesToLoadNextToCurrent = 0;
    int32_t numberOfTilesToLoadNextToCurrentEffects = 0;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> bytes2;
    bool loadFromBytes = false;
    bool bytesAlreadyLoaded = false;
    lang::Ref<platform::GameObject> player;

    // Turns the archive table on for every map file and publishes the loader.
    void Awake() override;
    // "en-US" made current; stand-alone mode loads.
    void Start() override;
    // Stand-alone mode: the streaming centre follows the followed object, else `player`.
    void Update() override;

    void LoadRessourcesAsseBundle();
    void OnLevelContentAssetsLoaded(const lang::Ref<platform::AssetBundle>& bundle);
    // Builds the map (trace lines "DEBUGLOADMAP ..." while DEBUGLOADMAP is on). An archive
    // that does not open, or that lost one of the map's own files, fails it with an
    // IOException naming the archive (and the entry) before the map is built.
    void Load();
    // The map's asset bundle made current: from bytes2 ("LoadLevelAssetBundle mapName=" ...
    // "bytes2.length=" n while the level-load trace is on), else read from the desktop
    // bundle folder (a missing file raises before anything is built).
    void LoadLevelAssetBundle();
    void ReloadMap();
    // The archive read again, the map's bundle current again, the map shown or hidden and
    // its loop in the foreground or background.
    void SetActive(bool active);
    void Dispose();

    const lang::Ref<CityMapObjectAbstract>& CityMapObject() const { return cityMapObject; }
    static void SetDebugLoadMap(bool on) { DEBUGLOADMAP = on; }
    static void ResetForTests();

protected:
    void EndDestroy() override;

private:
    static inline bool DEBUGLOADMAP = false;
    lang::Ref<CityMapObjectAbstract> cityMapObject;
    // A job for the levels-content bundle; nothing starts one.
    std::shared_ptr<baselib::ResourcesSystem::LoadAssetBundle> levelscontentLoad;
};

} // namespace Morvane3D
