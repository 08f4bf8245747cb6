// Builds a decal's mesh: the triangles of each receiving mesh, in the decal's own space, that
// face the projection (less than maxAngle from the decal's -z) are clipped by the six faces
// of the unit box, fanned into the shared buffers with vertices closer than 0.01 welded (over
// every receiver of the rebuild, their normals averaged), given texture coordinates from the
// sprite's rectangle (the box's x and y are the image's axes), pushed along their normals
// and made into one mesh. The buffers are shared by all decals and emptied when a mesh is made
// (ClearBuffers empties them after a failed rebuild). Main thread only; one rebuild at a time.
#pragma once

#include "lang/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Forward.h"
#include "worldfiles/decal/DecalPolygon.h"

#include <array>
#include <cstdint>
#include <vector>

namespace worldfiles {

class Decal;

class DecalBuilder {
public:
    static inline std::vector<platform::Vector3> bufVertices;
    static inline std::vector<platform::Vector3> bufNormals;
    static inline std::vector<platform::Vector2> bufTexCoords;
    static inline std::vector<int32_t> bufIndices;

    // right, left, top, bottom, front, back: the faces of the unit box, in clipping order.
    static const std::array<platform::Plane, 6>& Planes();

    // Adds the receiver's clipped triangles; a receiver without a mesh filter is a
    // null-reference failure, one whose filter has no mesh adds nothing.
    static void BuildDecalForObject(const Decal& decal, const platform::GameObject& affectedObject);
    static void Push(float distance);
    // Nothing while no triangle was added; else the mesh, and the buffers are emptied.
    static lang::Ref<platform::Mesh> CreateMesh();
    static void ClearBuffers();

    static void AddPolygon(const DecalPolygon& polygon, platform::Vector3 normal);
    static int32_t AddVertex(platform::Vector3 vertex, platform::Vector3 normal);
    static int32_t FindVertex(platform::Vector3 vertex);
    static void GenerateTexCoords(int32_t start, const platform::Sprite& sprite);
};

} // namespace worldfiles
