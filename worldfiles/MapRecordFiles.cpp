// The load and save operations of the map and editor records. A file that holds JSON null
// reads as the defaults, as a missing one does: callers always get a list or a record.
#include "worldfiles/VellEditorLayer.h"
#include "worldfiles/VellEditorMapName.h"
#include "worldfiles/VellEditorMapSettings.h"
#include "worldfiles/VellEditorObjectGroup.h"
#include "worldfiles/VellEditorSettings.h"
#include "worldfiles/files/Vell3DEditorParameters.h"
#include "worldfiles/files/VellFileUtilities.h"

namespace worldfiles {

namespace {

// The shared path of every loader here except LoadVellEditorSettings. T has to be
// default-constructible, because T {} is the value handed back when LoadJSON yields none.
template <class T>
T Load(const std::u16string& path, bool external)
{
    // LoadJSON reports through this flag, but Load drops it, so a caller cannot tell a missing
    // file from one that holds the defaults. LoadVellEditorSettings calls LoadJSON itself because
    // it needs that answer.
    bool loaded = false;
    return VellFileUtilities::LoadJSON<T>(path, &loaded, external).value_or(T {});
}

// The counterpart of Load: the savers below differ only in the path and the external flag they
// pass, and each one uses the same pair as its loader.
template <class T>
void Save(const std::u16string& path, const T& value, bool external)
{
    VellFileUtilities::WriteJSONObject(path, value, external);
}

} // namespace

// The path comes from Vell3DEditorParameters on both load and save, so the two cannot drift apart.
// There is no call to add a single name: a change means loading the list, editing it and saving it
// whole.
std::vector<VellEditorMapInteriorName> VellEditorMapInteriorName::LoadVellEditorMapInteriorName()
{
    return Load<std::vector<VellEditorMapInteriorName>>(Vell3DEditorParameters::uteMyMapsInteriorsJSON(), true);
}

void VellEditorMapInteriorName::SaveVellEditorMapInteriorName(const std::vector<VellEditorMapInteriorName>& list)
{
    Save(Vell3DEditorParameters::uteMyMapsInteriorsJSON(), list, true);
}

std::vector<VellEditorMapExteriorName> VellEditorMapExteriorName::LoadVellEditorMapExteriorName()
{
    return Load<std::vector<VellEditorMapExteriorName>>(Vell3DEditorParameters::uteMyMapsExteriorsJSON(), true);
}

void VellEditorMapExteriorName::SaveVellEditorMapExteriorName(const std::vector<VellEditorMapExteriorName>& list)
{
    Save(Vell3DEditorParameters::uteMyMapsExteriorsJSON(), list, true);
}

std::vector<VellEditorPatternName> VellEditorPatternName::LoadVellEditorPatternName()
{
    return Load<std::vector<VellEditorPatternName>>(Vell3DEditorParameters::uteMyPatternsJSON(), true);
}

void VellEditorPatternName::SaveVellEditorPatternName(const std::vector<VellEditorPatternName>& list)
{
    Save(Vell3DEditorParameters::uteMyPatternsJSON(), list, true);
}

// The caller chooses the path here, so it must pass the same one to SaveVellEditorMapSettings to
// get its changes back.
VellEditorMapSettings VellEditorMapSettings::LoadVellEditorMapSettings(const std::u16string& jsonPath)
{
    return Load<VellEditorMapSettings>(jsonPath, true);
}

void VellEditorMapSettings::SaveVellEditorMapSettings(const VellEditorMapSettings& settings, const std::u16string& jsonPath)
{
    Save(jsonPath, settings, true);
}

std::vector<VellEditorLayer> VellEditorLayer::LoadVellEditorLayer(const std::u16string& jsonPath)
{
    return Load<std::vector<VellEditorLayer>>(jsonPath, true);
}

void VellEditorLayer::SaveVellEditorLayer(const std::vector<VellEditorLayer>& list, const std::u16string& jsonPath)
{
    Save(jsonPath, list, true);
}

// Unlike the other list loaders, this one filters what it read: objects that NonFiniteTransforms
// refuses are dropped before the caller sees them. Only the returned list changes; nothing is
// written back to jsonPath here.
std::vector<VellEditorObjectGroup> VellEditorObjectGroup::LoadVellEditorObjectGroups(const std::u16string& jsonPath)
{
    auto groups = Load<std::vector<VellEditorObjectGroup>>(jsonPath, true);
    // One instance serves all groups of the file. Its path is the full JSON path with ".txt"
    // added, so "a.json" gives "a.json.txt".
    NonFiniteTransforms refused(jsonPath + u".txt");
    // The surviving objects keep their order. A group that loses all its objects stays in the list
    // with an empty objects vector, and its other fields, countInWholeScene included, keep the
    // values read.
    for (auto& group : groups)
        std::erase_if(group.objects, [&](const VellEditorObject& o) { return refused.Refuse(o); });
    return groups;
}

// Writes the list as given; the transform filter runs on load only.
void VellEditorObjectGroup::SaveVellEditorObjectGroups(const std::vector<VellEditorObjectGroup>& list, const std::u16string& jsonPath)
{
    Save(jsonPath, list, true);
}

// Can return nothing, so the caller must test the result before using it and supply its own
// defaults.
std::optional<VellEditorSettings> VellEditorSettings::LoadVellEditorSettings()
{
    bool loaded = false;
    std::optional<VellEditorSettings> settings = VellFileUtilities::LoadJSON<VellEditorSettings>(Vell3DEditorParameters::uteSettingsJSON(), &loaded, true);
    // The flag decides first: without a successful load the optional is not looked at. After one,
    // LoadJSON's optional is passed on as it is, with no T {} put in its place.
    if (!loaded)
        return std::nullopt;
    return settings;
}

void VellEditorSettings::SaveVellEditorSettings(const VellEditorSettings& settings)
{
    Save(Vell3DEditorParameters::uteSettingsJSON(), settings, true);
}

// The external flag is the caller's choice here, while the other records fix it.
std::vector<VellEditorPreviews> VellEditorPreviews::LoadVellEditorPreviews(const std::u16string& jsonPath, bool external)
{
    return Load<std::vector<VellEditorPreviews>>(jsonPath, external);
}

void VellEditorPreviews::SaveVellEditorPreviews(const std::vector<VellEditorPreviews>& list, const std::u16string& jsonPath, bool external)
{
    Save(jsonPath, list, external);
}

std::vector<VellEditorCategory> VellEditorCategory::LoadVellEditorCategory()
{
    // Categories pass false for external, on load and on save alike; the two calls have to change
    // together.
    return Load<std::vector<VellEditorCategory>>(Vell3DEditorParameters::uteCategoriesJSON(), false);
}

void VellEditorCategory::SaveVellEditorCategory(const std::vector<VellEditorCategory>& list)
{
    Save(Vell3DEditorParameters::uteCategoriesJSON(), list, false);
}

TileImportClientStatus TileImportClientStatus::LoadTileImportStatus()
{
    return Load<TileImportClientStatus>(Vell3DEditorParameters::uteTileImportClientStatusJSON(), true);
}

void TileImportClientStatus::SaveTileImportStatus(const TileImportClientStatus& status)
{
    Save(Vell3DEditorParameters::uteTileImportClientStatusJSON(), status, true);
}

} // namespace worldfiles
