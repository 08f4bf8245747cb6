/*
 * Ties the tile category record to its JSON file: the field table pairs members with JSON names,
 * and the load and the save pass the whole list through VellFileUtilities at one shared path. The
 * table is built once, on first use, after asking StaticType for the type. Nothing here merges a
 * saved list with what the file held, so the caller has to pass the full list.
 */
#include "worldfiles/VellTileCategoryInfos.h"

#include "worldfiles/RecordType.h"
#include "worldfiles/files/Vell3DEditorParameters.h"
#include "worldfiles/files/VellFileUtilities.h"

namespace worldfiles {

const lang::TypeInfo& VellTileCategoryInfos::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellTileCategoryInfos");
    return t;
}

const FieldTable<VellTileCategoryInfos>& VellTileCategoryInfos::Fields()
{
    using C = VellTileCategoryInfos;
    // The quoted names are given apart from the member pointers, so renaming a member need not
    // touch the JSON, but a changed text no longer matches files written with the old one. Odd
    // spellings such as "onlyAcceptifCategoryOnTopIs" count as they stand.
    static const FieldTable<C> table(StaticType(), {
        SavedField<&C::name>("name"),
        SavedField<&C::forceCategory>("forceCategory"),
        SavedField<&C::meshTags>("meshTags"),
        SavedField<&C::acceptOtherTilesOnIt>("acceptOtherTilesOnIt"),
        SavedField<&C::onlyAcceptifCategoryOnTopIsDifferentFrom>("onlyAcceptifCategoryOnTopIsDifferentFrom"),
        SavedField<&C::onlyAcceptifCategoryOnTopIs>("onlyAcceptifCategoryOnTopIs"),
        SavedField<&C::onlyAcceptIfCategoryUnderIs>("onlyAcceptIfCategoryUnderIs"),
        SavedField<&C::onlyAcceptIfCategoryUnderIsDifferentFrom>("onlyAcceptIfCategoryUnderIsDifferentFrom"),
        SavedField<&C::finalAcceptedCategoriesOnTop>("finalAcceptedCategoriesOnTop"),
        SavedField<&C::finalAcceptedCategoriesUnder>("finalAcceptedCategoriesUnder"),
        SavedField<&C::forInteriors>("forInteriors"),
        SavedField<&C::forExteriors>("forExteriors"),
        SavedField<&C::hiddenFromTileBrowser>("hiddenFromTileBrowser"),
        SavedField<&C::firstInTileBrowser>("firstInTileBrowser"),
        SavedField<&C::sceneCategory>("sceneCategory"),
        SavedField<&C::patternCategory>("patternCategory"),
        SavedField<&C::castShadows>("castShadows"),
        SavedField<&C::canBeBatchedPhysic>("canBeBatchedPhysic"),
        SavedField<&C::loadASync>("loadASync"),
        SavedField<&C::loadRessourcesASync>("loadRessourcesASync"),
        SavedField<&C::renderQueue>("renderQueue"),
        SavedField<&C::forceTileType>("forceTileType"),
        SavedField<&C::canBeBatchedGraphics>("canBeBatchedGraphics"),
        SavedField<&C::editorNoCollision>("editorNoCollision"),
    });
    return table;
}

std::vector<std::shared_ptr<VellTileCategoryInfos>> VellTileCategoryInfos::LoadVellTileCategoriesInfos()
{
    // Filled for the call only; the result does not depend on it. When LoadJSON hands back no
    // value, value_or turns that into an empty list, so callers need no check for a missing one.
    bool loaded = false;
    return VellFileUtilities::LoadJSON<std::vector<std::shared_ptr<VellTileCategoryInfos>>>(Vell3DEditorParameters::uteCategoriesInfosJSON(),
                                                                                          &loaded, false)
        .value_or(std::vector<std::shared_ptr<VellTileCategoryInfos>> {});
}

void VellTileCategoryInfos::SaveVellTileCategoriesInfos(const std::vector<std::shared_ptr<VellTileCategoryInfos>>& list)
{
    // Path and false flag are the same as in the load; change them in both places or in neither.
    VellFileUtilities::WriteJSONObject(Vell3DEditorParameters::uteCategoriesInfosJSON(), list, false);
}

} // namespace worldfiles
