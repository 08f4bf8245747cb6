// A test fixture that builds the scene the 2D renderer needs (the two cameras and the
// rendering plug-in with stand-in materials), chooses a rendering profile, provides the
// renderer's entries, opens the binding table over the fake native core and initialises the
// renderer; tests then drive it by entry index as a native core does. Also short names for
// the renderer's entries and helpers to read what the frame buffer recorded.
#pragma once

#include "bindings/host/RendererEntries.h"
#include "bindings/runtime/Bindings.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ObjectStore.h"
#include "bindings/runtime/StructStore.h"
#include "platform/Log.h"
#include "platform/app/Screen.h"
#include "platform/loop/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderClock.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderThread.h"
#include "platform/render/SystemInfo.h"
#include "platform/scene/GameObject.h"
#include "render/HostServices.h"
#include "render/MeshDrawBatchingAndInstancing.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/MorvaneC2DRenderer.h"
#include "render/MorvaneC2DRendererForCommandBuffer.h"
#include "render/RenderingPlugin.h"
#include "render/TMeshWrapperDictionary.h"
#include "render/TMeshWrapperManager.h"
#include "render/Texture2DWrapper.h"
#include "render/TextureAtlasing.h"
#include "tests/fakecore/FakeCoreClient.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace render::tests {

#define RENDER_ENTRY(name) reinterpret_cast<MorvaneFn_##name>(m_core->TableEntry(MORVANE_ENTRY_##name))

// Entry points by their short member names.
#define E_NewTexture RENDER_ENTRY(Texture2DWrapperConstructorSystemSystem_Int32_SystemSystem_Int32_SystemSystem_String)
#define E_WrapTexture RENDER_ENTRY(Texture2DWrapperConstructorEngineEngine_Texture)
#define E_SetFormat RENDER_ENTRY(Texture2DWrapperMethodSetFormat_bpp_color565SystemSystem_Int32_SystemSystem_Boolean)
#define E_TexGetPointer RENDER_ENTRY(Texture2DWrapperMethodGetPointer_pointer2SystemSystem_UInt32)
#define E_CreateTexture RENDER_ENTRY(Texture2DWrapperMethodCreateTexture_format_dataTyppeSystemSystem_UInt32_SystemSystem_UInt32)
#define E_SendTexture RENDER_ENTRY(Texture2DWrapperMethodSendToOpenGL)
#define E_TextureDone RENDER_ENTRY(Texture2DWrapperMethodATextureSentToOpenGLHasBeenDone_pointerSystemSystem_UInt32)
#define E_SetMeshTopology RENDER_ENTRY(TMeshWrapperManagerMethodSetMeshTopology_meshTopologySystemSystem_Int32)
#define E_SetSize RENDER_ENTRY(TMeshWrapperManagerMethodSetSize_sizeSystemSystem_Int32)
#define E_SetColors RENDER_ENTRY(TMeshWrapperManagerMethodSetColors_colorsSystemSystem_Boolean)
#define E_PrepareMesh RENDER_ENTRY(TMeshWrapperManagerMethodPrepareMesh)
#define E_GetRealMeshSize RENDER_ENTRY(TMeshWrapperManagerMethodGetRealMeshSize_realSystemSystem_Int32)
#define E_MeshGetPointer RENDER_ENTRY(TMeshWrapperManagerMethodGetPointer)
#define E_SendMesh RENDER_ENTRY(TMeshWrapperManagerMethodSendToOpenGL_pointerSystemSystem_Int64)
#define E_MeshDone RENDER_ENTRY(TMeshWrapperManagerMethodAMeshSentToOpenGLHasBeenDone_pointerSystemSystem_Int64)
#define E_BindTexture RENDER_ENTRY(MorvaneC2DRendererMethodBindTexture_t_fmTexture2DWrapper_EngineEngine_FilterMode)
#define E_SetShader RENDER_ENTRY(MorvaneC2DRendererMethodSetShader_textureCoords_colorsArraySystemSystem_Boolean_SystemSystem_Boolean)
#define E_DestroyTexture RENDER_ENTRY(MorvaneC2DRendererMethodDestroyTexture_tTexture2DWrapper)
#define E_SetShaderColor RENDER_ENTRY(MorvaneC2DRendererMethodSetShaderColor_colEngineEngine_Color32)
#define E_SetBlendFunc RENDER_ENTRY(MorvaneC2DRendererMethodSetBlendFunc_blendFuncSystemSystem_Int32)
#define E_Draw RENDER_ENTRY(MorvaneC2DRendererMethodDrawMeshWrapperNow)
#define E_SetMeshBounds \
    RENDER_ENTRY(MorvaneC2DRendererMethodSetMeshWrapperBounds_minX_minY_maxX_maxYSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single)
