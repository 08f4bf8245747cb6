/*
 * Exports this object and its descendants as one Wavefront OBJ text. DoExport settles the file
 * name, moves the object to the origin and has processTransform walk the hierarchy, with
 * MeshToString adding each mesh's vertices and faces. OBJ numbers vertices across the whole file,
 * so StartIndex carries the running vertex count from one mesh to the next. Begin and End bracket
 * the walk on success and failure alike, and the file is written only once the whole text is
 * built.
 */
#include "worldfiles/mesh/OBJExporter.h"

#include "baselib/TTime.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/culture/CultureInfo.h"
#include "platform/render/MeshRenderer.h"
#include "worldfiles/files/SafePath.h"
#include "worldfiles/mesh/MeshText.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace worldfiles {

using platform::Vector3;

namespace {

// 100-ns units since 1601-01-01 of the local wall clock.
int64_t LocalFileTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm fields {};
    // The offset is in seconds east of UTC, so UTC+2 adds 7,200; if the conversion fails it stays
    // 0 and the result is UTC time.
    int64_t offset = 0;
    if (localtime_r(&now, &fields) != nullptr)
        offset = fields.tm_gmtoff;
    return (static_cast<int64_t>(now) + offset + baselib::TTime::tojanv1970) * baselib::TTime::to100nano;
}

void AppendNumber(float value, std::u16string& out) { AppendMeshFloatText(value, out); }

void AppendIndex(int64_t value, std::u16string& out) { out += lang::text::WidenAscii(std::to_string(value)); }

} // namespace

const lang::TypeInfo& OBJExporter::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "OBJExporter",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

std::optional<std::u16string> OBJExporter::SafeFileComponent(std::u16string_view name)
{
    std::u16string safe(name);
    // With separators replaced the name stays a single path component: "a/b" becomes "a_b", the
    // same file as an object really named "a_b". "." and ".." contain no separator and so need
    // their own test.
    std::replace_if(safe.begin(), safe.end(), [](char16_t c) { return c == u'/' || c == u'\\' || c == u'\0'; }, u'_');
    if (safe.empty() || safe == u"." || safe == u"..")
        return std::nullopt;
    return safe;
}

std::u16string OBJExporter::MeshToString(platform::MeshFilter& meshFilter, platform::Transform& transform)
{
    const lang::Ref<platform::Mesh> meshRef = meshFilter.sharedMesh();
    // The returned text starts with '#', which OBJ readers take as a comment, and StartIndex is
    // left alone because no vertices were written.
    if (!platform::IsAlive(meshRef))
        return u"####Error####";
    platform::Mesh& mesh = *meshRef;
    auto renderer = transform.GetComponent<platform::MeshRenderer>();
    const int32_t subMeshes = mesh.subMeshCount();
    const auto materialCount = renderer ? static_cast<int32_t>(renderer->sharedMaterials().size()) : 0;
    // The count is also the first submesh left without a material: 2 materials for 3 submeshes
    // reports submesh 2. A missing renderer counts as 0 materials.
    if (materialCount < subMeshes)
        lang::Throw<lang::ArgumentException>(u"OBJExporter: " + transform.GetName() + u" has no material for submesh "
            + lang::text::WidenAscii(std::to_string(materialCount)) + u".");
    // Names are gathered before the mesh is flipped, so a missing material throws while the mesh
    // is still unchanged.
    std::vector<std::u16string> materialNames;
    for (int32_t k = 0; k < subMeshes; ++k) {
        const auto& material = renderer->sharedMaterials()[static_cast<size_t>(k)];
        if (!platform::IsAlive(material))
            lang::Throw<lang::ArgumentException>(u"OBJExporter: " + transform.GetName() + u" has no material for submesh "
                + lang::text::WidenAscii(std::to_string(k)) + u".");
        materialNames.push_back(material->GetName());
    }

    // The faces are written with the other winding and the normals turned: flip both, and
    // put them back after writing.
    auto flip = [&mesh, subMeshes] {
        // Running this twice restores the mesh, since negation and reversal each undo themselves.
        // Reversing the whole list turns 0 1 2 3 4 5 into 5 4 3 2 1 0, which changes the winding
        // of each triangle and also their order.
        std::vector<Vector3> normals = mesh.normals();
        for (Vector3& n : normals)
            n = -n;
        mesh.SetNormals(normals);
        for (int32_t k = 0; k < subMeshes; ++k) {
            std::vector<int32_t> list = mesh.GetIndices(k);
            std::reverse(list.begin(), list.end());
            mesh.SetIndices(list, mesh.GetTopology(k), k);
        }
    };
    flip();
    std::u16string text;
    for (const Vector3& v : mesh.vertices()) {
        const Vector3 w = transform.TransformPoint(v);
        text += u"v ";
        AppendNumber(w.x, text);
        text += u' ';
        AppendNumber(w.y, text);
        text += u' ';
        // Negating z mirrors the shape, which by itself would turn the faces inside out; the
        // reversed index lists make up for that.
        AppendNumber(-w.z, text);
        text += u'\n';
    }
    text += u'\n';
    const platform::Quaternion rotation = transform.localRotation();
    for (const Vector3& n : mesh.normals()) {
        const Vector3 r = rotation * n;
        text += u"vn ";
        // The normals are already negated by flip, so negating x and y again restores them and z
        // keeps the mirrored sign: with no rotation, x 0.6 and z 0.8 are written as 0.6 and -0.8,
        // matching the positions.
        AppendNumber(-r.x, text);
        text += u' ';
        AppendNumber(-r.y, text);
        text += u' ';
        AppendNumber(r.z, text);
        text += u'\n';
    }
    text += u'\n';
    for (const platform::Vector2& t : mesh.uv()) {
        text += u"vt ";
        AppendNumber(t.x, text);
        text += u' ';
        AppendNumber(t.y, text);
        text += u'\n';
    }
    for (int32_t k = 0; k < subMeshes; ++k) {
        text += u"\nusemtl " + materialNames[static_cast<size_t>(k)] + u"\nusemap " + materialNames[static_cast<size_t>(k)] + u"\n";
        const std::vector<int32_t>& list = mesh.GetIndices(k);
        for (size_t t = 0; t + 2 < list.size(); t += 3) {
            text += u'f';
            for (size_t j = 0; j < 3; ++j) {
                // OBJ counts from 1: after a mesh of 24 vertices, local index 0 is written as
                // 25/25/25. One number serves position, texture coordinate and normal because all
                // three lists are written in vertex order.
                const int64_t index = static_cast<int64_t>(list[t + j]) + StartIndex + 1;
                text += u' ';
                AppendIndex(index, text);
                text += u'/';
                AppendIndex(index, text);
                text += u'/';
                AppendIndex(index, text);
            }
            text += u'\n';
        }
    }
    // The flip was made on the filter's shared mesh itself, so it has to be undone before
    // returning.
    flip();
    // Advanced only after the faces, whose indices need the count of the meshes before this one.
    StartIndex += mesh.vertexCount();
    return text;
}

