/*
 * Turns placed templates and their transforms into JSON and back for the city build. The record
 * types supply type descriptions and tables of saved fields, made on first use, and the load and
 * save functions pass whole lists of records through VellFileUtilities. A transform's rotation
 * goes through the quaternion writer and reader defined here. Records hold plain copied values, so
 * they do not depend on the scene objects they were taken from.
 */
#include "world/cities/CityBuildRecords.h"

#include "platform/scene/Transform.h"
#include "world/cities/CityBuildUtils.h"
#include "worldfiles/files/VellFileUtilities.h"

namespace worldfiles {

namespace {

// Stateless: the quaternion being filled travels as the target pointer, so one shared instance is
// enough. BeginObject leaves the target as it is, so a component absent from the file keeps the
// value it had before.
class QuaternionValueReader final : public ValueReader {
public:
    std::string_view Expected() const override { return "a Quaternion object"; }
    ReadTarget BeginObject(void* t, ReadFrame&, ReadContext&) const override { return { this, t }; }
    ReadTarget Member(void* t, std::string_view key, ReadFrame&, ReadContext&) const override
    {
        auto& q = *static_cast<platform::Quaternion*>(t);
        // Letter case is ignored, so "X" and "x" both fill q.x; a key that matches none of the
        // four gets an empty target.
        for (auto [name, value] : { std::pair { "x", &q.x }, std::pair { "y", &q.y }, std::pair { "z", &q.z }, std::pair { "w", &q.w } })
            if (detail::NamesEqualIgnoringAsciiCase(key, name))
                return { &FloatReader(), value };
        return {};
    }
};

} // namespace

const ValueReader& QuaternionReader()
{
    static const QuaternionValueReader r;
    return r;
}

void WriteQuaternion(JsonOut& out, const platform::Quaternion& q)
{
    out.BeginObject();
    out.Key("x");
    out.Float(q.x);
    out.Key("y");
    out.Float(q.y);
    out.Key("z");
    out.Float(q.z);
    out.Key("w");
    out.Float(q.w);
    out.EndObject();
}

} // namespace worldfiles

namespace world {

using worldfiles::VellFileUtilities;

namespace {
const lang::TypeInfo& Define(const char* name, const lang::TypeInfo* base = nullptr)
{
    return lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane3D", .name = name, .baseType = base });
}
} // namespace

const lang::TypeInfo& TransformJSON::StaticType()
{
    static const lang::TypeInfo& t = Define("TransformJSON");
    return t;
}

const worldfiles::FieldTable<TransformJSON>& TransformJSON::Fields()
{
    using T = TransformJSON;
    static const worldfiles::FieldTable<T> table(StaticType(), {
        worldfiles::SavedField<&T::position>("position"),
        worldfiles::SavedField<&T::rotation>("rotation"),
        worldfiles::SavedField<&T::scale>("scale"),
    });
    return table;
}

// Position and rotation are in world space but the scale is local: under a parent scaled by 2, a
// child with local scale 1 is recorded with scale 1.
TransformJSON TransformJSON::CopyFromHostTransform(const platform::Transform& transform)
{
    TransformJSON copy;
    copy.position = transform.position();
    copy.rotation = transform.rotation();
    copy.scale = transform.localScale();
    return copy;
}

const lang::TypeInfo& TemplateJSONDefinition::StaticType()
{
    static const lang::TypeInfo& t = Define("TemplateJSONDefinition", &TemplateLocationJSONDefinition::StaticType());
    return t;
}

const worldfiles::FieldTable<TemplateJSONDefinition>& TemplateJSONDefinition::Fields()
{
    using T = TemplateJSONDefinition;
    // path and name are inherited, so their member pointers have the base class's type; T is
    // passed as well to tie those fields to this record.
    static const worldfiles::FieldTable<T> table(StaticType(), {
        worldfiles::SavedField<&T::path, T>("path"),
        worldfiles::SavedField<&T::name, T>("name"),
        worldfiles::SavedField<&T::transform>("transform"),
    });
    return table;
}

// There is no Fields of its own: the inherited table, bound to the TemplateJSONDefinition type,
// serves houses too. A member added here would need a new table to be saved.
const lang::TypeInfo& JSONCityHouseDefinition::StaticType()
{
    static const lang::TypeInfo& t = Define("JSONCityHouseDefinition", &TemplateJSONDefinition::StaticType());
    return t;
}

std::vector<JSONCityHouseDefinition> JSONCityHouseDefinition::LoadCityHousesDefinitions()
{
    auto list = VellFileUtilities::LoadJSON<std::vector<JSONCityHouseDefinition>>(CityBuildUtils::CityHousesFile(), nullptr, false);
    // A null result becomes an empty list, so callers cannot tell an absent list from an empty
    // one.
    return list ? std::move(*list) : std::vector<JSONCityHouseDefinition> {};
}

void JSONCityHouseDefinition::SaveCityHousesDefinitions(const std::vector<JSONCityHouseDefinition>& list)
{
    VellFileUtilities::WriteJSONObject(CityBuildUtils::CityHousesFile(), list, false);
}

const lang::TypeInfo& JSONCityTemplateDefinition::StaticType()
{
    static const lang::TypeInfo& t = Define("JSONCityTemplateDefinition", &TemplateLocationJSONDefinition::StaticType());
    return t;
}

const worldfiles::FieldTable<JSONCityTemplateDefinition>& JSONCityTemplateDefinition::Fields()
{
    using T = JSONCityTemplateDefinition;
    static const worldfiles::FieldTable<T> table(StaticType(), {
        worldfiles::SavedField<&T::path, T>("path"),
        worldfiles::SavedField<&T::name, T>("name"),
        worldfiles::SavedField<&T::instances>("instances"),
    });
    return table;
}

std::vector<JSONCityTemplateDefinition> JSONCityTemplateDefinition::LoadCityTemplateDefinitions()
{
    auto list = VellFileUtilities::LoadJSON<std::vector<JSONCityTemplateDefinition>>(CityBuildUtils::CityOtherTemplatesFile(), nullptr, false);
    return list ? std::move(*list) : std::vector<JSONCityTemplateDefinition> {};
}

void JSONCityTemplateDefinition::SaveCityTemplateDefinitions(const std::vector<JSONCityTemplateDefinition>& list)
{
    VellFileUtilities::WriteJSONObject(CityBuildUtils::CityOtherTemplatesFile(), list, false);
}

} // namespace world