#define E_GetFPS RENDER_ENTRY(MorvaneC2DRendererMethodGetFPS_fpsSystemSystem_Single)
#define E_BeforeFrame RENDER_ENTRY(MorvaneC2DRendererMethodBeforeFrame)
#define E_SwitchScale RENDER_ENTRY(MorvaneC2DRendererMethodSwitchOpenGLDeviceScale_scaleSystemSystem_Single)
#define E_CopyFromBackBuffer RENDER_ENTRY(MorvaneC2DRendererMethodCopyFromBackBufferInsteadForThisFrame)
#define E_AfterFrame RENDER_ENTRY(MorvaneC2DRendererMethodAfterFrame)
#define E_Done RENDER_ENTRY(MorvaneC2DRendererMethodSetRenderEventFuncDone)
#define E_SetProjMatrix RENDER_ENTRY(MorvaneC2DRendererMethodSetProjMatrix_projEngineEngine_Matrix4x4)
#define E_SetModelMatrix RENDER_ENTRY(MorvaneC2DRendererMethodSetModelMatrix_modelEngineEngine_Matrix4x4)
#define E_SetClipping \
    RENDER_ENTRY(MorvaneC2DRendererMethodSetClipping_x_y_w_hSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single)
#define E_ScreenShot \
    RENDER_ENTRY(MorvaneC2DRendererMethodMakeScreenShot_x_y_w_hSystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32)
#define E_SetQuad \
    RENDER_ENTRY( \
        MorvaneC2DRendererMethodSetSimpleQuadCanBeInstanced_instancingPositionX_instancingPositionY_instancingScaleX_instancingScaleY_instancingTexLeft_instancingTexTop_instancingTexRight_instancingTexBottomSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single)
#define E_GetQuadSystem RENDER_ENTRY(Morvane2DOptimisedRenderingOptionPropertyGet_CppMustUseQuadSystem)
#define E_SetQuadSystem RENDER_ENTRY(Morvane2DOptimisedRenderingOptionPropertySet_CppMustUseQuadSystem)

// Every piece of static state of the renderer and its stand-in, back to the start.
inline void ResetRenderState()
{
    platform::RenderThread::ResetForTests();
    platform::Engine::ResetForTests();
    platform::Graphics::ResetForTests();
    platform::RenderClock::ResetForTests();
    platform::RenderTexture::ResetForTests();
    platform::SystemInfo::ResetForTests();
    platform::Mesh::ResetForTests();
    platform::Screen::ResetForTests();
    Morvane2DOptimisedRenderingOption::ResetForTests();
    MorvaneC2DRenderer::ResetForTests();
    MeshDrawBatchingAndInstancing::ResetForTests();
    TMeshWrapperDictionary::ResetForTests();
    TMeshWrapperManager::ResetForTests();
    Texture2DWrapper::ResetForTests();
    TextureAtlasing::ResetForTests();
    HostServices::ResetForTests();
    RenderingPlugin::Instance = nullptr;
}

class RenderFixture : public ::testing::Test {
protected:
    // The graphics interface the profile is chosen for (Metal, OpenGL ES 2 ...).
    virtual platform::GraphicsDeviceType Device() const { return platform::GraphicsDeviceType::OpenGLES3; }
    // Switches to change after the profile and before the renderer starts.
    virtual void AdjustOptions() {}

    void SetUp() override
    {
        ResetRenderState();
        platform::SystemInfo::SetGraphicsDeviceType(Device());
        m_mainCamera = platform::GameObject::Create(u"MainCamera")->AddComponent<platform::Camera>();
        m_playerCamera = platform::GameObject::Create(u"TPlayerCamera")->AddComponent<platform::Camera>();
        m_plugin = platform::GameObject::Create(u"RenderingPlugin")->AddComponent<RenderingPlugin>();
        m_plugin->UseDefaultMaterials();
        Morvane2DOptimisedRenderingOption::Init();
        AdjustOptions();
        bindings::RegisterRendererEntries();
        m_core.emplace();
        bindings::Bindings::Open(bindings::kDefaultBlockSize);
        MorvaneC2DRenderer::Init();
        s_self = this;
        s_done.store(E_Done);
        // A native core whose frame feed reports its end at once, from the render thread.
        m_core->SetPointerResult("GetRenderEventFunc", reinterpret_cast<void*>(&NotifyingRenderEvent));
    }
    static void NotifyingRenderEvent(int32_t /*eventId*/) { s_done.load()(); }
    static inline std::atomic<MorvaneFn_MorvaneC2DRendererMethodSetRenderEventFuncDone> s_done { nullptr };
    void TearDown() override
    {
        platform::RenderThread::Flush();
        s_self = nullptr;
        bindings::Bindings::Close();
        m_core.reset();
        ResetRenderState();
    }

