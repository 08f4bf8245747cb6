#include "worldfiles/mesh/MeshSplit.h"

#include "platform/Log.h"
#include "platform/render/MeshFilter.h"
#include "worldfiles/PhysicParameters.h"
#include "worldfiles/mesh/MeshHelper.h"
#include "worldfiles/mesh/MeshText.h"

#include <cmath>

namespace worldfiles {

using platform::Vector3;

const lang::TypeInfo& MeshSplit::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "MeshSplit",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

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

void MeshSplit::Split()
{
    auto filter = GetComponent<platform::MeshFilter>();
    lang::Ref<platform::Mesh> copy;
    if (filter) {
        copy = MeshHelper::DuplicateMesh(filter->sharedMesh());
        size = PhysicParameters::meshSplitArear;
        MeshHelper::SubdivideRecursive(copy, PhysicParameters::meshSubdivideForSpotLightTriangleMinimumAreaForSubdivideByFour,
            PhysicParameters::meshSubdivideForSpotLightTriangleMinimumSideLengthForSubdivideByFourIfOverMiniArea);
    }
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
    if (baseUvs.size() != baseVerticles.size())
        baseUvs.assign(baseVerticles.size(), platform::Vector2 {});

    const platform::Bounds bounds = baseMesh->bounds();
    const Vector3 min = bounds.min(), max = bounds.max();
    const bool alongY = secondaryAxis == Axis::y;
    const float sMin = alongY ? min.y : min.z;
    const float sMax = alongY ? max.y : max.z;
    for (float s = sMin; s <= sMax + size; s += size)
        for (float x = min.x; x <= max.x + size; x += size)
            CreateMesh(alongY ? Vector3 { x + size / 2.0f, s + size / 2.0f, 0.0f } : Vector3 { x + size / 2.0f, 0.0f, s + size / 2.0f });
}

void MeshSplit::CreateMesh(Vector3 pivot)
{
    const std::u16string pivotText = MeshVectorText(pivot);
    auto cell = platform::GameObject::Create(u"SubMesh " + pivotText);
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
    for (size_t t = 0; t + 2 < baseTriangles.size(); t += 3) {
        const int32_t i[3] = { baseTriangles[t], baseTriangles[t + 1], baseTriangles[t + 2] };
        if (i[0] < 0 || i[1] < 0 || i[2] < 0 || static_cast<size_t>(i[0]) >= count || static_cast<size_t>(i[1]) >= count
            || static_cast<size_t>(i[2]) >= count)
            continue;
        const Vector3 c = (baseVerticles[static_cast<size_t>(i[0])] + baseVerticles[static_cast<size_t>(i[1])] + baseVerticles[static_cast<size_t>(i[2])]) / 3.0f;
        if (Distance(c, pivot) > size / 2.0f)
            continue;
        for (int32_t k : i) {
            triangles.push_back(static_cast<int32_t>(vertices.size()));
            vertices.push_back(baseVerticles[static_cast<size_t>(k)]);
            uvs.push_back(baseUvs[static_cast<size_t>(k)]);
        }
    }
    if (triangles.empty()) {
        platform::EngineObject::DestroyImmediate(cell);
        return;
    }
    childen.push_back(cell);
    auto mesh = lang::MakeRef<platform::Mesh>();
    mesh->SetName(pivotText);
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
    if (auto renderer = GetComponent<platform::MeshRenderer>())
        renderer->SetEnabled(true);
}

} // namespace worldfiles
