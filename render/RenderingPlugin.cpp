#include "render/RenderingPlugin.h"

#include "host/HostMain.h"
#include "host/HostProfile.h"
#include "host/NativeTypedDelegates.h"
#include "host/TLog.h"
#include "platform/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderClock.h"
#include "platform/routines/Waits.h"
#include "render/HostServices.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/MorvaneC2DRenderer.h"
#include "render/MorvaneC2DRendererForCommandBuffer.h"
#include "render/TMeshWrapperManager.h"
#include "render/Texture2DWrapper.h"

#include <string>

namespace render {

using Options = Morvane2DOptimisedRenderingOption;
using platform::Debug;
using platform::RenderClock;

namespace {

// Widens the digits one by one, which is enough because to_string gives only ASCII: -12 becomes
// u"-12".
std::u16string Number(int64_t n)
{
    std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

void Trace(const char16_t* line)
{
    if (MorvaneC2DRenderer::debugwebgl)
        Debug::Log(line);
}

// The mesh list must be empty in every mode. The texture list counts only when meshes go in one
// command buffer and texture updates do not; in the other three combinations the answer is true
// without looking at it. The mesh lock is released before the texture lock is taken, so the two
// are never held together here.
bool UploadsComplete()
{
    {
        std::lock_guard lock(TMeshWrapperManager::lockObject);
        if (!TMeshWrapperManager::meshWaitSendToOpenGL.empty())
            return false;
    }
    // Textures are not tracked when all their updates go in one buffer.
    if (!Options::sendAllMeshesInOneCommandBuffer || Options::sendAllTexturesUpdateInOneCommandBuffer)
        return true;
    std::lock_guard lock(Texture2DWrapper::lockObject);
    return Texture2DWrapper::textureWaitSendToOpenGL.empty();
}

} // namespace

const lang::TypeInfo& RenderingPlugin::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "RenderingPlugin",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void RenderingPlugin::UseDefaultMaterials()
{
    // The one string serves as both name arguments, and 4 is the number of passes.
    auto make = [](const char16_t* name) { return lang::MakeRef<platform::Material>(name, name, 4); };
    material_ColTex = make(u"ColTex");
    material_Tex = make(u"Tex");
    material_Col = make(u"Col");
    material_ColArrayTex = make(u"ColArrayTex");
    material_coltex_instanced = make(u"ColTexInstanced");
    material_tex_instanced = make(u"TexInstanced");
    material_col_instanced = make(u"ColInstanced");
}

void RenderingPlugin::Update()
{
    if (host::TLog::DEBUGALL || host::TLog::DEBUGTHREADS)
        Debug::Log(u"mcode UPDATE START");
}

void RenderingPlugin::LateUpdate()
{
    // After quit the native core has had DoQuit and its table is freed: frame steps, this
    // late step included, ask it nothing (no counts, no render event, no wait for a notice).
    if (host::HostMain::leavingApplication)
        return;
    if (HostServices::IsRunning() && !MorvaneC2DRenderer::usingBackBufferInsteadForThisFrame)
        WaitForMeshesAndTextures();
    // Comes after the wait so that the buffer's draws find this frame's uploads in place. It does
    // not depend on the wait having run: a frame that skips it still executes the buffer, if there
    // is one.
    if (Options::NOPTIMISATIONS && MorvaneC2DRendererForCommandBuffer::CommandBuffer)
        platform::Graphics::ExecuteCommandBuffer(*MorvaneC2DRendererForCommandBuffer::CommandBuffer);
}

void RenderingPlugin::WaitForMeshesAndTextures()
{
    Trace(u"WaitForMeshesAndTextures IN ");
    host::HostProfile::StartPart(u"WaitForMeshesAndTextures");
    host::HostProfile::StartPart(u"WaitForMeshes");
    if (host::TLog::DEBUGALL || host::TLog::DEBUGTHREADS)
        Debug::Log(u"mcode LATEUPDATE IN Texture2DWrapper.textureSendToOpenGL=" + Number(static_cast<int64_t>(Texture2DWrapper::PendingCount())));

    timeBefore = RenderClock::Now();
    while (!UploadsComplete()) {
        if (host::TLog::DEBUGALL)
            Debug::Log(u"WAIT FOR Texture2DWrapper.textureSendToOpenGL");
        // Both locks are free at this point, so another thread can take an id off a list between
        // two polls.
        RenderClock::Sleep(0);
        if (RenderClock::Now() - timeBefore > 1.0) {
            std::u16string line = u"ERROR: lock in textureandmeshSendToOpenGL loop, problem,aborting Texture2DWrapper.textureSendToOpenGL=";
            std::vector<uint32_t> ids;
            {
                // The ids are copied so that the lock is not held while the message is put
                // together.
                std::lock_guard lock(Texture2DWrapper::lockObject);
                ids = Texture2DWrapper::textureWaitSendToOpenGL;
            }
            line += Number(static_cast<int64_t>(ids.size())) + u" debug=";
            for (uint32_t id : ids) {
                // An id that is unknown, or whose wrapper is null, still gets its entry, with an
                // empty name.
                auto it = Texture2DWrapper::dicTextures.find(id);
                line += u" texture=" + (it != Texture2DWrapper::dicTextures.end() && it->second ? it->second->name : std::u16string());
            }
            line += u" TMeshWrapperManager.meshWaitSendToOpenGL.Count=" + Number(static_cast<int64_t>(TMeshWrapperManager::PendingCount()));
            Debug::LogError(line);
            // Leaves only the polling loop: the lists are still cleared below and the second phase
            // still runs.
            break;
        }
    }
    host::HostProfile::StopPart(u"WaitForMeshes");
    host::HostProfile::StartPart(u"WaitForTextures");
    {
        // Drops whatever a timed-out poll left behind, so that the next frame does not wait for
        // the same ids again. The texture list is emptied even in the modes where the poll never
        // looked at it.
        std::lock_guard lock(TMeshWrapperManager::lockObject);
        TMeshWrapperManager::meshWaitSendToOpenGL.clear();
    }
    {
        std::lock_guard lock(Texture2DWrapper::lockObject);
        Texture2DWrapper::textureWaitSendToOpenGL.clear();
    }
    Trace(u"WaitForMeshesAndTextures 2 ");

    if (Options::sendAllMeshesInOneCommandBuffer && !Options::sendMeshesByOldHostSystemInsteadOfNative) {
        // Restarts the clock, so time spent in the first phase does not shorten this one.
        timeBefore = RenderClock::Now();
        // Read before the event is issued, as the target for the time-out check: with 12
        // announced, 9 done logs the errors and 12 done does not.
        const int32_t announced = host::NativeTypedDelegates::GetCurrentWrappersLength();
        // The flag is not lowered here: a notice that came outside this phase (early, from the
        // render thread) keeps it raised, and this wait then ends at once.
        auto function = reinterpret_cast<platform::PluginEventFunction>(host::NativeTypedDelegates::GetRenderEventFunc());
        platform::Graphics::IssuePluginEvent(function, 1);
        // Recording is placed between issuing the event and waiting for its notice, so the main
        // thread builds the draws while the meshes are being fed.
        if (Options::createCommandBufferInHostThreadWhileUploadingMeshes)
            MorvaneC2DRenderer::SendToCommandBuffer();
        Trace(u"WaitForMeshesAndTextures CommandBuffer done ");
        while (!MorvaneC2DRenderer::renderEventFuncDone()) {
            if (host::TLog::DEBUGALL)
                Debug::Log(u"WAIT FOR MorvaneC2DRenderer.renderEventFuncDone");
            RenderClock::Sleep(1);
            if (RenderClock::Now() - timeBefore > 1.0) {
                // A core that fed every mesh but sent no notice costs the second, silently.
                const int32_t done = host::NativeTypedDelegates::GetCurrentWrappersCurrentDone();
                if (done < announced) {
                    Debug::LogError(u"ERROR: lock in the native mesh feed loop, problem,aborting");
                    Debug::LogError(u"meshes done=" + Number(done) + u"/" + Number(host::NativeTypedDelegates::GetCurrentWrappersLength()));
                }
                MorvaneC2DRenderer::SetRenderEventFuncDoneFlag(false);
                return;
            }
        }
        // Each notice is used up by the wait it ended; left raised, the flag would end the next
        // frame's wait before its meshes were fed.
        MorvaneC2DRenderer::SetRenderEventFuncDoneFlag(false);
    }
    host::HostProfile::StopPart(u"WaitForTextures");
    host::HostProfile::StopPart(u"WaitForMeshesAndTextures");
    Trace(u"WaitForMeshesAndTextures OUT ");
}

platform::Routine RenderingPlugin::CallPluginAtEndOfFrames()
{
    while (true)
        co_await platform::WaitForEndOfFrame();
}

} // namespace render