    platform::CommandBuffer& Frame() { return *MorvaneC2DRendererForCommandBuffer::CommandBuffer; }
    // The recorded draws of the frame buffer, in order.
    std::vector<const platform::RenderCommand*> Draws()
    {
        std::vector<const platform::RenderCommand*> out;
        for (const auto& c : Frame().Commands())
            if (c.kind == platform::RenderCommandKind::DrawMesh || c.kind == platform::RenderCommandKind::DrawMeshInstanced)
                out.push_back(&c);
        return out;
    }
    platform::Matrix4x4 ConfigOf(const platform::RenderCommand& draw)
    {
        const platform::PropertyValue* v = Frame().FindProperty(draw, MorvaneC2DRenderer::configPropertyToID);
        return v ? v->matrix : platform::Matrix4x4 {};
    }
    lang::Ref<platform::Texture> MainTexOf(const platform::RenderCommand& draw)
    {
        const platform::PropertyValue* v = Frame().FindProperty(draw, MorvaneC2DRenderer::texPropertyToID);
        return v ? v->texture : nullptr;
    }

    int32_t Matrix(const platform::Matrix4x4& m) { return bindings::StructStore<platform::Matrix4x4>::Store(m); }
    int32_t Colour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) { return bindings::StructStore<platform::Color32>::Store({ r, g, b, a }); }
    int32_t NewString(const char* utf8) { return reinterpret_cast<MorvaneFn_StringNew>(m_core->TableEntry(MORVANE_ENTRY_StringNew))(utf8); }

    // A created texture wrapper's handle.
    int32_t MakeTexture(int32_t w, int32_t h, int32_t bpp, const char* name = "tex")
    {
        const int32_t handle = E_NewTexture(w, h, NewString(name));
        E_SetFormat(handle, bpp, 0);
        E_CreateTexture(handle, 0, 0);
        return handle;
    }
    void Quad(float x, float y, float w, float h)
    {
        E_SetQuad(x, y, w, h, 0.0f, 0.0f, 1.0f, 1.0f);
        E_Draw();
    }
    // A mesh draw: topology, primitives, colours; answers the vertex-buffer address.
    int64_t MeshDraw(int32_t topology, int32_t primitives, bool colours = false)
    {
        E_SetMeshTopology(topology);
        E_SetSize(primitives);
        E_SetColors(colours ? 1 : 0);
        E_PrepareMesh();
        const int64_t address = E_MeshGetPointer();
        E_SendMesh(address);
        E_Draw();
        return address;
    }
    // The exception reports the native core received since the last call, as type names.
    std::vector<std::string> Reports()
    {
        std::vector<std::string> reports;
        for (int32_t i = m_seen; i < m_core->CallCount(); ++i) {
            std::string name = m_core->CallName(i);
            if (name.rfind("_SetManagedException", 0) != 0)
                continue;
            auto exception = lang::TryCast<lang::Exception>(bindings::ObjectStore::GetObject(static_cast<int32_t>(m_core->CallInt(i, 0))));
            reports.push_back(exception ? exception->GetType().Name() : "<none>");
        }
        m_seen = m_core->CallCount();
        return reports;
    }

    static inline RenderFixture* s_self = nullptr;
    std::optional<fakecore::FakeCoreClient> m_core;
    lang::Ref<platform::Camera> m_mainCamera;
    lang::Ref<platform::Camera> m_playerCamera;
    lang::Ref<RenderingPlugin> m_plugin;
    int32_t m_seen = 0;
};

// A clock for the bounded waits that moves only when the waiter sleeps (1 ms a sleep, 0.1 ms
// for a zero sleep), with a short real pause so other threads run.
class StepClock {
public:
    StepClock()
    {
        platform::RenderClock::SetSource([this] { return m_now.load(); },
            [this](int32_t ms) {
                double now = m_now.load();
                m_now.store(now + (ms > 0 ? ms / 1000.0 : 0.0001));
                std::this_thread::yield();
            });
    }
    ~StepClock() { platform::RenderClock::ResetForTests(); }
    double Now() const { return m_now.load(); }

private:
    std::atomic<double> m_now { 0.0 };
};

} // namespace render::tests