// Depth first, parent before children. With makeSubmeshes each transform opens its own group;
// otherwise everything falls under the single group DoExport writes.
std::u16string OBJExporter::processTransform(platform::Transform& transform, bool makeSubmeshes)
{
    const std::u16string name = transform.GetName();
    std::u16string text = u"#" + name + u"\n#-------\n";
    if (makeSubmeshes)
        text += u"g " + name + u"\n";
    if (auto filter = transform.GetComponent<platform::MeshFilter>())
        text += MeshToString(*filter, transform);
    for (const auto& child : transform.Children())
        text += processTransform(*child, makeSubmeshes);
    return text;
}

void OBJExporter::WriteToFile(const std::u16string& text, const std::u16string& fileName)
{
    const std::string bytes = lang::text::EncodeUtf8(text);
    WriteFileAtomically(fileName, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void OBJExporter::DoExport(bool makeSubmeshes)
{
    auto object = lang::deref(gameObject()).transform();
    const std::u16string name = object->GetName();
    const auto component = SafeFileComponent(name);
    // Refused before Begin and before the object is moved, so there is nothing to undo on this
    // return.
    if (!component || !WhyNameIsRefused(*component + u".obj").empty()) {
        platform::Debug::LogError(u"OBJExporter: \"" + name + u"\" cannot be a file name; nothing was exported.");
        return;
    }
    const std::u16string fileName = JoinForWrite(platform::Application::persistentDataPath(), *component + u".obj");
    Begin();
    const auto culture = platform::CultureInfo::CurrentCulture();
    // Read once, so the date and time lines cannot fall on different sides of midnight.
    const int64_t now = LocalFileTimeNow();
    std::u16string text = u"#" + name + u".obj\n#" + baselib::TTime::FormatDatePattern(culture->LongDatePattern(), now) + u"\n#"
        + baselib::TTime::FormatDatePattern(culture->LongTimePattern(), now) + u"\n#-------\n\n";
    const Vector3 position = object->position();
    // Vertices are written in world space, so this makes them relative to the object's position
    // while its rotation and scale still apply.
    object->SetPosition(Vector3::Zero());
    try {
        if (!makeSubmeshes)
            text += u"g " + name + u"\n";
        text += processTransform(*object, makeSubmeshes);
        WriteToFile(text, fileName);
    } catch (...) {
        // The object goes back to its place before the failure is turned into a log message; the
        // exception does not reach the caller.
        object->SetPosition(position);
        End();
        const auto failure = lang::ToExceptionObject(std::current_exception());
        platform::Debug::LogError(u"OBJExporter: " + failure->Message() + u" Nothing was exported.");
        return;
    }
    object->SetPosition(position);
    End();
    platform::Debug::Log(u"Exported Mesh: " + fileName);
}

} // namespace worldfiles
