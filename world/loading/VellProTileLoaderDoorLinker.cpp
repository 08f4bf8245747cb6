// The tile loader's light load for the door linker: bare house, door and spawn tiles at their
// recorded positions with their saved parameters, without templates.
#include "world/loading/VellProTileLoader.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/scene/GameObject.h"
#include "world/registry/ProTilePropertiesManager.h"
#include "worldfiles/TileType.h"

namespace world {

namespace {

// Whether the record is one the linker needs. A record whose "type" names no kind (or that is
// no object) is handed on, so that the registry raises its own error for it.
bool IsDoorLinkerRecord(const ProTilePropertiesManager& registry, int32_t tileNumber)
{
    const auto found = registry.Records().find(TileRecordFile::NumberKey(tileNumber));
    if (found == registry.Records().end())
        return false;
    if (!found->second)
        return true;
    const std::optional<worldfiles::JsonNode> typeNode = found->second->Member("type");
    const std::optional<std::u16string> typeText = typeNode ? typeNode->AsText() : std::nullopt;
    if (!typeText)
        return true;
    const std::optional<worldfiles::TileType> type = worldfiles::TryParseTileTypeName(lang::text::EncodeUtf8(*typeText));
    if (!type)
        return true;
    return *type == worldfiles::TileType::TILEHOUSE || *type == worldfiles::TileType::TILEDOOR || *type == worldfiles::TileType::TILESPAWN;
}

} // namespace

void VellProTileLoader::LoadDummyMapForCityDoorLinker(const worldfiles::VellEditorMapName& map, ProTilePropertiesManager& registry,
    const std::vector<worldfiles::VellEditorObjectGroup>& objectGroups, const DummyTileLeftOut& leftOut)
{
    registry.PreLoadMap(map);
    const auto holder = lang::deref(registry.gameObject()).transform();
    for (const auto& group : objectGroups)
        for (const auto& object : group.objects) {
            if (!IsDoorLinkerRecord(registry, object.tileNumber))
                continue;
            if (!leftOut) {
                registry.LoadDummyTileParameters(object.tileNumber);
                continue;
            }
            const int32_t before = holder->childCount();
            lang::Catching(
                [&] {
                    registry.LoadDummyTileParameters(object.tileNumber);
                    return 0;
                },
                [&](const lang::Ref<lang::Exception>& e) {
                    // The object made for the record is the one new child.
                    if (holder->childCount() == before + 1)
                        platform::EngineObject::DestroyImmediate(holder->GetChild(before)->gameObject());
                    leftOut(object.tileNumber, e ? e->Message() : std::u16string(u"out of memory"));
                    return 0;
                });
        }
}

} // namespace world
