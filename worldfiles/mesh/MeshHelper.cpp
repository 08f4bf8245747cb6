#include "worldfiles/mesh/MeshHelper.h"

#include "lang/Cast.h"
#include "lang/Exception.h"

#include <cmath>

namespace worldfiles {

using platform::Color;
using platform::Mesh;
using platform::Vector2;
using platform::Vector3;

namespace {

template <class T>
void TakeIfWhole(std::vector<T>& into, const std::vector<T>& from, size_t count)
{
    if (from.size() == count)
        into = from;
    else
        into.clear();
}

} // namespace

void MeshHelper::InitArrays(const Mesh& mesh)
{
    vertices = mesh.vertices();
    const size_t n = vertices.size();
    TakeIfWhole(normals, mesh.normals(), n);
    TakeIfWhole(colors, mesh.colors(), n);
    TakeIfWhole(uv, mesh.uv(), n);
    TakeIfWhole(uv1, mesh.uv2(), n);
    TakeIfWhole(uv2, mesh.uv2(), n);
    indices.clear();
}

void MeshHelper::CleanUp()
{
    vertices.clear();
    normals.clear();
    colors.clear();
    uv.clear();
    uv1.clear();
    uv2.clear();
    indices.clear();
}

bool MeshHelper::IsEligible(int32_t i1, int32_t i2, int32_t i3, float areaMin, float distanceMin)
{
    const Vector3 p1 = vertices[static_cast<size_t>(i1)];
    const Vector3 p2 = vertices[static_cast<size_t>(i2)];
    const Vector3 p3 = vertices[static_cast<size_t>(i3)];
    const float area = Vector3::Cross(p1 - p2, p1 - p3).Magnitude() * 0.5f;
    if (areaMin == 0.0f || area >= areaMin)
        return true;
    return distanceMin != 0.0f
        && (Vector3::Distance(p1, p2) > distanceMin || Vector3::Distance(p1, p3) > distanceMin || Vector3::Distance(p2, p3) > distanceMin);
}

int32_t MeshHelper::GetNewVertex4(int32_t i1, int32_t i2)
{
    if (auto it = newVectices.find(EdgeKey(i2, i1)); it != newVectices.end())
        return it->second;
    if (auto it = newVectices.find(EdgeKey(i1, i2)); it != newVectices.end())
        return it->second;
    const auto newIndex = static_cast<int32_t>(vertices.size());
    newVectices.emplace(EdgeKey(i1, i2), newIndex);
    const auto a = static_cast<size_t>(i1), b = static_cast<size_t>(i2);
    vertices.push_back((vertices[a] + vertices[b]) * 0.5f);
    if (!normals.empty())
        normals.push_back((normals[a] + normals[b]).Normalized());
    if (!colors.empty())
        colors.push_back((colors[a] + colors[b]) * 0.5f);
    if (!uv.empty())
        uv.push_back((uv[a] + uv[b]) * 0.5f);
    if (!uv1.empty())
        uv1.push_back((uv1[a] + uv1[b]) * 0.5f);
    if (!uv2.empty())
        uv2.push_back((uv2[a] + uv2[b]) * 0.5f);
    return newIndex;
}

int32_t MeshHelper::GetNewVertex9(int32_t i1, int32_t i2, int32_t i3)
{
    const bool onEdge = i3 == i1 || i3 == i2;
    if (onEdge)
        if (auto it = newVectices.find(EdgeKey(i1, i2)); it != newVectices.end())
            return it->second;
    const auto newIndex = static_cast<int32_t>(vertices.size());
    if (onEdge)
        newVectices.emplace(EdgeKey(i1, i2), newIndex);
    const auto a = static_cast<size_t>(i1), b = static_cast<size_t>(i2), c = static_cast<size_t>(i3);
    vertices.push_back((vertices[a] + vertices[b] + vertices[c]) / 3.0f);
    if (!normals.empty())
        normals.push_back((normals[a] + normals[b] + normals[c]).Normalized());
    if (!colors.empty())
        colors.push_back((colors[a] + colors[b] + colors[c]) / 3.0f);
    if (!uv.empty())
        uv.push_back((uv[a] + uv[b] + uv[c]) / 3.0f);
    if (!uv1.empty())
        uv1.push_back((uv1[a] + uv1[b] + uv1[c]) / 3.0f);
    if (!uv2.empty())
        uv2.push_back((uv2[a] + uv2[b] + uv2[c]) / 3.0f);
    return newIndex;
}

void MeshHelper::WriteBack(Mesh& mesh)
{
    mesh.SetVertices(vertices);
    if (!normals.empty())
        mesh.SetNormals(normals);
    if (!colors.empty())
        mesh.SetColors(colors);
    if (!uv.empty())
        mesh.SetUVs(uv);
    if (!uv1.empty())
        mesh.SetUV2s(uv1);
    if (!uv2.empty())
        mesh.SetUV2s(uv2);
    if (vertices.size() > 65535)
        mesh.SetIndexFormat(platform::IndexFormat::UInt32);
    mesh.SetSubMeshCount(1);
    mesh.SetTriangles(indices);
    CleanUp();
}

namespace {

// The triangles of the mesh whose three indices name vertices; the others stay as they are.
template <class Split>
void EachTriangle(const std::vector<int32_t>& triangles, size_t vertexCount, Split&& split)
{
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int32_t i1 = triangles[t], i2 = triangles[t + 1], i3 = triangles[t + 2];
        const bool valid = i1 >= 0 && i2 >= 0 && i3 >= 0 && static_cast<size_t>(i1) < vertexCount && static_cast<size_t>(i2) < vertexCount
            && static_cast<size_t>(i3) < vertexCount;
        split(i1, i2, i3, valid);
    }
}

} // namespace

