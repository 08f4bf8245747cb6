/*
 * Edits the tile-bounds table as a whole file: each change loads all rows, alters the list in
 * memory and writes every row back. Nothing is cached between calls, so two edits that overlapped
 * would lose one of them. Rows are matched by path alone, and a replaced row moves to the end of
 * the list.
 */
#include "world/bounding/JSONTileBoundDefinition.h"

#include "worldfiles/files/DirUtils.h"
#include "worldfiles/files/VellFileUtilities.h"

namespace world {

using worldfiles::VellFileUtilities;

JSONTileBoundDefinition::JSONTileBoundDefinition(float maxExtent)
    : bounds({ -maxExtent, 0.0f, -maxExtent }, { maxExtent, 0.0f, maxExtent })
{
}

JSONTileBoundDefinition::JSONTileBoundDefinition(std::optional<std::u16string> name_, std::optional<std::u16string> path_, VellBounds bounds_)
    : TemplateLocationJSONDefinition(std::move(name_), std::move(path_)), bounds(bounds_)
{
}

const lang::TypeInfo& JSONTileBoundDefinition::StaticType()
{
    // A function-local static defines the type once, on first use; the base type is obtained
    // first, while the argument is being built.
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Vell3D.Bounding", .name = "JSONTileBoundDefinition",
        .baseType = &TemplateLocationJSONDefinition::StaticType() });
    return t;
}

const worldfiles::FieldTable<JSONTileBoundDefinition>& JSONTileBoundDefinition::Fields()
{
    using T = JSONTileBoundDefinition;
    // path and name are inherited, so &T::path is a pointer to a member of the base; the second
    // argument names the class the table is for. The strings are the member names in the JSON and
    // must match tables already written.
    static const worldfiles::FieldTable<T> table(StaticType(), {
        worldfiles::SavedField<&T::path, T>("path"),
        worldfiles::SavedField<&T::name, T>("name"),
        worldfiles::SavedField<&T::bounds>("bounds"),
    });
    return table;
}

std::vector<JSONTileBoundDefinition> JSONTileBoundDefinition::LoadTileBoundsDefinitions()
{
    auto list = VellFileUtilities::LoadJSON<std::vector<JSONTileBoundDefinition>>(worldfiles::DirUtils::TilesBounds(), false, false);
    // A load that yields no list becomes an empty one, so the first insert can start a new table.
    return list ? std::move(*list) : std::vector<JSONTileBoundDefinition> {};
}

void JSONTileBoundDefinition::SaveTileBoundsDefinitions(const std::vector<JSONTileBoundDefinition>& list)
{
    VellFileUtilities::WriteJSONObject(worldfiles::DirUtils::TilesBounds(), list, false);
}

namespace {
// Stops at the first match, both because erase ends the iterator and because later rows of the
// same path are meant to stay. Two rows without a path compare equal, so a record with no path
// replaces the first such row.
void RemoveFirst(std::vector<JSONTileBoundDefinition>& list, const std::optional<std::u16string>& path)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->path == path) {
            list.erase(it);
            return;
        }
}
} // namespace

void JSONTileBoundDefinition::InsertOrOverrideTileBound(const JSONTileBoundDefinition& record)
{
    auto list = LoadTileBoundsDefinitions();
    // Must come before the push_back: with no older row of this path, it would otherwise remove
    // the new one.
    RemoveFirst(list, record.path);
    list.push_back(record);
    SaveTileBoundsDefinitions(list);
}

void JSONTileBoundDefinition::RemoveTileBound(const std::u16string& path)
{
    // A damaged table raises here, before the save, so it is not overwritten.
    auto list = LoadTileBoundsDefinitions();
    RemoveFirst(list, path);
    SaveTileBoundsDefinitions(list);
}

} // namespace world
