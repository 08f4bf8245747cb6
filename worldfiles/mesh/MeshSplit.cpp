/*
 * Cuts the mesh into a grid of child objects in two stages. Split first works out what can be
 * refused, the subdivided copy and the grid size, in local variables, and then replaces the old
 * cells and fills the base arrays. CreateMesh runs once per grid position, scans those arrays and
 * keeps the triangles that Distance places in its square. childen records the live cells, which
 * DestroyCells removes before a new split or on Clear.
 */
#include "worldfiles/mesh/MeshSplit.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/render/MeshFilter.h"
#include "worldfiles/PhysicParameters.h"
#include "worldfiles/mesh/MeshHelper.h"
#include "worldfiles/mesh/MeshText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace worldfiles {

using platform::Vector3;

const lang::TypeInfo& MeshSplit::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "MeshSplit",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

// Taking the larger difference makes the region within size / 2 of a centre a square: for size 16,
// a centroid 7 off on x and 7.5 off on the second axis gives 7.5 and is inside, though its
// straight-line distance is above 10. The remaining axis is ignored, so a cell has no limit in
// depth.
float MeshSplit::Distance(Vector3 a, Vector3 b) const
{
    const float second = secondaryAxis == Axis::y ? std::fabs(a.y - b.y) : std::fabs(a.z - b.z);
    return std::max(std::fabs(a.x - b.x), second);
}

void MeshSplit::DestroyCells()
{
    for (const auto& cell : childen)
        platform::EngineObject::DestroyImmediate(cell);
    childen.clear();
}

namespace {

// The cap keeps the conversion within 64 bits, as a huge or infinite count would not fit.
std::u16string CountText(double count) { return lang::text::DecodeUtf8Lossy(std::to_string(static_cast<int64_t>(std::min(count, 9.0e18)))); }

} // namespace

void MeshSplit::Split()
{
    auto filter = GetComponent<platform::MeshFilter>();
    lang::Ref<platform::Mesh> copy;
    platform::Bounds bounds {};
    int64_t columns = 0, rows = 0;
    const bool alongY = secondaryAxis == Axis::y;
    if (filter) {
        copy = MeshHelper::DuplicateMesh(filter->sharedMesh());
        // The shared setting replaces the component's own size on each split, even one that is
        // refused further down.
        size = PhysicParameters::meshSplitArear;
        MeshHelper::SubdivideRecursive(copy, PhysicParameters::meshSubdivideForSpotLightTriangleMinimumAreaForSubdivideByFour,
            PhysicParameters::meshSubdivideForSpotLightTriangleMinimumSideLengthForSubdivideByFourIfOverMiniArea);
        // Cell starts min, min + size, ... while not past max + size on each axis, counted in
        // doubles before any cell is made (the old cells stay on a refusal).
        bounds = copy->bounds();
        const double spanX = static_cast<double>(bounds.max().x) - bounds.min().x;
        const double spanS = alongY ? static_cast<double>(bounds.max().y) - bounds.min().y : static_cast<double>(bounds.max().z) - bounds.min().z;
        // One start at min, one for each whole size in the span, and one more past max: a span of
        // 40 with size 16 gives floor(2.5) + 2 = 4, starting at 0, 16, 32 and 48 from min.
        const double columnCount = std::floor(spanX / size) + 2.0, rowCount = std::floor(spanS / size) + 2.0;
        // Written as a negated <= because NaN fails every comparison: a zero span over a zero size
        // is caught here too, where a plain > would let it through.
        if (!(columnCount * rowCount <= static_cast<double>(maxCells)))
            lang::Throw<lang::ArgumentException>(u"MeshSplit.Split would make " + CountText(columnCount * rowCount) + u" cells, more than the cap of "
                + CountText(static_cast<double>(maxCells)) + u" (MeshSplit.maxCells).");
        columns = static_cast<int64_t>(columnCount);
        rows = static_cast<int64_t>(rowCount);
    }
    // Comes after everything that can throw, and runs without a filter too, so the old cells go in
    // that case as well.
    DestroyCells();
    if (!filter) {
        platform::Debug::Log(u"Mesh Filter is missing");
        return;
    }
    baseMesh = copy;
    baseRenderer = GetComponent<platform::MeshRenderer>();
    if (baseRenderer)
        baseRenderer->SetEnabled(false);
    baseVerticles = baseMesh->vertices();
    baseTriangles = baseMesh->GetTriangles();
    baseUvs = baseMesh->uv();
    // CreateMesh checks an index against the vertices alone and then reads baseUvs with it, so
    // both lists must have the same length.
    if (baseUvs.size() != baseVerticles.size())
        baseUvs.assign(baseVerticles.size(), platform::Vector2 {});

    // Cells walked by index: a running float sum stops moving at 2^24 and beyond.
    const double xMin = bounds.min().x;
    const double sMin = alongY ? bounds.min().y : bounds.min().z;
    // The pivot is the cell's centre: with a minimum of -20 and size 16, column 0 is centred on
    // -12 and column 1 on 4.
    const double half = size / 2.0;
    for (int64_t row = 0; row < rows; ++row) {
        const auto s = static_cast<float>(sMin + static_cast<double>(row) * size + half);
        for (int64_t column = 0; column < columns; ++column) {
            const auto x = static_cast<float>(xMin + static_cast<double>(column) * size + half);
            CreateMesh(alongY ? Vector3 { x, s, 0.0f } : Vector3 { x, 0.0f, s });
        }
    }
}

