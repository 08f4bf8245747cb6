/*
 * Splits triangles of a mesh into smaller ones and stores the result in that same mesh. A pass
 * (Subdivide4 or Subdivide9) loads the mesh into the member arrays, appends new vertices and a new
 * triangle list there, and WriteBack stores and empties them. During a pass newVectices lets
 * triangles with a common edge share the vertices made on it. Subdivide turns a level into passes;
 * SubdivideRecursive plans the outcome first, then repeats 4-way passes until none splits, or puts
 * the mesh back. The passes share these members and madeANewTriangle, so they must not overlap.
 */
#include "worldfiles/mesh/MeshHelper.h"

#include "lang/Cast.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "worldfiles/mesh/MeshText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace worldfiles {

using platform::Color;
using platform::Mesh;
using platform::Vector2;
using platform::Vector3;

namespace {

// Leaves an attribute either with one entry per vertex or empty. The GetNewVertex methods and
// WriteBack rely on this: they test only for empty before they index or store it.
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

// The edge map is not touched here; each pass clears newVectices itself.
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

// A triangle qualifies by area or by one long edge; an areaMin of 0 lets every triangle through
// and a distanceMin of 0 turns the edge test off. With legs 2 and 3 the area is 3, so areaMin 4
// fails, but the third edge of about 3.6 passes a distanceMin of 3. The indices are not checked
// here: callers do that first.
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

// Returns the midpoint's index, making the vertex at most once per edge and pass. Both directions
// are looked up because a neighbour wound the same way walks the shared edge backwards. Edges are
// matched by vertex index, so two vertices at the same place still get separate midpoints.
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
    // The mean of two different unit normals is shorter than 1, hence the normalising.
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

// Averages three vertices. When i3 repeats i1 the result lies a third of the way from i1 to i2: x
// values 0 and 3 give (0 + 3 + 0) / 3 = 1. Three different indices give the triangle's centre,
// which belongs to one triangle and is not put in the map.
int32_t MeshHelper::GetNewVertex9(int32_t i1, int32_t i2, int32_t i3)
{
    const bool onEdge = i3 == i1 || i3 == i2;
    // Only the given order is looked up, as an edge has two third points: (i1, i2) stands for the
    // one near i1 and (i2, i1) for the one near i2. Edge callers must therefore pass the near
    // corner first and again as i3.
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

// Stores the arrays as a mesh with a single submesh. Attributes that are empty here are not set on
// the mesh. The arrays are empty afterwards, so the result has to be read from the mesh.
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
    // Must come before SetTriangles, whose indices may no longer fit 16 bits. The format is only
    // ever widened here.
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
    // An incomplete triple at the end is dropped: 7 indices give two triangles.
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
    // The keys are vertex indices, which mean something only within one pass; an entry left from
    // another would return a wrong vertex.
    newVectices.clear();
    InitArrays(mesh);
    const std::vector<int32_t> triangles = mesh.GetTriangles();
    indices.reserve(triangles.size() * 4);
    // The vertex count is taken before the pass adds any, so an index that would only name a new
    // vertex stays invalid.
    EachTriangle(triangles, vertices.size(), [&](int32_t i1, int32_t i2, int32_t i3, bool valid) {
        if (valid && IsEligible(i1, i2, i3, areaMin, distanceMin)) {
            madeANewTriangle = true;
            const int32_t a = GetNewVertex4(i1, i2);
            const int32_t b = GetNewVertex4(i2, i3);
            const int32_t c = GetNewVertex4(i3, i1);
            // Three corner triangles and the middle one, all wound like the original; a, b and c
            // are the midpoints of edges 1-2, 2-3 and 3-1.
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
            // Each edge gets two points, the first near the corner where the edge starts: a1 is
            // near i1, a2 near i2, and so on round to c2 near i1.
            const int32_t a1 = GetNewVertex9(i1, i2, i1);
            const int32_t a2 = GetNewVertex9(i2, i1, i2);
            const int32_t b1 = GetNewVertex9(i2, i3, i2);
            const int32_t b2 = GetNewVertex9(i3, i2, i3);
            const int32_t c1 = GetNewVertex9(i3, i1, i3);
            const int32_t c2 = GetNewVertex9(i1, i3, i1);
            const int32_t d = GetNewVertex9(i1, i2, i3);
            // Three corner triangles, then six around the centre d, with the original winding.
            indices.insert(indices.end(),
                { i1, a1, c2, i2, b1, a2, i3, c1, b2, d, a1, a2, d, b1, b2, d, c1, c2, d, c2, a1, d, a2, b1, d, b2, c1 });
        } else {
            indices.insert(indices.end(), { i1, i2, i3 });
        }
    });
    WriteBack(mesh);
    newVectices.clear();
}

// Cuts each edge of an eligible triangle into level parts by factors of 3 and 2, rounding up a
// level with other factors: 5 becomes 6, one 9-way and one 4-way pass; 7 becomes 8, three 4-way
// passes.
void MeshHelper::Subdivide(const lang::Ref<Mesh>& mesh, int32_t level, float areaMin, float distanceMin)
{
    // Reset per call, so the flag tells whether this call split something; it stays false for a
    // level below 2.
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
        // What is left here is 1 or at least 5. Raising 1 would bring back level 2 and the loop
        // would never end.
        if (level > 3)
            ++level;
    }
}

