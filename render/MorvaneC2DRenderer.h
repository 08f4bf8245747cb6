// The 2D renderer the native core draws through: per-draw state (texture, material, colour,
// blend pass, model matrix, clip rectangle), pooled meshes or the shared unit quad, each
// draw recorded with a snapshot of its shader values into the frame command buffer, which a
// camera (or the late-frame step) runs after the native core's uploads are in. Draw state is
// sticky across draws and frames; only the blend pass returns to 1 at every frame start, and
// the "_config" matrix and the unit-quad mark last one draw. The "_config" encoding is in
// docs/RENDER.md.
// Threads: main thread, except SetRenderEventFuncDone (native render thread: compare-exchange
// on the done flag only).
#pragma once

#include "platform/math/Color32.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/RenderTexture.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/TMeshWrapper.h"
#include "render/Texture2DWrapper.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace render {

// The stamp of the renderer's draw state: it moves at every write of a DrawState, so a draw
// that finds it where the last unit quad left it knows that none of that state changed.
struct DrawStateStamp {
    static inline uint64_t value = 1; // 0 stands for no state
};

// A piece of the renderer's draw state that a unit quad depends on: read like its value,
// written only whole, each write moving the DrawStateStamp.
template <class T>
class DrawState {
public:
    DrawState() = default;
    DrawState(const T& value) : m_value(value) {}
    DrawState(const DrawState&) = delete;
    DrawState& operator=(const T& value)
    {
        m_value = value;
        ++DrawStateStamp::value;
        return *this;
    }
    DrawState& operator=(const DrawState& other) { return *this = other.m_value; }

    const T& value() const { return m_value; }
    operator const T&() const { return m_value; }
    // A reference's own get, as a reference reads.
    auto get() const
        requires requires(const T& v) { v.get(); }
    {
        return m_value.get();
    }
    const T& operator->() const { return m_value; }
    explicit operator bool() const
        requires(!std::is_arithmetic_v<T>)
    {
        return static_cast<bool>(m_value);
    }
    friend bool operator==(const DrawState& a, const T& b) { return a.m_value == b; }

private:
    T m_value {};
};

class MorvaneC2DRenderer {
public:
    static void Init();
    static void BeforeFrame();
    static void AfterFrame();
    static void CopyFromBackBufferInsteadForThisFrame() { usingBackBufferInsteadForThisFrame = true; }
    static void BindTexture(const lang::Ref<Texture2DWrapper>& wrapper, int32_t filter);
    static void DestroyTexture(Texture2DWrapper& wrapper) { wrapper.DisposeTexture(); }
    static void SetShader(bool textureCoords, bool colorsArray);
    static void SetShaderColor(platform::Color32 col);
    static void SetBlendFunc(int32_t blendFunc) { shaderPass = blendFunc; }
    static void SetModelMatrix(const platform::Matrix4x4& model) { mm = model; }
    static void SetClipping(float x, float y, float w, float h);
    static void SetMeshWrapperBounds(float minX, float minY, float maxX, float maxY) { currentMeshBounds = { minX, minY, maxX - minX, maxY - minY }; }
    // Inline: once a quad. With atlases in use the quad's texture rectangle goes through them.
    static void SetSimpleQuadCanBeInstanced(float positionX, float positionY, float scaleX, float scaleY, float texLeft, float texTop,
        float texRight, float texBottom)
    {
        if (Morvane2DOptimisedRenderingOption::sendAtlasOnlyWhenQuadSystemNeedItInsteadOfSendingAll ||
            Morvane2DOptimisedRenderingOption::useAtlasesToOptimiseInstancingForQuads) [[unlikely]] {
            SetSimpleQuadThroughAtlases(positionX, positionY, scaleX, scaleY, texLeft, texTop, texRight, texBottom);
            return;
        }
        KeepSimpleQuad(positionX, positionY, scaleX, scaleY, texLeft, texTop, texRight, texBottom);
    }
    static void SetSimpleQuadThroughAtlases(float positionX, float positionY, float scaleX, float scaleY, float texLeft, float texTop,
        float texRight, float texBottom);
    // The next draw is this unit quad: its placement and its texture rectangle.
    static void KeepSimpleQuad(float positionX, float positionY, float scaleX, float scaleY, float texLeft, float texTop, float texRight,
        float texBottom)
    {
        useSimpleQuadCanBeInstanced = true;
        matrixSimpleQuadCanBeInstanced.m00 = scaleX;
        matrixSimpleQuadCanBeInstanced.m11 = scaleY;
        matrixSimpleQuadCanBeInstanced.m03 = positionX;
        matrixSimpleQuadCanBeInstanced.m13 = positionY;
        configMatrix.m00 = texLeft;
        configMatrix.m01 = texTop;
        configMatrix.m02 = texRight;
        configMatrix.m03 = texBottom;
    }
    // Inline: once a quad. A unit quad into the frame buffer, untraced, goes straight to
    // RecordUnitQuad; every other draw through DrawMeshWrapperNowInFull.
    static void DrawMeshWrapperNow()
    {
        if (useSimpleQuadCanBeInstanced && !Morvane2DOptimisedRenderingOption::useOurCommandBuffer && !debugwebgl) [[likely]]
            RecordUnitQuad();
        else
            DrawMeshWrapperNowInFull();
    }
    static void RecordUnitQuad();
    static void DrawMeshWrapperNowInFull();
    static void SetProjMatrix(const platform::Matrix4x4& proj);
    static void SwitchOpenGLDeviceScale(float scale);
    static float GetFPS();
    // Refuses an empty or oversized rectangle with an error line (no callback then).
    static void MakeScreenShot(int32_t x, int32_t y, int32_t w, int32_t h);
    static void SetRenderEventFuncDone();

