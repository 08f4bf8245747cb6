/*
 * Describes the template location record to the type system and to the JSON code: the field table
 * is built once, on first use, from the record's type and its two optional texts.
 */
#include "world/cities/TemplateLocationJSONDefinition.h"

namespace world {

const lang::TypeInfo& TemplateLocationJSONDefinition::StaticType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D", .name = "TemplateLocationJSONDefinition" });
    return t;
}

const worldfiles::FieldTable<TemplateLocationJSONDefinition>& TemplateLocationJSONDefinition::Fields()
{
    using T = TemplateLocationJSONDefinition;
    static const worldfiles::FieldTable<T> table(StaticType(), {
        worldfiles::SavedField<&T::path>("path"),
        worldfiles::SavedField<&T::name>("name"),
    });
    return table;
}

} // namespace world
