// The static pool of mesh wrappers: FIFO queues by colour flag, topology (0 triangles,
// 2 quads) and bucket size. Capacities are rounded into buckets (GetFinalSize); a request
// above 8192 primitives gets the largest bucket, 16383. A wrapper is queued at most once:
// Enqueue ignores one that is already in a queue. Main thread only.
#pragma once

#include "render/FifoQueue.h"
#include "render/TMeshWrapper.h"

#include <map>
#include <string>

namespace render {

class TMeshWrapperDictionary {
public:
    using Queue = FifoQueue<lang::Ref<TMeshWrapper>>;

    static void Init();
    // A wrapper of the bucket for `count` primitives: the oldest idle one, else a new one.
    // A topology other than 0 or 2 raises KeyNotFoundException.
    static lang::Ref<TMeshWrapper> GetAMeshWrapper(int32_t count, int32_t topology, bool colors);
    static void Enqueue(const lang::Ref<TMeshWrapper>& wrapper);
    static int32_t GetFinalSize(int32_t count, int32_t topology);
    static int32_t nextPowOfTwoOrHalf(int32_t count);
    static void MakeBufferForSize(int32_t count);
    static void DebugMeshWrappers();
    static void DebugTMeshWrapper(const TMeshWrapper& wrapper, const std::u16string& when);
    // Idle wrappers in all queues.
    static int32_t IdleCount();

    static void ResetForTests();

    static inline std::map<bool, std::map<int32_t, std::map<int32_t, Queue>>> mwDic;
    static inline bool initialized = false;
    static inline int32_t max = 16383;
    static inline bool debugMeshWrappers = false;
    static inline int32_t numbeOfMeshWrappersCreated = 0;
};

} // namespace render
