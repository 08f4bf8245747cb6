// Where a template lies: its path and its name. The base of the city build's template records
// and of the tile-bounds record. JSON members "path" and "name". Plain value.
#pragma once

#include "worldfiles/json/FieldTable.h"

#include <optional>
#include <string>

namespace world {

class TemplateLocationJSONDefinition {
public:
    std::optional<std::u16string> path;
    std::optional<std::u16string> name;

    TemplateLocationJSONDefinition() = default;
    TemplateLocationJSONDefinition(std::optional<std::u16string> name_, std::optional<std::u16string> path_)
        : path(std::move(path_)), name(std::move(name_)) {}
    virtual ~TemplateLocationJSONDefinition() = default;
    TemplateLocationJSONDefinition(const TemplateLocationJSONDefinition&) = default;
    TemplateLocationJSONDefinition& operator=(const TemplateLocationJSONDefinition&) = default;
    TemplateLocationJSONDefinition(TemplateLocationJSONDefinition&&) = default;
    TemplateLocationJSONDefinition& operator=(TemplateLocationJSONDefinition&&) = default;

    static const lang::TypeInfo& StaticType();
    static const worldfiles::FieldTable<TemplateLocationJSONDefinition>& Fields();
};

} // namespace world