    static void ChangeCommandBufferToChangeCommandBufferTo3DCamera();
    static void ChangeCommandBufferToChangeCommandBufferTo2DCamera();
    static void SendToCommandBuffer();
    static void ChangeMat(const lang::Ref<platform::Material>& material);
    static bool IsSameColor(platform::Color32 a, platform::Color32 b) { return a == b; }
    static void SetTextureFilterMode(platform::Texture& texture, int32_t mode);
    static void EndMakeScreenShot() {}
    // Makes a capsule primitive and hands it out; the text is not used. Nothing calls it.
    static void TestFuncOut(lang::Ref<platform::GameObject>& go, const std::u16string& text);
    // The matrix applied to the rectangle's corners as points; the bounds of the images.
    static platform::Rect MultRectByMatrix(const platform::Rect& rect, const platform::Matrix4x4& matrix);

    // The done flag, read and written only by compare-exchange.
    static bool renderEventFuncDone();
    static void SetRenderEventFuncDoneFlag(bool value);

    static void ResetForTests();

    // The draw state a unit quad depends on is held in DrawStates (see DrawStateStamp).
    static inline DrawState<lang::Ref<platform::Material>> ColTex, Tex, Col;
    static inline lang::Ref<platform::Material> ColArrayTex, ColTexInstanced, TexInstanced, ColInstanced;
    static inline DrawState<lang::Ref<platform::Material>> currentMat;
    static inline DrawState<int32_t> shaderPass = 1;
    static inline int32_t texPropertyToID = 0, configPropertyToID = 0, configArrayPropertyToID = 0;
    static inline lang::Ref<platform::Camera> cam;
    static inline bool debugwebgl = false;
    static inline lang::Ref<platform::RenderTexture> backBuffer;
    static inline platform::MaterialPropertyBlock matPros;
    static inline std::atomic<int32_t> _threadSafeBoolBackValue_renderEventFuncDone { 0 };
    static inline platform::Matrix4x4 projMatrix = platform::Matrix4x4::Identity();
    static inline platform::Matrix4x4 projMatrixPosition = platform::Matrix4x4::Identity();
    static inline platform::Matrix4x4 projMatrixScale = platform::Matrix4x4::Identity();
    static inline bool usingBackBufferInsteadForThisFrame = false;
    static inline DrawState<lang::Ref<Texture2DWrapper>> texture;
    // The atlas the next unit quad draws from in place of `texture` (atlases on and the bound
    // texture placed), else none; cleared by that draw and by a new binding.
    static inline lang::Ref<Texture2DWrapper> quadTexture;
    static inline DrawState<bool> alphaTex = false;
    static inline DrawState<int32_t> filterMode = 0;
    static inline const platform::Color32 white { 255, 255, 255, 255 };
    // Set through SetShaderColor, which also keeps colorRow.
    static inline platform::Color32 color { 0, 0, 0, 0 };
    static inline DrawState<platform::Matrix4x4> mm = platform::Matrix4x4::Identity();
    static inline platform::Matrix4x4 matrixSimpleQuadCanBeInstanced = platform::Matrix4x4::Identity();
    static inline platform::Matrix4x4 configMatrix;
    static inline int32_t debugNumberOfSimpleQuadInstancedUsedThisFrame = 0;
    static inline bool useSimpleQuadCanBeInstanced = false;
    static inline platform::Rect currentMeshBounds;
    // Set through SetClipping, which also keeps clipRow.
    static inline platform::Rect clipping { 1024.0f, 768.0f, 0.0f, 0.0f };
    // Rows 2 and 3 of "_config" as the clip rectangle and the colour give them, made when
    // those are set rather than at every draw.
    static inline DrawState<std::array<float, 4>> clipRow = std::array<float, 4> { 1024.0f, 768.0f, 1025.0f, 769.0f };
    static inline DrawState<std::array<float, 4>> colorRow;
    static inline std::vector<lang::Ref<TMeshWrapper>> currentFrameMeshes;
    // The last SetShader asked for the textured-with-colour material (a non-white colour then
    // brings it back after white switched to the texture-only one).
    static inline bool shaderAskedColTex = false;
};

} // namespace render
