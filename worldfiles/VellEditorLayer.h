// One entry of a map's "_layers.json" (a JSON array of these): an editor layer name. The list
// is loaded and saved under the external rule (a missing file gives an empty list).
#pragma once

#include "worldfiles/json/FieldTable.h"

#include <optional>
#include <string>
#include <vector>

namespace worldfiles {

struct VellEditorLayer {
    std::optional<std::u16string> layer;

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellEditorLayer>& Fields();

    static std::vector<VellEditorLayer> LoadVellEditorLayer(const std::u16string& jsonPath);
    static void SaveVellEditorLayer(const std::vector<VellEditorLayer>& list, const std::u16string& jsonPath);
};

} // namespace worldfiles
