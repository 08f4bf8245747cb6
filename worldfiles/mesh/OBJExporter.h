// A component that writes the meshes of its object's tree as Wavefront OBJ text to
// persistent folder + "/" + name + ".obj": a header with the name and the local date and time
// in the culture's long patterns, then per object a "#name" block, optional "g name" groups,
// and per mesh its "v" lines (world space, z negated), "vn" lines (rotated, x and y negated),
// "vt" lines and per submesh "usemtl"/"usemap" with the material's name and "f" lines with
// 1-based indices that continue after the vertices already written (StartIndex). The mesh's
// normals are negated and each submesh's index list reversed while it is written, and put
// back after. The object is moved to the origin during the export and put back.
// The file name is the object's name reduced to one safe component: '/', '\' and NUL become
// '_', and ".", "..", an empty name or a drive prefix ("C:") is refused with an error line; nothing is written
// outside the persistent folder. A mesh whose renderer has no material for one of its
// submeshes fails the export with an error line and writes no file.
// Main thread only; StartIndex is shared static state.
#pragma once

#include "platform/render/MeshFilter.h"
#include "platform/scene/ScriptComponent.h"

#include <optional>
#include <string>

namespace worldfiles {

class OBJExporter : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(OBJExporter)
public:
    OBJExporter() = default;
    OBJExporter(const OBJExporter&) = default;
    MORVANE_COMPONENT_CLONE(OBJExporter)
    static inline int32_t StartIndex = 0;

    void DoExport(bool makeSubmeshes);

    // "####Error####" for a filter without a mesh. ArgumentException when the object's
    // renderer lacks a material for a submesh (the mesh is left untouched).
    static std::u16string MeshToString(platform::MeshFilter& meshFilter, platform::Transform& transform);
    static std::u16string processTransform(platform::Transform& transform, bool makeSubmeshes);
    // Replaces the file with the text in UTF-8; IOException when it cannot be written.
    static void WriteToFile(const std::u16string& text, const std::u16string& fileName);
    // The resets at the start and the end of an export.
    static void Begin() { StartIndex = 0; }
    static void End() { StartIndex = 0; }

    // The name as one file-name component, or nothing when it cannot be one.
    static std::optional<std::u16string> SafeFileComponent(std::u16string_view name);
};

} // namespace worldfiles
