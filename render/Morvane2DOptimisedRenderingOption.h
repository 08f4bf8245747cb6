// The static switches of the 2D renderer and the rendering profile that sets them once at
// start-up from the graphics interface in use (Init, logged). Only cppMustUseQuadSystem
// changes afterwards (the native core keeps it). ResetForTests restores the defaults.
// Main thread only.
#pragma once

namespace render {

class Morvane2DOptimisedRenderingOption {
public:
    static void Init();
    static void ResetForTests();

    static inline bool NOPTIMISATIONS = true;
    static inline bool multiThreaded = false;
    static inline bool cppMustUseQuadSystem = true;
    static inline bool createCommandBufferInHostThreadWhileUploadingMeshes = false;
    static inline bool useInstancingForQuads = false;
    static inline bool useOurCommandBuffer = false;
    static inline bool SimpleQuadRectCross = false;
    static inline bool useAtlasesToOptimiseInstancingForQuads = false;
    static inline bool sendAllTexturesUpdateInOneCommandBuffer = false;
    static inline bool sendMeshesByOldHostSystemInsteadOfNative = false;
    static inline bool sendAllMeshesInOneCommandBuffer = true;
    static inline bool createAtlasTexturesAsync = false;
    static inline bool sendAtlasOnlyWhenQuadSystemNeedItInsteadOfSendingAll = false;
    static inline bool useBSPForQuadInstancingBatches = false;
    static inline bool useCPPBSP = false;
    static inline bool BSPMultiThreaded = false;
    static inline bool DEBUG_SHOWFRAMETIMEINLOG = false;
    static inline bool DEBUG_BSP = false;
};

} // namespace render
