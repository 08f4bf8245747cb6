// Generated level archives for the world benchmarks: tests/data/world/stream_map.py writes a
// map of walls, trees, props and spawns (and its tile-bounds and category tables) as a level
// archive; the plain content bundle holds one bare template per tile it places.
#pragma once

#include "baselib/bundles/ResourcesSystem.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleFormat.h"
#include "world/tiles/TileKinds.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace benchsupport {

inline std::vector<uint8_t> ReadAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The generator beside the tests' data: MORVANE_TEST_DATA when set, else the folder the build names.
inline std::string StreamMapScript()
{
    if (const char* data = std::getenv("MORVANE_TEST_DATA"))
        return std::string(data) + "/world/stream_map.py";
    return std::string(MORVANE_BENCH_TEST_DATA) + "/world/stream_map.py";
}

// Runs the generator: `tail` holds its arguments after the map name (count, size and so on).
// The tables go to root/bounds.txt and root/categories.txt. False when python3 fails.
inline bool MakeStreamMapArchive(const std::filesystem::path& zip, const std::filesystem::path& root, const std::string& name,
    const std::string& tail)
{
    const std::string command = "python3 '" + StreamMapScript() + "' '" + zip.string() + "' '" + (root / "bounds.txt").string() + "' '"
        + (root / "categories.txt").string() + "' " + name + " " + tail + " > /dev/null";
    return std::system(command.c_str()) == 0;
}

// The levels-content bundle: a bare template per generated tile and the two tables of root.
inline void InstallStreamMapContent(const std::filesystem::path& root)
{
    Morvane3D::Tiles::RegisterTileClasses();
    const std::string p = "assets/levels/resourcesassetbundle/";
    auto tile = [&](const std::string& name, const std::string& kind) {
        const std::string json = R"({"name": ")" + name + R"(", "components": [{"type": "Morvane3D.Tiles.)" + kind + R"("}]})";
        return platform::BundleEntry { p + "tiles/" + name + ".prefab", "GameObject", -1, std::vector<uint8_t>(json.begin(), json.end()) };
    };
    baselib::ResourcesSystem::SetLevelscontentAssetBundle(platform::AssetBundle::LoadFromMemory(platform::BundleFormat::Encode({
        tile("x_wall_01", "Tile"), tile("x_wall_04", "Tile"), tile("x_wall_05", "Tile"), tile("x_tree_01", "TileTree"),
        tile("x_spawn_01", "TileSpawn"), tile("x_prop_01", "Tile"),
        { p + "export/tilessystem/tilebounds.json.txt", "TextAsset", -1, ReadAll(root / "bounds.txt") },
        { p + "export/velltileeditorinternal/utecategoriesinfos.json.txt", "TextAsset", -1, ReadAll(root / "categories.txt") },
    })));
    baselib::ResourcesSystem::CRYPTEDLEVELBUNDLES = false;
}

} // namespace benchsupport
