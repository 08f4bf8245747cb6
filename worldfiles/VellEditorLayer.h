// One entry of a map's "_layers.json" (a JSON array of these): an editor layer name.
#pragma once

#include "worldfiles/json/FieldTable.h"

#include <optional>
#include <string>

namespace worldfiles {

struct VellEditorLayer {
    std::optional<std::u16string> layer;

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellEditorLayer>& Fields();
};

} // namespace worldfiles
