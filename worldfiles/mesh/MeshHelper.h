// Subdivision of a mesh's triangles: one pass splits each eligible triangle in 4 (edge
// midpoints) or in 9 (edge third-points and the centre); Subdivide runs passes for a level,
// SubdivideRecursive repeats 4-splits until no triangle is eligible. A triangle is eligible
// when areaMin is 0 or its area reaches areaMin, else when distanceMin is not 0 and one of
// its edges is longer. Neighbouring triangles share the new vertices of their common edge
// through a dictionary keyed by the edge's two indices (64 bits: first << 32 | second, so
// no two edges share a key whatever the vertex count). Positions are averaged, normals
// averaged and normalised, colours and both texture-coordinate sets averaged. A pass reads the
// mesh once into the working set, writes it back once, and leaves the mesh with one submesh
// holding every triangle (32-bit indices once it has more than 65,535 vertices).
// An attribute list whose length is not the vertex count is dropped; a triangle with an
// index outside the vertices is copied unchanged. SubdivideRecursive plans its passes before
// the first one and refuses, with the mesh untouched, what would never end or not fit: a
// coordinate that is not finite, a result above maxRecursiveTriangles, cuts finer than float
// precision at the mesh's coordinates. Main thread only: the working set is shared static
// state.
#pragma once

#include "lang/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace worldfiles {

class MeshHelper {
public:
    static inline std::vector<platform::Vector3> vertices;
    static inline std::vector<platform::Vector3> normals;
    static inline std::vector<platform::Color> colors;
    static inline std::vector<platform::Vector2> uv;
    static inline std::vector<platform::Vector2> uv1;
    static inline std::vector<platform::Vector2> uv2;
    static inline std::vector<int32_t> indices;
    static inline std::unordered_map<uint64_t, int32_t> newVectices;
    static inline bool madeANewTriangle = false;

    // The most triangles SubdivideRecursive may leave; a call that would make more is refused
    // before its first pass. A setting (16,777,216 unless set).
    static inline int64_t maxRecursiveTriangles = int64_t { 1 } << 24;

    // The key of the directed edge (first, second).
    static uint64_t EdgeKey(int32_t first, int32_t second)
    {
        return (static_cast<uint64_t>(static_cast<uint32_t>(first)) << 32) | static_cast<uint32_t>(second);
    }

    // Splits by a factor of about `level` (9-splits for each factor 3, 4-splits for each
    // factor 2, a prime factor above 3 taken as the next number); nothing below 2.
    static void Subdivide(const lang::Ref<platform::Mesh>& mesh, int32_t level, float areaMin, float distanceMin);
    static void Subdivide4(const lang::Ref<platform::Mesh>& mesh, float areaMin, float distanceMin);
    static void Subdivide9(const lang::Ref<platform::Mesh>& mesh, float areaMin, float distanceMin);
    // ArgumentException before any pass unless areaMin > 0 and distanceMin >= 0 (otherwise
    // some triangle stays eligible for ever), for a coordinate that is NaN or infinite, when
    // the result would pass maxRecursiveTriangles (each eligible triangle of area A becomes
    // about A / areaMin triangles), or when the last cuts would be finer than float precision
    // at the triangle's coordinates. Should float rounding still keep triangles eligible past
    // the planned passes, the mesh is put back as it was and ArgumentException raised.
    static void SubdivideRecursive(const lang::Ref<platform::Mesh>& mesh, float areaMin, float distanceMin);
    static lang::Ref<platform::Mesh> DuplicateMesh(const lang::Ref<platform::Mesh>& mesh);

    static void InitArrays(const platform::Mesh& mesh);
    static void CleanUp();

private:
    static bool IsEligible(int32_t i1, int32_t i2, int32_t i3, float areaMin, float distanceMin);
    static int32_t GetNewVertex4(int32_t i1, int32_t i2);
    static int32_t GetNewVertex9(int32_t i1, int32_t i2, int32_t i3);
    static void WriteBack(platform::Mesh& mesh);
};

} // namespace worldfiles