void MeshHelper::Subdivide4(const lang::Ref<Mesh>& meshRef, float areaMin, float distanceMin)
{
    Mesh& mesh = lang::deref(meshRef);
    newVectices.clear();
    InitArrays(mesh);
    const std::vector<int32_t> triangles = mesh.GetTriangles();
    indices.reserve(triangles.size() * 4);
    EachTriangle(triangles, vertices.size(), [&](int32_t i1, int32_t i2, int32_t i3, bool valid) {
        if (valid && IsEligible(i1, i2, i3, areaMin, distanceMin)) {
            madeANewTriangle = true;
            const int32_t a = GetNewVertex4(i1, i2);
            const int32_t b = GetNewVertex4(i2, i3);
            const int32_t c = GetNewVertex4(i3, i1);
            indices.insert(indices.end(), { i1, a, c, i2, b, a, i3, c, b, a, b, c });
        } else {
            indices.insert(indices.end(), { i1, i2, i3 });
        }
    });
    WriteBack(mesh);
    newVectices.clear();
}

void MeshHelper::Subdivide9(const lang::Ref<Mesh>& meshRef, float areaMin, float distanceMin)
{
    Mesh& mesh = lang::deref(meshRef);
    newVectices.clear();
    InitArrays(mesh);
    const std::vector<int32_t> triangles = mesh.GetTriangles();
    indices.reserve(triangles.size() * 9);
    EachTriangle(triangles, vertices.size(), [&](int32_t i1, int32_t i2, int32_t i3, bool valid) {
        if (valid && IsEligible(i1, i2, i3, areaMin, distanceMin)) {
            madeANewTriangle = true;
            const int32_t a1 = GetNewVertex9(i1, i2, i1);
            const int32_t a2 = GetNewVertex9(i2, i1, i2);
            const int32_t b1 = GetNewVertex9(i2, i3, i2);
            const int32_t b2 = GetNewVertex9(i3, i2, i3);
            const int32_t c1 = GetNewVertex9(i3, i1, i3);
            const int32_t c2 = GetNewVertex9(i1, i3, i1);
            const int32_t d = GetNewVertex9(i1, i2, i3);
            indices.insert(indices.end(),
                { i1, a1, c2, i2, b1, a2, i3, c1, b2, d, a1, a2, d, b1, b2, d, c1, c2, d, c2, a1, d, a2, b1, d, b2, c1 });
        } else {
            indices.insert(indices.end(), { i1, i2, i3 });
        }
    });
    WriteBack(mesh);
    newVectices.clear();
}

void MeshHelper::Subdivide(const lang::Ref<Mesh>& mesh, int32_t level, float areaMin, float distanceMin)
{
    madeANewTriangle = false;
    if (level < 2)
        return;
    lang::deref(mesh);
    while (level > 1) {
        while (level % 3 == 0) {
            Subdivide9(mesh, areaMin, distanceMin);
            level /= 3;
        }
        while (level % 2 == 0) {
            Subdivide4(mesh, areaMin, distanceMin);
            level /= 2;
        }
        if (level > 3)
            ++level;
    }
}

void MeshHelper::SubdivideRecursive(const lang::Ref<Mesh>& mesh, float areaMin, float distanceMin)
{
    if (!(areaMin > 0.0f))
        lang::Throw<lang::ArgumentException>(u"SubdivideRecursive needs an areaMin greater than 0: with 0 every triangle stays eligible.");
    if (!(distanceMin >= 0.0f))
        lang::Throw<lang::ArgumentException>(u"SubdivideRecursive needs a distanceMin of 0 or more: below 0 every edge stays longer.");
    lang::deref(mesh);
    do
        Subdivide(mesh, 2, areaMin, distanceMin);
    while (madeANewTriangle);
}

lang::Ref<Mesh> MeshHelper::DuplicateMesh(const lang::Ref<Mesh>& mesh) { return lang::deref(mesh).Copy(); }

} // namespace worldfiles
