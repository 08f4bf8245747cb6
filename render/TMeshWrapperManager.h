// The current-mesh interface through which the native core takes a pooled mesh for its next
// draw, learns its vertex capacity and vertex-buffer address, and announces that the vertex
// data is ready (in the upload mode the rendering options chose). A current mesh that is
// replaced before it was drawn goes back to the pool.
// Threads: main thread, except AMeshSentToOpenGLHasBeenDone (the native render thread), which
// touches only the pending list under lockObject.
#pragma once

#include "render/TMeshWrapper.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace render {

class TMeshWrapperManager {
public:
    static void SetMeshTopology(int32_t topology) { meshTopology = topology; }
    static void SetSize(int32_t primitives) { size = primitives; }
    static void SetColors(bool withColors) { colors = withColors; }
    static void PrepareMesh();
    // Before any PrepareMesh: NullReferenceException.
    static int32_t GetRealMeshSize();
    static int64_t GetPointer() { return pointer; }
    static void SendToOpenGL(int64_t address);
    static void AMeshSentToOpenGLHasBeenDone(int64_t address);
    // The current mesh for a draw ("ALREADY USED" when it was drawn already); null before any
    // PrepareMesh.
    static lang::Ref<TMeshWrapper> GetMeshWrapper();
    static size_t PendingCount();

    static void ResetForTests();

    static inline lang::Ref<TMeshWrapper> mw;
    static inline int32_t size = 0;
    static inline int32_t meshTopology = 0;
    static inline bool colors = false;
    static inline int64_t pointer = 0;
    static inline std::mutex lockObject;
    static inline std::vector<int64_t> meshWaitSendToOpenGL;
    static inline bool used = true;
};

} // namespace render