void MeshSplit::CreateMesh(Vector3 pivot)
{
    const std::u16string pivotText = MeshVectorText(pivot);
    auto cell = platform::GameObject::Create(u"SubMesh " + pivotText);
    // With an identity local transform the cell shares this object's local space, so vertices can
    // be copied unchanged.
    cell->transform()->SetParent(transform(), false);
    cell->transform()->SetLocalPosition(Vector3::Zero());
    cell->transform()->SetLocalRotation(platform::Quaternion::Identity());
    cell->transform()->SetLocalScale(Vector3::One());
    auto filter = cell->AddComponent<platform::MeshFilter>();
    auto renderer = cell->AddComponent<platform::MeshRenderer>();
    if (auto own = GetComponent<platform::MeshRenderer>())
        renderer->SetSharedMaterial(own->sharedMaterial());
    renderer->SetShadowCastingMode(platform::ShadowCastingMode::Off);
    renderer->SetReceiveShadows(false);
    renderer->SetMotionVectorGenerationMode(platform::MotionVectorGenerationMode::ForceNoMotion);
    renderer->SetLightProbeUsage(platform::LightProbeUsage::Off);
    renderer->SetReflectionProbeUsage(platform::ReflectionProbeUsage::Off);
    if (!useSortingLayerFromThisMesh) {
        renderer->SetSortingLayerName(renderLayerName);
        renderer->SetSortingOrder(renderLayerIndex);
    } else if (baseRenderer) {
        renderer->SetSortingLayerName(baseRenderer->sortingLayerName());
        renderer->SetSortingOrder(baseRenderer->sortingOrder());
    }

    std::vector<Vector3> vertices;
    std::vector<platform::Vector2> uvs;
    std::vector<int32_t> triangles;
    const size_t count = baseVerticles.size();
    // The full list is read for every cell, so the work grows with cells times triangles. An
    // incomplete triple at the end is ignored.
    for (size_t t = 0; t + 2 < baseTriangles.size(); t += 3) {
        const int32_t i[3] = { baseTriangles[t], baseTriangles[t + 1], baseTriangles[t + 2] };
        if (i[0] < 0 || i[1] < 0 || i[2] < 0 || static_cast<size_t>(i[0]) >= count || static_cast<size_t>(i[1]) >= count
            || static_cast<size_t>(i[2]) >= count)
            continue;
        // Whole triangles are assigned by centroid and not cut at the border, so a cell's mesh may
        // reach a little outside its square.
        const Vector3 c = (baseVerticles[static_cast<size_t>(i[0])] + baseVerticles[static_cast<size_t>(i[1])] + baseVerticles[static_cast<size_t>(i[2])]) / 3.0f;
        if (Distance(c, pivot) > size / 2.0f)
            continue;
        // Each corner gets its own vertex, even when triangles share it in the base mesh, so the
        // new indices simply run 0, 1, 2 and on.
        for (int32_t k : i) {
            triangles.push_back(static_cast<int32_t>(vertices.size()));
            vertices.push_back(baseVerticles[static_cast<size_t>(k)]);
            uvs.push_back(baseUvs[static_cast<size_t>(k)]);
        }
    }
    // The object was made before its contents were known; an empty one is removed here and never
    // enters childen.
    if (triangles.empty()) {
        platform::EngineObject::DestroyImmediate(cell);
        return;
    }
    childen.push_back(cell);
    auto mesh = lang::MakeRef<platform::Mesh>();
    mesh->SetName(pivotText);
    // The format must be wide enough before the indices are set: 21,845 triangles give 65,535
    // vertices and stay as they are, one more triangle switches to 32 bits.
    if (vertices.size() > 65535)
        mesh->SetIndexFormat(platform::IndexFormat::UInt32);
    mesh->SetVertices(vertices);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles);
    mesh->RecalculateNormals();
    filter->SetMesh(mesh);
    cell->SetStatic(true);
}

void MeshSplit::Clear()
{
    DestroyCells();
    // Looked up afresh instead of through baseRenderer, so it works even if no split has run.
    if (auto renderer = GetComponent<platform::MeshRenderer>())
        renderer->SetEnabled(true);
}

} // namespace worldfiles
