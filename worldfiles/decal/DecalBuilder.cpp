/*
 * Cuts receiver triangles down to the decal's box and collects the pieces as one mesh in the
 * decal's local space. BuildDecalForObject appends one receiver at a time to static buffers,
 * welding new corners to vertices already there, including those of earlier receivers. The caller
 * then runs Push once and CreateMesh last, which empties the buffers when it makes a mesh. A
 * caller that gets no mesh, or stops early, has to call ClearBuffers, or the leftovers join the
 * next decal.
 */
#include "worldfiles/decal/DecalBuilder.h"

#include "lang/Cast.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "worldfiles/decal/Decal.h"

#include <algorithm>

namespace worldfiles {

using platform::Plane;
using platform::Vector3;

const std::array<Plane, 6>& DecalBuilder::Planes()
{
    // The six faces of the unit cube around the origin, each half a unit out with its normal
    // pointing outward.
    static const std::array<Plane, 6> planes = {
        Plane::FromNormalAndPoint({ 1, 0, 0 }, { 0.5f, 0, 0 }),
        Plane::FromNormalAndPoint({ -1, 0, 0 }, { -0.5f, 0, 0 }),
        Plane::FromNormalAndPoint({ 0, 1, 0 }, { 0, 0.5f, 0 }),
        Plane::FromNormalAndPoint({ 0, -1, 0 }, { 0, -0.5f, 0 }),
        Plane::FromNormalAndPoint({ 0, 0, 1 }, { 0, 0, 0.5f }),
        Plane::FromNormalAndPoint({ 0, 0, -1 }, { 0, 0, -0.5f }),
    };
    return planes;
}

void DecalBuilder::BuildDecalForObject(const Decal& decal, const platform::GameObject& affectedObject)
{
    const platform::MeshFilter& filter = lang::deref(affectedObject.GetComponent<platform::MeshFilter>());
    const lang::Ref<platform::Mesh> mesh = filter.sharedMesh();
    if (!platform::IsAlive(mesh))
        return;
    // Marks where this receiver's new vertices begin, so that texture coordinates are later made
    // for these alone and stay one per vertex.
    const auto start = static_cast<int32_t>(bufVertices.size());
    // Read right to left: receiver space to world, then world to decal space, where the decal's
    // box is the unit cube.
    const platform::Matrix4x4 m = lang::deref(decal.transform()).worldToLocalMatrix() * affectedObject.transform()->localToWorldMatrix();
    const std::vector<Vector3>& vertices = mesh->vertices();
    const std::vector<int32_t> triangles = mesh->GetTriangles();
    const auto count = static_cast<int64_t>(vertices.size());
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int32_t i1 = triangles[t], i2 = triangles[t + 1], i3 = triangles[t + 2];
        if (i1 < 0 || i2 < 0 || i3 < 0 || i1 >= count || i2 >= count || i3 >= count)
            continue;
        const Vector3 p1 = m.MultiplyPoint(vertices[static_cast<size_t>(i1)]);
        const Vector3 p2 = m.MultiplyPoint(vertices[static_cast<size_t>(i2)]);
        const Vector3 p3 = m.MultiplyPoint(vertices[static_cast<size_t>(i3)]);
        const Vector3 normal = Vector3::Cross(p2 - p1, p3 - p1).Normalized();
        // Surfaces facing the projector have normals near local -z. At a maxAngle of 90, a side
        // wall with normal (1, 0, 0) lies at exactly 90 and is dropped, while one tilted 60
        // degrees stays.
        if (Vector3::Angle(Vector3::Back(), normal) >= decal.maxAngle)
            continue;
        std::optional<DecalPolygon> polygon = DecalPolygon { p1, p2, p3 };
        for (const Plane& plane : Planes()) {
            // Each plane cuts what the previous one left. An empty result ends the loop, since the
            // next round would dereference it.
            polygon = DecalPolygon::ClipPolygon(*polygon, plane);
            if (!polygon)
                break;
        }
        if (polygon)
            AddPolygon(*polygon, normal);
    }
    GenerateTexCoords(start, lang::deref(decal.sprite));
}

