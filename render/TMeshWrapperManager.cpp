/*
 * Keeps one current mesh between the native core's calls. The setters store the wanted topology,
 * size and colour flag, PrepareMesh turns them into a pooled wrapper, and SendToOpenGL then
 * follows one of three routes picked by the options. The used flag tells PrepareMesh whether the
 * mesh it replaces was drawn.
 */
#include "render/TMeshWrapperManager.h"

#include "host/NativeTypedDelegates.h"
#include "lang/Exception.h"
#include "platform/Log.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Graphics.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/TMeshWrapperDictionary.h"

#include <algorithm>

namespace render {

void TMeshWrapperManager::PrepareMesh()
{
    // Fetched before the old mesh is queued, so an undrawn mesh cannot come straight back, and a
    // lookup that throws leaves the current mesh unchanged.
    auto next = TMeshWrapperDictionary::GetAMeshWrapper(size, meshTopology, colors);
    if (!used) {
        platform::Debug::Log(u"NNNNNNOOOOOOOOOTTTTTTTTTTTTTTTT    USED");
        // Never drawn: back to the pool rather than lost.
        TMeshWrapperDictionary::Enqueue(mw);
    }
    mw = std::move(next);
    pointer = mw->pointer;
    used = false;
}

int32_t TMeshWrapperManager::GetRealMeshSize()
{
    const TMeshWrapper& current = lang::deref(mw);
    return TMeshWrapper::VertexCount(current.size, current.meshTopology);
}

void TMeshWrapperManager::SendToOpenGL(int64_t address)
{
    using Options = Morvane2DOptimisedRenderingOption;
    if (Options::sendMeshesByOldHostSystemInsteadOfNative) {
        TMeshWrapper& current = lang::deref(mw);
        host::NativeTypedDelegates::UpdateMeshFromCpp(reinterpret_cast<void*>(pointer), current.gcVerticesAddress, current.gcUVAddress,
            current.gcColorsAddress, colors);
        current.FeedMesh();
        return;
    }
    if (Options::sendAllMeshesInOneCommandBuffer)
        return;
    {
        // Listed before the event is issued, so that a completion report from the render thread
        // finds the address; the lock ends with this block, before the buffer is executed.
        std::lock_guard lock(lockObject);
        meshWaitSendToOpenGL.push_back(address);
    }
    auto function = reinterpret_cast<platform::PluginEventAndDataFunction>(host::NativeTypedDelegates::GetRenderEventFuncWithMeshPointer());
    auto buffer = lang::MakeRef<platform::CommandBuffer>();
    buffer->IssuePluginEventAndData(function, 1, reinterpret_cast<void*>(address));
    platform::Graphics::ExecuteCommandBuffer(*buffer);
}

void TMeshWrapperManager::AMeshSentToOpenGLHasBeenDone(int64_t address)
{
    if (Morvane2DOptimisedRenderingOption::sendAllMeshesInOneCommandBuffer)
        return;
    std::lock_guard lock(lockObject);
    // Removes one entry per report; an address that is not listed is ignored.
    auto it = std::find(meshWaitSendToOpenGL.begin(), meshWaitSendToOpenGL.end(), address);
    if (it != meshWaitSendToOpenGL.end())
        meshWaitSendToOpenGL.erase(it);
}

lang::Ref<TMeshWrapper> TMeshWrapperManager::GetMeshWrapper()
{
    if (used)
        platform::Debug::Log(u"ALREADY USED");
    return mw;
}

size_t TMeshWrapperManager::PendingCount()
{
    std::lock_guard lock(lockObject);
    return meshWaitSendToOpenGL.size();
}

void TMeshWrapperManager::ResetForTests()
{
    mw = nullptr;
    size = 0;
    meshTopology = 0;
    colors = false;
    pointer = 0;
    // Counts as drawn, so the next PrepareMesh has nothing to give back.
    used = true;
    std::lock_guard lock(lockObject);
    meshWaitSendToOpenGL.clear();
}

} // namespace render
