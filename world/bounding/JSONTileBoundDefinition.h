// One row of the tile-bounds table: a template (path, name) and its box in its own space,
// before an object's position and scale apply. The table is a JSON list of these rows at
// DirUtils::TilesBounds(), read and written as an internal world file (the relative rule);
// members "path", "name", "bounds". Plain value; the table edits run on the main thread.
#pragma once

#include "world/bounding/VellBounds.h"
#include "world/cities/TemplateLocationJSONDefinition.h"

#include <vector>

namespace world {

class JSONTileBoundDefinition : public TemplateLocationJSONDefinition {
public:
    VellBounds bounds;

    JSONTileBoundDefinition() = default;
    // The box (-e, 0, -e) to (e, 0, e).
    explicit JSONTileBoundDefinition(float maxExtent);
    JSONTileBoundDefinition(std::optional<std::u16string> name, std::optional<std::u16string> path, VellBounds bounds);

    static const lang::TypeInfo& StaticType();
    static const worldfiles::FieldTable<JSONTileBoundDefinition>& Fields();

    // The table; a missing file gives an empty list, a damaged one raises JsonReadException
    // naming the file.
    static std::vector<JSONTileBoundDefinition> LoadTileBoundsDefinitions();
    static void SaveTileBoundsDefinitions(const std::vector<JSONTileBoundDefinition>& list);
    // Reads the table, drops the first row of the same path, appends the row, writes it.
    static void InsertOrOverrideTileBound(const JSONTileBoundDefinition& record);
    // Reads the table, drops the first row of that path, writes it (also when none was).
    static void RemoveTileBound(const std::u16string& path);
};

} // namespace world