namespace {

// Finer cuts than this many float steps at a triangle's coordinates leave its midpoints too
// rounded for the area and edge tests to settle.
constexpr double kPrecisionSteps = 32.0;

// The spacing of floats at magnitude m (m > 0).
double FloatStep(double m) { return std::ldexp(1.0, std::ilogb(static_cast<float>(m)) - 23); }

// The triangle total is a double because 4^64 is beyond any 64-bit integer.
struct RecursivePlan {
    int32_t passes = 0;      // passes the most divided triangle needs
    double triangles = 0.0;  // triangles after them
    // The first triangle cut finer than float precision: its coordinates' magnitude and its
    // last edge (0 when none is).
    double fineMagnitude = 0.0, fineEdge = 0.0;
};

// What the repeated 4-splits make of each triangle, in exact arithmetic: a split triangle's
// four children have a quarter of its area and half its edges, so a triangle needing k passes
// becomes 4^k triangles. Raises ArgumentException for a coordinate that is not finite.
RecursivePlan PlanRecursive(const Mesh& mesh, float areaMin, float distanceMin)
{
    const std::vector<Vector3>& v = mesh.vertices();
    // Checked before any measuring: NaN compares false with both thresholds, and an infinite area
    // stays infinite however often it is quartered. Vertices that no triangle uses are checked
    // too.
    for (size_t i = 0; i < v.size(); ++i)
        if (!std::isfinite(v[i].x) || !std::isfinite(v[i].y) || !std::isfinite(v[i].z))
            lang::Throw<lang::ArgumentException>(
                u"SubdivideRecursive refuses a mesh with a coordinate that is not a finite number (vertex " + lang::text::DecodeUtf8Lossy(std::to_string(i))
                + u").");
    RecursivePlan plan;
    const std::vector<int32_t> triangles = mesh.GetTriangles();
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int32_t idx[3] = { triangles[t], triangles[t + 1], triangles[t + 2] };
        bool valid = true;
        for (int32_t i : idx)
            valid = valid && i >= 0 && static_cast<size_t>(i) < v.size();
        // The passes copy such a triangle unchanged, so it counts as one.
        if (!valid) {
            plan.triangles += 1.0;
            continue;
        }
        double p[3][3];
        for (int k = 0; k < 3; ++k) {
            const Vector3 q = v[static_cast<size_t>(idx[k])];
            p[k][0] = q.x, p[k][1] = q.y, p[k][2] = q.z;
        }
        auto sub = [&](int a, int b, int c) { return p[a][c] - p[b][c]; };
        auto length = [&](int a, int b) { return std::sqrt(sub(a, b, 0) * sub(a, b, 0) + sub(a, b, 1) * sub(a, b, 1) + sub(a, b, 2) * sub(a, b, 2)); };
        const double cx = sub(0, 1, 1) * sub(0, 2, 2) - sub(0, 1, 2) * sub(0, 2, 1);
        const double cy = sub(0, 1, 2) * sub(0, 2, 0) - sub(0, 1, 0) * sub(0, 2, 2);
        const double cz = sub(0, 1, 0) * sub(0, 2, 1) - sub(0, 1, 1) * sub(0, 2, 0);
        double area = 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
        // The longest edge is enough, since IsEligible asks whether any edge is over the limit.
        double edge = std::max({ length(0, 1), length(0, 2), length(1, 2) });
        // The loop applies the test of IsEligible to ever smaller children; its areaMin of 0 case
        // is refused by SubdivideRecursive. With area 10, areaMin 1 and no edge limit, the area
        // goes 10, 2.5, 0.625: 2 passes, 16 triangles.
        int32_t passes = 0;
        // 4^64 triangles is past any cap; stop counting there.
        while (passes < 64 && (area >= areaMin || (distanceMin != 0.0f && edge > distanceMin))) {
            area /= 4.0;
            edge /= 2.0;
            ++passes;
        }
        plan.triangles += std::ldexp(1.0, 2 * passes);
        plan.passes = std::max(plan.passes, passes);
        // Unsplit triangles get no new vertices, so float precision does not matter for them.
        if (passes == 0 || plan.fineEdge != 0.0)
            continue;
        for (int c = 0; c < 3; ++c) {
            if (p[0][c] == p[1][c] && p[0][c] == p[2][c])
                continue; // a shared coordinate stays exact in every midpoint
            // The three values differ, so the magnitude is above 0 as FloatStep needs. Near 1000 a
            // float step is 2^-14, so a last edge under about 0.002 is too fine.
            const double magnitude = std::max({ std::fabs(p[0][c]), std::fabs(p[1][c]), std::fabs(p[2][c]) });
            if (edge < kPrecisionSteps * FloatStep(magnitude)) {
                plan.fineMagnitude = magnitude;
                plan.fineEdge = edge;
            }
        }
    }
    return plan;
}

