// The shared unit quad, and the optional batching path: the frame's draws are queued as
// records and, at the frame end, runs of like unit quads that overlap nothing between them
// become instanced draws (one draw for many quads, per-instance "_config" in "_configArray"
// and matrices), grouped by the rectangle-overlap scan or by the node-occupancy BSP over a
// coarse screen grid. Like draws share texture (or both have none), material, filter, pass
// and alpha flag; an instanced draw uses the instanced variant of that material and never
// holds more than kMaxInstances members, so the batched frame equals the direct one.
// Records come from pools and go back at every frame end. Main thread only.
#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Texture.h"
#include "render/FifoQueue.h"
#include "render/TMeshWrapper.h"

#include <memory>
#include <mutex>
#include <vector>

namespace render {

class Texture2DWrapper;

class MeshDrawBatchingAndInstancing {
public:
    static constexpr int32_t kMaxInstances = 1023;

    virtual ~MeshDrawBatchingAndInstancing() = default;
    virtual bool IsInstanced() const { return false; }

    lang::Ref<TMeshWrapper> mesh;
    int32_t filterMode = 0;
    lang::Ref<platform::Material> mat;
    int32_t shaderPass = 0;
    bool isSimpleQuad = false;
    lang::Ref<platform::Texture> texture;
    platform::Matrix4x4 configMatrix;
    platform::Matrix4x4 modelMatrix;
    platform::Rect bounds;
    int32_t batchNumber = 0;
    bool IsAlreadyDrawn = false;

    static void Init() { ConfigureSimpleQuad(); }
    static void ConfigureSimpleQuad();
    static void Add(Texture2DWrapper* wrapper, const platform::Matrix4x4& config, const platform::Matrix4x4& model,
        const lang::Ref<TMeshWrapper>& mesh, const lang::Ref<platform::Material>& material, int32_t pass, int32_t filter, float x, float y,
        float width, float height);
    // Groups, records into the frame command buffer and releases every record.
    static void SendToCommandBuffer();
    static void InitBSP();

    static bool IsSameAs(const MeshDrawBatchingAndInstancing& a, const MeshDrawBatchingAndInstancing& b);
    static bool Intersec(const MeshDrawBatchingAndInstancing& a, const MeshDrawBatchingAndInstancing& b);

    // The rectangle-overlap scan and the BSP over `meshDraws`, each leaving the grouped list there.
    static void SimpleQuadRectCrossScan();
    static void ProcessBSP();

    static void ResetForTests();

    static inline lang::Ref<TMeshWrapper> simpleQuadMeshForInstancing;
    static inline std::vector<MeshDrawBatchingAndInstancing*> meshDraws;
    static inline std::mutex meshDrawsLock;
    static inline int32_t numberOfSimpleQuads = 0;
    static inline int32_t totalNumber = 0;
    static inline int32_t meshDrawUsed = 0;
    static inline int32_t meshDrawInstancedUsed = 0;
    static inline platform::MaterialPropertyBlock mpDrawMeshInstanced;
    static inline platform::MaterialPropertyBlock mpDrawMesh;
    static inline double timeLastFrame = 0.0;
    static inline bool DEBUGINSTANCING = false;
    static inline bool DEBUGONLYNUMBEROFBATCHED = true;
    static inline bool doNotBatchIfIntersec = true;
};

class MeshDrawInstanced final : public MeshDrawBatchingAndInstancing {
public:
    bool IsInstanced() const override { return true; }
    void Init(MeshDrawBatchingAndInstancing* first);
    void AddQuadMeshDraw(MeshDrawBatchingAndInstancing* member);
    void ClearInstanced();
    bool IntersectsAnyMember(const MeshDrawBatchingAndInstancing& draw) const;

    MeshDrawBatchingAndInstancing* baseMeshDrawForConfig = nullptr;
    std::vector<platform::Matrix4x4> configs;
    std::vector<platform::Matrix4x4> modelMatrixs;
    std::vector<MeshDrawBatchingAndInstancing*> meshDrawsInstances;
    bool Initialized = false;
};

} // namespace render
