/*
 * Sets up a mesh once at full capacity and can later send its arrays again. The constructor sizes
 * the arrays, hands them to the mesh, uploads, and only then asks for the native vertex buffer.
 * FeedMesh repeats the vertex part of that work, relying on sizes and indices that stay as the
 * constructor made them.
 */
#include "render/TMeshWrapper.h"

#include "render/Morvane2DOptimisedRenderingOption.h"

#include <numeric>

namespace render {

const lang::TypeInfo& TMeshWrapper::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TMeshWrapper",
        .baseType = &lang::Object::StaticType() });
    return type;
}

TMeshWrapper::TMeshWrapper(int32_t size_, int32_t meshTopology_, bool hasColors_)
    : size(size_), mesh(lang::MakeRef<platform::Mesh>()), meshTopology(meshTopology_), hasColors(hasColors_)
{
    // For a size of 100 this is 400 vertices with topology 2 and 300 with any other value. The
    // 16-bit indices below cannot reach past 65536 vertices, which is 16384 quads.
    const int32_t v = VertexCount(size, meshTopology);
    vertices.resize(static_cast<size_t>(v));
    texcoords.resize(static_cast<size_t>(v));
    if (hasColors)
        colors.resize(static_cast<size_t>(v));
    std::vector<int32_t> indices(static_cast<size_t>(v));
    // Index i names vertex i, so neighbouring primitives share no vertices and each can be written
    // on its own.
    std::iota(indices.begin(), indices.end(), 0);

    mesh->MarkDynamic();
    mesh->SetVertices(vertices);
    mesh->SetUVs(texcoords);
    mesh->SetIndexFormat(platform::IndexFormat::UInt16);
    mesh->ClearNormals();
    // Without colours this array is empty, not filled with a default.
    mesh->SetColors(colors);
    if (setIndicesFirstTime) {
        mesh->SetIndices(indices, static_cast<platform::MeshTopology>(meshTopology), 0);
        setIndicesFirstTime = false;
    }
    mesh->UploadMeshData(false);
    pointer = reinterpret_cast<int64_t>(mesh->GetNativeVertexBufferPtr(0));
    if (Morvane2DOptimisedRenderingOption::sendMeshesByOldHostSystemInsteadOfNative) {
        // The arrays never change size, so their storage stays where it is.
        gcVerticesAddress = vertices.data();
        gcUVAddress = texcoords.data();
        gcColorsAddress = hasColors ? colors.data() : nullptr;
    }
}

// The indices are not sent again, since they depend only on the fixed vertex count.
void TMeshWrapper::FeedMesh()
{
    mesh->SetVertices(vertices);
    mesh->SetUVs(texcoords);
    if (hasColors)
        mesh->SetColors(colors);
    mesh->UploadMeshData(false);
}

} // namespace render