// What a 4-split pass changes, to put a mesh back as it was.
struct MeshArrays {
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<Vector2> uv, uv2;
    platform::IndexFormat format;
    std::vector<std::pair<std::vector<int32_t>, platform::MeshTopology>> submeshes;

    explicit MeshArrays(const Mesh& mesh)
        : vertices(mesh.vertices()), normals(mesh.normals()), colors(mesh.colors()), uv(mesh.uv()), uv2(mesh.uv2()), format(mesh.indexFormat())
    {
        // WriteBack merges everything into one submesh, so each submesh is kept with its own
        // topology.
        for (int32_t i = 0; i < mesh.subMeshCount(); ++i)
            submeshes.emplace_back(mesh.GetIndices(i), mesh.GetTopology(i));
    }
    void PutBack(Mesh& mesh) const
    {
        mesh.SetIndexFormat(platform::IndexFormat::UInt32); // lets the old lists back in first
        // Comes before the index lists, as SetIndices addresses submeshes by number.
        mesh.SetSubMeshCount(static_cast<int32_t>(submeshes.size()));
        mesh.SetVertices(vertices);
        mesh.SetNormals(normals);
        mesh.SetColors(colors);
        mesh.SetUVs(uv);
        mesh.SetUV2s(uv2);
        for (size_t i = 0; i < submeshes.size(); ++i)
            mesh.SetIndices(submeshes[i].first, submeshes[i].second, static_cast<int32_t>(i));
        // The old format returns last, once the old lists have replaced the longer ones.
        mesh.SetIndexFormat(format);
    }
};

// Drops the fraction. The value must fit a signed 64-bit integer, which is why the caller limits
// the planned total to 9.0e18.
std::u16string Number(double value) { return lang::text::DecodeUtf8Lossy(std::to_string(static_cast<int64_t>(value))); }

} // namespace

// All refusals up to the first pass leave the mesh untouched. On success madeANewTriangle ends
// false, since the last pass is the one that split nothing.
void MeshHelper::SubdivideRecursive(const lang::Ref<Mesh>& mesh, float areaMin, float distanceMin)
{
    // Written as a negation so that NaN is refused as well; the same holds for distanceMin below.
    if (!(areaMin > 0.0f))
        lang::Throw<lang::ArgumentException>(u"SubdivideRecursive needs an areaMin greater than 0: with 0 every triangle stays eligible.");
    if (!(distanceMin >= 0.0f))
        lang::Throw<lang::ArgumentException>(u"SubdivideRecursive needs a distanceMin of 0 or more: below 0 every edge stays longer.");
    Mesh& target = lang::deref(mesh);
    const RecursivePlan plan = PlanRecursive(target, areaMin, distanceMin);
    if (plan.triangles > static_cast<double>(maxRecursiveTriangles))
        lang::Throw<lang::ArgumentException>(u"SubdivideRecursive would make about " + Number(std::min(plan.triangles, 9.0e18))
            + u" triangles, more than the cap of " + Number(static_cast<double>(maxRecursiveTriangles)) + u" (MeshHelper.maxRecursiveTriangles).");
    if (plan.fineEdge != 0.0)
        lang::Throw<lang::ArgumentException>(u"SubdivideRecursive refuses cuts finer than float precision: triangles at coordinates near "
            + MeshFloatText(static_cast<float>(plan.fineMagnitude)) + u" would be split to edges of " + MeshFloatText(static_cast<float>(plan.fineEdge)) + u".");
    // Rounding at a threshold may ask one splitting pass more than exact arithmetic; past
    // that, the passes would not settle.
    const MeshArrays before(target);
    int32_t pass = 0;
    for (;; ++pass) {
        // Level 2 is exactly one 4-way pass, and the call resets the flag tested next.
        Subdivide(mesh, 2, areaMin, distanceMin);
        if (!madeANewTriangle)
            return;
        // With 2 planned passes, passes 0 and 1 split and pass 2 should find nothing. A split in
        // pass 2 is tolerated, one in pass 3 stops the loop. Submesh 0 holds the whole list after
        // WriteBack.
        if (pass > plan.passes || static_cast<int64_t>(target.GetIndices(0).size() / 3) > maxRecursiveTriangles)
            break;
    }
    before.PutBack(target);
    // The splits have been undone, so the flag must not report them.
    madeANewTriangle = false;
    lang::Throw<lang::ArgumentException>(u"SubdivideRecursive stopped after " + Number(pass + 1)
        + u" passes: float rounding kept triangles eligible or past the cap. The mesh is as it was.");
}

lang::Ref<Mesh> MeshHelper::DuplicateMesh(const lang::Ref<Mesh>& mesh) { return lang::deref(mesh).Copy(); }

} // namespace worldfiles
