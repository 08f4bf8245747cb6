// The records of the head-less city build: a transform as plain values (TransformJSON), a
// placed template (TemplateJSONDefinition, JSONCityHouseDefinition) and a template with its
// instances (JSONCityTemplateDefinition). Written and read by the world files' serializer;
// keys are the member names, the rotation {"x", "y", "z", "w"}. The two list files,
// CityBuildUtils::CityHousesFile and CityOtherTemplatesFile, lie under the relative (project)
// rule; a missing file reads as an empty list. Plain values; main thread for the files.
#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "world/cities/TemplateLocationJSONDefinition.h"

#include <vector>

namespace platform {
class Transform;
}

namespace worldfiles {

const ValueReader& QuaternionReader();
void WriteQuaternion(JsonOut& out, const platform::Quaternion& q);

template <>
struct JsonTraits<platform::Quaternion> {
    static void Write(JsonOut& out, const platform::Quaternion& v) { WriteQuaternion(out, v); }
    static const ValueReader& Reader() { return QuaternionReader(); }
};

} // namespace worldfiles

namespace world {

class TransformJSON {
public:
    platform::Vector3 position {};
    platform::Quaternion rotation = platform::Quaternion::Identity();
    platform::Vector3 scale = platform::Vector3::One();

    static const lang::TypeInfo& StaticType();
    static const worldfiles::FieldTable<TransformJSON>& Fields();

    // The transform's world position, world rotation and local scale.
    static TransformJSON CopyFromHostTransform(const platform::Transform& transform);
};

class TemplateJSONDefinition : public TemplateLocationJSONDefinition {
public:
    TransformJSON transform;

    static const lang::TypeInfo& StaticType();
    static const worldfiles::FieldTable<TemplateJSONDefinition>& Fields();
};

class JSONCityHouseDefinition : public TemplateJSONDefinition {
public:
    static const lang::TypeInfo& StaticType();

    static std::vector<JSONCityHouseDefinition> LoadCityHousesDefinitions();
    static void SaveCityHousesDefinitions(const std::vector<JSONCityHouseDefinition>& list);
};

class JSONCityTemplateDefinition : public TemplateLocationJSONDefinition {
public:
    std::vector<TransformJSON> instances;

    static const lang::TypeInfo& StaticType();
    static const worldfiles::FieldTable<JSONCityTemplateDefinition>& Fields();

    static std::vector<JSONCityTemplateDefinition> LoadCityTemplateDefinitions();
    static void SaveCityTemplateDefinitions(const std::vector<JSONCityTemplateDefinition>& list);
};

} // namespace world
