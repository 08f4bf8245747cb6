// The custom converters of the world-data serializer, in the order of its lists:
// TransformJSONCOnverter (takes no type), VellEditorObjectJSONConverter ({"l", "n", "t"}),
// VellEditorFullObjectForPartitionJSONCOnverter ({"layer", "num", "trans"[, "t"]}) and
// MeshConverter ({"vertices", "triangles", "normals", "uvs"} as list texts). Each takes exactly
// its declared type. The object converters read an object's values by position, ignoring
// member names; fewer than three values, a bad number or a bad transform text fail the read.
// Writing a placed map object decodes its transform text again and logs a warning for each
// vector that does not come back approximately equal. Stateless singletons; main thread.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "worldfiles/json/JsonConverter.h"

#include <string>
#include <string_view>
#include <vector>

namespace worldfiles {

class TransformJSONCOnverter final : public JsonConverter {
public:
    static const TransformJSONCOnverter& Instance();
    std::string_view Name() const override { return "TransformJSONCOnverter"; }
    bool CanConvert(const lang::TypeInfo&) const override { return false; }
    // Never called: it takes no type. Raise NotSupportedException.
    void WriteJson(JsonOut& out, const void* value) const override;
    const ValueReader& ObjectReader() const override;
};

class VellEditorObjectJSONConverter final : public JsonConverter {
public:
    static const VellEditorObjectJSONConverter& Instance();
    std::string_view Name() const override { return "VellEditorObjectJSONConverter"; }
    bool CanConvert(const lang::TypeInfo& type) const override;
    void WriteJson(JsonOut& out, const void* value) const override;
    const ValueReader& ObjectReader() const override;
};

class VellEditorFullObjectForPartitionJSONCOnverter final : public JsonConverter {
public:
    static const VellEditorFullObjectForPartitionJSONCOnverter& Instance();
    std::string_view Name() const override { return "VellEditorFullObjectForPartitionJSONCOnverter"; }
    bool CanConvert(const lang::TypeInfo& type) const override;
    void WriteJson(JsonOut& out, const void* value) const override;
    const ValueReader& ObjectReader() const override;
};

// Reads into and writes from a lang::Ref<platform::Mesh>. On reading, an empty first value
// gives a new empty mesh; else the vertices, triangles, normals and texture coordinates are
// set on a new mesh in that order. A triangle list that is not a multiple of three or names a
// missing vertex, and a normal or texture-coordinate list whose count differs from the
// vertices', is left off the mesh with one error line; the read goes on.
class MeshConverter final : public JsonConverter {
public:
    static const MeshConverter& Instance();
    std::string_view Name() const override { return "MeshConverter"; }
    bool CanConvert(const lang::TypeInfo& type) const override;
    void WriteJson(JsonOut& out, const void* value) const override;
    const ValueReader& ObjectReader() const override;

    // List texts: items joined by "o", components by "u"; an empty list is the empty text and
    // reads back empty. A bad number or an item with too few components raises
    // FormatException.
    static std::string Vector3ToString(const std::vector<platform::Vector3>& list);
    static std::vector<platform::Vector3> StringToVector3(std::string_view text);
    static std::string IntToString(const std::vector<int32_t>& list);
    static std::vector<int32_t> StringToInt(std::string_view text);
    static std::string Vector2ToString(const std::vector<platform::Vector2>& list);
    static std::vector<platform::Vector2> StringToVector2(std::string_view text);
};

// The converter list of the world files, in its fixed order.
ConverterList WorldConverterList();

} // namespace worldfiles
