/*
 * Turns the graphics interface into a set of renderer switches, each case writing only the ones
 * its profile decides. The values are plain statics that the renderer reads as it runs, so a
 * profile affects only work done after it is set.
 */
#include "render/Morvane2DOptimisedRenderingOption.h"

#include "platform/Log.h"
#include "platform/render/SystemInfo.h"

namespace render {

void Morvane2DOptimisedRenderingOption::Init()
{
    using platform::GraphicsDeviceType;
    switch (platform::SystemInfo::graphicsDeviceType()) {
    case GraphicsDeviceType::OpenGLES3:
    case GraphicsDeviceType::Direct3D11:
        // False lets MorvaneC2DRenderer attach the frame command buffer to its camera; it tests
        // this while attaching, so the profile must be chosen before that.
        NOPTIMISATIONS = false;
        useInstancingForQuads = true;
        SimpleQuadRectCross = true;
        platform::Debug::Log(platform::SystemInfo::graphicsDeviceType() == GraphicsDeviceType::OpenGLES3
                ? u"Morvane2DOptimisedRenderingOption:OpenGLES3"
                : u"Morvane2DOptimisedRenderingOption:Direct3D11");
        break;
    case GraphicsDeviceType::OpenGLES2:
        NOPTIMISATIONS = true;
        useInstancingForQuads = false;
        SimpleQuadRectCross = false;
        platform::Debug::Log(u"Morvane2DOptimisedRenderingOption:OpenGLES2");
        break;
    case GraphicsDeviceType::Metal:
        NOPTIMISATIONS = false;
        useInstancingForQuads = true;
        SimpleQuadRectCross = true;
        // No other case writes this switch, so it keeps its earlier value there.
        sendMeshesByOldHostSystemInsteadOfNative = true;
        platform::Debug::Log(u"Morvane2DOptimisedRenderingOption:Metal");
        break;
    default:
        // Nothing is set here: after a plain start the header's defaults stay, with NOPTIMISATIONS
        // true.
        platform::Debug::Log(u"Morvane2DOptimisedRenderingOption:no profile");
        break;
    }
}

void Morvane2DOptimisedRenderingOption::ResetForTests()
{
    NOPTIMISATIONS = true;
    multiThreaded = false;
    cppMustUseQuadSystem = true;
    // Copies multiThreaded, so that must be reset first.
    createCommandBufferInHostThreadWhileUploadingMeshes = multiThreaded;
    useInstancingForQuads = false;
    useOurCommandBuffer = false;
    SimpleQuadRectCross = false;
    useAtlasesToOptimiseInstancingForQuads = false;
    sendAllTexturesUpdateInOneCommandBuffer = false;
    sendMeshesByOldHostSystemInsteadOfNative = false;
    sendAllMeshesInOneCommandBuffer = true;
    // Both operands were reset above, giving false && false = false; moved higher, it could pick
    // up stale values.
    createAtlasTexturesAsync = multiThreaded && useAtlasesToOptimiseInstancingForQuads;
    sendAtlasOnlyWhenQuadSystemNeedItInsteadOfSendingAll = false;
    useBSPForQuadInstancingBatches = false;
    useCPPBSP = useBSPForQuadInstancingBatches;
    BSPMultiThreaded = false;
    DEBUG_SHOWFRAMETIMEINLOG = false;
    DEBUG_BSP = false;
}

} // namespace render