// Splits the polygon into a fan around its first corner, which works because a triangle cut by
// planes stays convex. Five corners give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4); fewer
// than three give none, though their first corner is still stored.
void DecalBuilder::AddPolygon(const DecalPolygon& polygon, Vector3 normal)
{
    if (polygon.vertices.empty())
        return;
    const int32_t first = AddVertex(polygon.vertices[0], normal);
    for (size_t i = 1; i + 1 < polygon.vertices.size(); ++i) {
        const int32_t second = AddVertex(polygon.vertices[i], normal);
        const int32_t third = AddVertex(polygon.vertices[i + 1], normal);
        bufIndices.insert(bufIndices.end(), { first, second, third });
    }
}

int32_t DecalBuilder::AddVertex(Vector3 vertex, Vector3 normal)
{
    const int32_t index = FindVertex(vertex);
    if (index == -1) {
        bufVertices.push_back(vertex);
        bufNormals.push_back(normal);
        return static_cast<int32_t>(bufVertices.size()) - 1;
    }
    Vector3& kept = bufNormals[static_cast<size_t>(index)];
    // Blends the new normal into the kept one: (0, 0, -1) met by (1, 0, 0) becomes about (0.71, 0,
    // -0.71). Later normals weigh more than earlier ones, so the result depends on the order of
    // triangles.
    kept = (kept + normal).Normalized();
    return index;
}

int32_t DecalBuilder::FindVertex(Vector3 vertex)
{
    // The first vertex within 0.01 wins. The distance is in decal space, so along an axis where
    // the box is 5 units long it spans 0.05 world units. The scan is linear, which makes a build's
    // cost grow with the square of its vertex count.
    for (size_t i = 0; i < bufVertices.size(); ++i)
        if (Vector3::Distance(bufVertices[i], vertex) < 0.01f)
            return static_cast<int32_t>(i);
    return -1;
}

// Turns the sprite's rect into fractions of the texture and maps local -0.5 to 0.5 across it. A
// rect at x 64, 128 wide, in a texture 256 wide covers 0.25 to 0.75, so a vertex at x 0.25 gets u
// 0.625.
void DecalBuilder::GenerateTexCoords(int32_t start, const platform::Sprite& sprite)
{
    platform::Rect rect = sprite.rect();
    const platform::Texture& texture = lang::deref(sprite.texture());
    const auto width = static_cast<float>(texture.width());
    const auto height = static_cast<float>(texture.height());
    rect.x /= width;
    rect.y /= height;
    rect.width /= width;
    rect.height /= height;
    for (size_t i = static_cast<size_t>(std::max(start, 0)); i < bufVertices.size(); ++i) {
        const Vector3 v = bufVertices[i];
        const float u = platform::Mathf::Lerp(rect.XMin(), rect.XMax(), v.x + 0.5f);
        const float w = platform::Mathf::Lerp(rect.YMin(), rect.YMax(), v.y + 0.5f);
        bufTexCoords.push_back({ u, w });
    }
}

void DecalBuilder::Push(float distance)
{
    // The distance is in decal space too: 0.009 along z in a box 2 units deep lifts the surface by
    // 0.018 world units.
    for (size_t i = 0; i < bufVertices.size(); ++i)
        bufVertices[i] += bufNormals[i] * distance;
}

lang::Ref<platform::Mesh> DecalBuilder::CreateMesh()
{
    if (bufIndices.empty())
        return nullptr;
    auto mesh = lang::MakeRef<platform::Mesh>();
    // 16-bit indices cannot address more vertices than this, so the wider format is chosen before
    // the triangles are handed over.
    if (bufVertices.size() > 65535)
        mesh->SetIndexFormat(platform::IndexFormat::UInt32);
    mesh->SetVertices(bufVertices);
    mesh->SetNormals(bufNormals);
    mesh->SetUVs(bufTexCoords);
    mesh->SetUV2s(bufTexCoords);
    mesh->SetTriangles(bufIndices);
    ClearBuffers();
    return mesh;
}

void DecalBuilder::ClearBuffers()
{
    bufVertices.clear();
    bufNormals.clear();
    bufTexCoords.clear();
    bufIndices.clear();
}

} // namespace worldfiles
