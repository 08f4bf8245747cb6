// One pooled dynamic mesh of fixed capacity (`size` primitives: quads or triangles), whose
// native vertex buffer the native core writes (layout in platform/render/Mesh.h and
// docs/RENDER.md). Built once and never resized or destroyed: it lives either in a pool
// queue or in a frame's draw list. `pooled` marks a wrapper that sits in a queue, so that
// it is never queued twice. Main thread only, except the vertex buffer's bytes.
#pragma once

#include "lang/Object.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

#include <cstdint>
#include <vector>

namespace render {

class TMeshWrapper final : public lang::Object {
    MORVANE_OBJECT_TYPE(TMeshWrapper)
public:
    TMeshWrapper(int32_t size, int32_t meshTopology, bool hasColors);

    static int32_t VertexCount(int32_t size, int32_t topology) { return topology == 2 ? size * 4 : size * 3; }
    void Dispose() {}

    int32_t size;
    lang::Ref<platform::Mesh> mesh;
    int32_t meshTopology;
    int64_t pointer = 0;
    bool hasColors;
    bool setIndicesFirstTime = true;
    std::vector<platform::Vector3> vertices;
    std::vector<platform::Vector2> texcoords;
    std::vector<platform::Color> colors;
    void* gcVerticesAddress = nullptr;
    void* gcUVAddress = nullptr;
    void* gcColorsAddress = nullptr;
    bool pooled = false;

    // Gives the arrays to the mesh again and uploads them (the per-array upload mode).
    void FeedMesh();
};

} // namespace render
