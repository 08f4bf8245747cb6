#include "render/MorvaneC2DRenderer.h"

#include "host/NativeTypedDelegates.h"
#include "host/TLog.h"
#include "lang/Cast.h"
#include "platform/Log.h"
#include "platform/app/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/Shader.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Primitive.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "render/HostServices.h"
#include "render/MeshDrawBatchingAndInstancing.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/MorvaneC2DRendererForCommandBuffer.h"
#include "render/RenderingPlugin.h"
#include "render/TMeshWrapperDictionary.h"
#include "render/TMeshWrapperManager.h"
#include "render/TextureAtlasNode.h"
#include "render/Atlas.h"

#include <bit>
#include <cmath>
#include <memory>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render {

using Options = Morvane2DOptimisedRenderingOption;
using platform::Matrix4x4;

namespace {

void Trace(const char16_t* line)
{
    if (MorvaneC2DRenderer::debugwebgl)
        platform::Debug::Log(line);
}

lang::Ref<platform::Camera> CameraOf(std::u16string_view objectName)
{
    auto object = platform::GameObject::Find(objectName);
    return lang::deref(object).GetComponent<platform::Camera>();
}

// The frame buffer runs on the camera unless the late-frame step runs it itself.
void AttachFrameBuffer(platform::Camera& camera, platform::CameraEvent event)
{
    if (!Options::NOPTIMISATIONS)
        camera.AddCommandBuffer(event, MorvaneC2DRendererForCommandBuffer::CommandBuffer);
}

void KeepClipRow()
{
    const platform::Rect& clip = MorvaneC2DRenderer::clipping;
    MorvaneC2DRenderer::clipRow = std::array<float, 4> { clip.x, clip.y, static_cast<float>(static_cast<int32_t>(clip.x + clip.width) + 1),
        static_cast<float>(static_cast<int32_t>(clip.y + clip.height) + 1) };
}

void KeepColorRow()
{
    const platform::Color32 color = MorvaneC2DRenderer::color;
    MorvaneC2DRenderer::colorRow = std::array<float, 4> { color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f };
}

#if defined(__SSE__)
// The draw's "_config" by rows, before MakeDrawConfig turns them into columns.
struct DrawConfigRows {
    __m128 r0, r1, r2, r3;
};

DrawConfigRows MakeDrawConfigRows(bool alpha, bool quad, bool colour)
{
    const Matrix4x4& held = MorvaneC2DRenderer::configMatrix;
    return { _mm_setr_ps(held.m00, held.m01, held.m02, held.m03), _mm_setr_ps(alpha ? 1.0f : 0.0f, 1.0f, quad ? 99.0f : 0.0f, held.m13),
        _mm_loadu_ps(MorvaneC2DRenderer::clipRow.value().data()),
        colour ? _mm_loadu_ps(MorvaneC2DRenderer::colorRow.value().data()) : _mm_setr_ps(held.m30, held.m31, held.m32, held.m33) };
}
#endif

// The draw's "_config": row 0 and, unless `colour`, row 3 as configMatrix holds them; row 1 the
// alpha flag, 1, the quad mark and configMatrix's own last value; row 2 the clip row; row 3 the
// colour row when `colour`. Made whole in registers and stored a column at a time into `config`
// (which may be configMatrix itself): a matrix written field by field and then read back wider
// (the block's comparison, a copy) would wait for each field's store.
void MakeDrawConfig(Matrix4x4& config, bool alpha, bool quad, bool colour)
{
#if defined(__SSE__)
    auto [r0, r1, r2, r3] = MakeDrawConfigRows(alpha, quad, colour);
    _MM_TRANSPOSE4_PS(r0, r1, r2, r3); // rows to columns
    float* out = &config.m00;
    _mm_storeu_ps(out, r0);
    _mm_storeu_ps(out + 4, r1);
    _mm_storeu_ps(out + 8, r2);
    _mm_storeu_ps(out + 12, r3);
#else
    const Matrix4x4& held = MorvaneC2DRenderer::configMatrix;
    if (&config != &held)
        config = held;
    config.m10 = alpha ? 1.0f : 0.0f;
    config.m11 = 1.0f;
    config.m12 = quad ? 99.0f : 0.0f;
    const float* clip = MorvaneC2DRenderer::clipRow.value().data();
    config.m20 = clip[0];
    config.m21 = clip[1];
    config.m22 = clip[2];
    config.m23 = clip[3];
    if (colour) {
        const float* row = MorvaneC2DRenderer::colorRow.value().data();
        config.m30 = row[0];
        config.m31 = row[1];
        config.m32 = row[2];
        config.m33 = row[3];
    }
#endif
}

// What the last unit quad left in the block: the block's stamp then, and the texture and
// "_config" it held. While the block keeps that stamp it holds those values (no other state
// of any block has it), so a quad of the same texture and "_config" bits would set nothing.
struct QuadBlockState {
    uint64_t version = 0; // no state of a block has stamp 0
    const platform::Texture* texture = nullptr;
    Matrix4x4 config;
};
QuadBlockState lastQuadBlock;

// What the last unit quad recorded in full leaves for the next ones to reuse while nothing it
// depended on changed: the DrawStateStamp then, the buffer, its id and reuse stamp, and the
// filter the texture was left with (with the same filter rule it changes nothing). Kept only for
// a textured quad whose configMatrix held nothing but its texture rectangle, so that the
// block then held its texture and whole "_config" (lastQuadBlock).
struct ReusableQuad {
    uint64_t state = 0; // no DrawStateStamp is 0
    platform::CommandBuffer* buffer = nullptr;
    uint64_t bufferId = 0; // no buffer's id is 0
    uint64_t bufferStamp = 0;
    platform::FilterMode textureFilter = platform::FilterMode::Point;
};
ReusableQuad reusableQuad;

void KeepQuadBlockState(uint64_t version, const platform::Texture* texture, const Matrix4x4& config)
{
    lastQuadBlock.version = version;
    lastQuadBlock.texture = texture;
    lastQuadBlock.config = config;
}

// Whether SetTextureFilterMode would change the texture's filter: most draws change nothing.
bool FilterChanges(const platform::Texture& target, int32_t mode)
{
    const bool point = target.filterMode() == platform::FilterMode::Point;
    return (point && mode == 1) || (!point && mode == 0);
}

} // namespace

void MorvaneC2DRenderer::Init()
{
    Trace(u"Init IN");
    texPropertyToID = platform::Shader::PropertyToID("_MainTex");
    configPropertyToID = platform::Shader::PropertyToID("_config");
    configArrayPropertyToID = platform::Shader::PropertyToID("_configArray");
    lastQuadBlock = {}; // it names values by the ids above
    reusableQuad = {};
    const RenderingPlugin& plugin = lang::deref(RenderingPlugin::Instance);
    ColTex = plugin.material_ColTex;
    Tex = plugin.material_Tex;
    Col = plugin.material_Col;
    ColArrayTex = plugin.material_ColArrayTex;
    ColTexInstanced = plugin.material_coltex_instanced;
    TexInstanced = plugin.material_tex_instanced;
    ColInstanced = plugin.material_col_instanced;
    shaderPass = 1;
    TMeshWrapperDictionary::Init();
    auto buffer = lang::MakeRef<platform::CommandBuffer>();
    buffer->SetName(u"MorvaneBuffer");
    MorvaneC2DRendererForCommandBuffer::CommandBuffer = buffer;
    matPros.Clear();
    cam = CameraOf(u"MainCamera");
    AttachFrameBuffer(lang::deref(cam), platform::CameraEvent::AfterForwardOpaque);
    backBuffer = lang::MakeRef<platform::RenderTexture>(platform::Screen::width(), platform::Screen::height(), 0);
    backBuffer->Create();
    Trace(u"Init OUT");
    MeshDrawBatchingAndInstancing::Init();
}

void MorvaneC2DRenderer::BeforeFrame()
{
    Trace(u"BeforeFrame IN");
    Trace(u"BeforeFrame 1");
    debugNumberOfSimpleQuadInstancedUsedThisFrame = 0;
    for (const auto& mesh : currentFrameMeshes)
        TMeshWrapperDictionary::Enqueue(mesh);
    if (HostServices::memoryObjectDebug && HostServices::debugFrame)
        HostServices::debugFrame();
    currentFrameMeshes.clear();
    Trace(u"BeforeFrame2 ");
    shaderPass = 1;
    Trace(u"BeforeFrame3 ");
    platform::CommandBuffer& buffer = lang::deref(MorvaneC2DRendererForCommandBuffer::CommandBuffer);
    buffer.Clear();
    const Matrix4x4 ortho = Matrix4x4::Ortho(0.0f, static_cast<float>(platform::Screen::width()),
        static_cast<float>(platform::Screen::height()), 0.0f, -1.0f, 1.0f);
    buffer.SetViewProjectionMatrices(Matrix4x4::Identity(), projMatrixPosition * projMatrixScale * ortho);
    Trace(u"BeforeFrame OUT");
    if (Options::useBSPForQuadInstancingBatches)
        MeshDrawBatchingAndInstancing::InitBSP();
}

void MorvaneC2DRenderer::BindTexture(const lang::Ref<Texture2DWrapper>& wrapper, int32_t filter)
{
    if (!wrapper) {
        platform::Debug::Log(u"binded a null texturewrapper");
        return;
    }
    auto engineTexture = wrapper->EngineTexture();
    if (!engineTexture) {
        platform::Debug::Log(u"binded a texture that doesnt exists !! t=" + wrapper->name);
        return;
    }
    filterMode = filter;
    texture = wrapper;
    quadTexture = nullptr;
    auto* plain = dynamic_cast<platform::Texture2D*>(engineTexture.get());
    alphaTex = plain && plain->format() == platform::TextureFormat::Alpha8;
}

void MorvaneC2DRenderer::ChangeMat(const lang::Ref<platform::Material>& material)
{
    if (currentMat != material)
        currentMat = material;
}

void MorvaneC2DRenderer::SetShader(bool textureCoords, bool colorsArray)
{
    shaderAskedColTex = !colorsArray && textureCoords;
    ChangeMat(colorsArray ? ColArrayTex : textureCoords ? ColTex.value() : Col.value());
}

void MorvaneC2DRenderer::SetShaderColor(platform::Color32 col)
{
    color = col;
    KeepColorRow();
    if (currentMat == ColTex && col == white)
        ChangeMat(Tex);
    else if (currentMat == Tex && shaderAskedColTex && !(col == white))
        ChangeMat(ColTex); // the texture-only material would drop the colour
}

void MorvaneC2DRenderer::SetClipping(float x, float y, float w, float h)
{
    clipping = { x, y, w, h };
    KeepClipRow();
}

void MorvaneC2DRenderer::SetSimpleQuadThroughAtlases(float positionX, float positionY, float scaleX, float scaleY, float texLeft,
    float texTop, float texRight, float texBottom)
{
    if (Options::sendAtlasOnlyWhenQuadSystemNeedItInsteadOfSendingAll && texture && !texture->sentToAtlas)
        texture->SendToAtlas();
    if (Options::useAtlasesToOptimiseInstancingForQuads && texture && texture->atlasNode) {
        const TextureAtlasNode& node = *texture->atlasNode;
        const platform::Vector2 leftTop = node.Transform(texLeft, texTop);
        const platform::Vector2 rightBottom = node.Transform(texRight, texBottom);
        texLeft = leftTop.x;
        texTop = leftTop.y;
        texRight = rightBottom.x;
        texBottom = rightBottom.y;
        // Only this quad draws from the atlas: the binding stays the texture, so the next quad
        // maps its rectangle through the texture's place again.
        quadTexture = node.atlas ? node.atlas->texWrapper : nullptr;
    }
    KeepSimpleQuad(positionX, positionY, scaleX, scaleY, texLeft, texTop, texRight, texBottom);
}

void MorvaneC2DRenderer::SetTextureFilterMode(platform::Texture& target, int32_t mode)
{
    if (mode != 0 && mode != 1)
        return;
    const bool point = target.filterMode() == platform::FilterMode::Point;
    if (point && mode == 1)
        target.SetFilterMode(platform::FilterMode::Bilinear);
    else if (!point && mode == 0)
        target.SetFilterMode(platform::FilterMode::Point);
}

namespace {

using R = MorvaneC2DRenderer;

bool ColourMaterial() { return R::currentMat == R::Tex || R::currentMat == R::Col || R::currentMat == R::ColTex; }

// Whether setting this texture and config into the block would change nothing.
bool BlockHoldsQuadValues(const platform::Texture* engineTexture, const Matrix4x4& config)
{
    return R::matPros.version() == lastQuadBlock.version && engineTexture == lastQuadBlock.texture &&
           platform::SameBits(config, lastQuadBlock.config);
}

// What every unit quad's draw ends with.
void FinishQuad()
{
    R::useSimpleQuadCanBeInstanced = false;
    if (R::quadTexture)
        R::quadTexture = nullptr;
    ++R::debugNumberOfSimpleQuadInstancedUsedThisFrame;
    R::configMatrix = Matrix4x4::Zero();
}

// Whether configMatrix holds nothing but a quad's texture rectangle (row 0): the rest of
// "_config" then comes from the draw state alone.
bool HoldsOnlyTextureRect(const Matrix4x4& held)
{
    return (std::bit_cast<uint32_t>(held.m13) | std::bit_cast<uint32_t>(held.m30) | std::bit_cast<uint32_t>(held.m31) |
               std::bit_cast<uint32_t>(held.m32) | std::bit_cast<uint32_t>(held.m33)) == 0;
}

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// A unit quad that needs nothing new: the draw state, the block and the buffer are as the last
// quad left them (their stamps), the texture is the same one, not destroyed, and keeps its
// filter, and the texture rectangle is the same. Its "_config" is then the last one bit for
// bit, and so is every step of the full way but the command's own quad values. Recorded
// without a call; as nothing can fail on the way, "_config" need not wait in configMatrix.
// False, with nothing changed, for any other quad.
bool RecordQuadReusingLast()
{
    platform::CommandBuffer* buffer = MorvaneC2DRendererForCommandBuffer::CommandBuffer.get();
    if (DrawStateStamp::value != reusableQuad.state || buffer != reusableQuad.buffer)
        return false;
    const lang::Ref<Texture2DWrapper>& drawn = R::quadTexture ? R::quadTexture : R::texture.value();
    if (!drawn)
        return false;
    platform::Texture* engineTexture = drawn->texture.get();
    if (!engineTexture || engineTexture != lastQuadBlock.texture || R::matPros.version() != lastQuadBlock.version ||
        engineTexture->IsDestroyed() || engineTexture->filterMode() != reusableQuad.textureFilter)
        return false;
    const Matrix4x4& held = R::configMatrix;
    const Matrix4x4& rect = lastQuadBlock.config; // its row 0 is the texture rectangle
    if (!SameBits(held.m00, rect.m00) || !SameBits(held.m01, rect.m01) || !SameBits(held.m02, rect.m02) || !SameBits(held.m03, rect.m03) ||
        !HoldsOnlyTextureRect(held))
        return false;
    const TMeshWrapper* quadMesh = MeshDrawBatchingAndInstancing::simpleQuadMeshForInstancing.get();
    if (!quadMesh)
        return false;
    const Matrix4x4& quadMatrix = R::matrixSimpleQuadCanBeInstanced;
    if (!buffer->DrawQuadReusingLast(reusableQuad.bufferId, reusableQuad.bufferStamp, quadMesh->mesh.get(), R::currentMat.get(), R::matPros.version(),
            quadMatrix.m00, quadMatrix.m11, quadMatrix.m03, quadMatrix.m13, 0, R::shaderPass))
        return false;
    FinishQuad();
    return true;
}

// Any other unit quad into the frame buffer: the same steps in full.
[[gnu::noinline]] void RecordQuadInFull();

} // namespace

// A unit quad recorded into the frame buffer, the commonest draw: kept apart from the others
// so that it stays short.
void MorvaneC2DRenderer::RecordUnitQuad()
{
    if (!RecordQuadReusingLast()) [[unlikely]]
        RecordQuadInFull();
}

namespace {

void RecordQuadInFull()
{
    reusableQuad.state = 0; // kept again only once this quad is recorded
    const bool onlyTextureRect = HoldsOnlyTextureRect(R::configMatrix);
    const lang::Ref<Texture2DWrapper>& drawn = R::quadTexture ? R::quadTexture : R::texture.value();
    platform::Texture* engineTexture = drawn && drawn->texture && !drawn->texture->IsDestroyed() ? drawn->texture.get() : nullptr;
    // Made in configMatrix itself, which holds it during the draw (what a failing draw leaves
    // behind): no copy to wait for.
    MakeDrawConfig(R::configMatrix, drawn && R::alphaTex, true, ColourMaterial());
    const Matrix4x4& config = R::configMatrix;
    platform::CommandBuffer& buffer = lang::deref(MorvaneC2DRendererForCommandBuffer::CommandBuffer);
    const bool blockHolds = engineTexture && BlockHoldsQuadValues(engineTexture, config);
    if (engineTexture) {
        if (!blockHolds)
            R::matPros.SetTexture(R::texPropertyToID, drawn->texture);
        if (FilterChanges(*engineTexture, R::filterMode))
            R::SetTextureFilterMode(*engineTexture, R::filterMode);
    }
    if (!blockHolds) {
        R::matPros.SetMatrix(R::configPropertyToID, config);
        if (engineTexture)
            KeepQuadBlockState(R::matPros.version(), engineTexture, config);
    }
    // The placement is mm x the quad's matrix (identity but for its scale and position).
    const Matrix4x4& quadMatrix = R::matrixSimpleQuadCanBeInstanced;
    buffer.DrawQuad(lang::deref(MeshDrawBatchingAndInstancing::simpleQuadMeshForInstancing).mesh, R::mm, quadMatrix.m00, quadMatrix.m11,
        quadMatrix.m03, quadMatrix.m13, R::currentMat, 0, R::shaderPass, &R::matPros);
    if (engineTexture && onlyTextureRect)
        reusableQuad = { DrawStateStamp::value, &buffer, buffer.id(), buffer.reuseStamp(), engineTexture->filterMode() };
    FinishQuad();
}

// Every other draw: a unit quad for our own batching, or a pooled mesh.
[[gnu::noinline]] void RecordOther()
{
    const bool quad = R::useSimpleQuadCanBeInstanced;
    const lang::Ref<Texture2DWrapper>& drawn = quad && R::quadTexture ? R::quadTexture : R::texture.value();
    platform::Texture* engineTexture = drawn && drawn->texture && !drawn->texture->IsDestroyed() ? drawn->texture.get() : nullptr;
    Matrix4x4 config;
    MakeDrawConfig(config, drawn && R::alphaTex, quad, ColourMaterial());
    R::configMatrix = config; // what a failing draw leaves behind
    platform::CommandBuffer& buffer = lang::deref(MorvaneC2DRendererForCommandBuffer::CommandBuffer);
    const platform::Rect& bounds = R::currentMeshBounds;
    if (quad) { // batched: RecordUnitQuad takes the others
        const Matrix4x4& quadMatrix = R::matrixSimpleQuadCanBeInstanced;
        const Matrix4x4 placement =
            platform::CommandBuffer::QuadPlacement(R::mm, quadMatrix.m00, quadMatrix.m11, quadMatrix.m03, quadMatrix.m13);
        MeshDrawBatchingAndInstancing::Add(drawn.get(), config, placement, MeshDrawBatchingAndInstancing::simpleQuadMeshForInstancing,
            R::currentMat, R::shaderPass, R::filterMode, bounds.x, bounds.y, bounds.width, bounds.height);
        FinishQuad();
        return;
    }
    auto mesh = TMeshWrapperManager::GetMeshWrapper();
    const TMeshWrapper& wrapper = lang::deref(mesh);
    if (Options::useOurCommandBuffer) {
        MeshDrawBatchingAndInstancing::Add(R::texture.get(), config, R::mm, mesh, R::currentMat, R::shaderPass, R::filterMode, bounds.x,
            bounds.y, bounds.width, bounds.height);
    } else {
        if (engineTexture) {
            R::matPros.SetTexture(R::texPropertyToID, R::texture->texture);
            if (dynamic_cast<platform::Texture2D*>(engineTexture))
                R::SetTextureFilterMode(*engineTexture, R::filterMode);
        }
        R::matPros.SetMatrix(R::configPropertyToID, config);
        buffer.DrawMesh(wrapper.mesh, R::mm, R::currentMat, 0, R::shaderPass, &R::matPros);
    }
    R::currentFrameMeshes.push_back(std::move(mesh));
    TMeshWrapperManager::used = true;
    R::configMatrix = Matrix4x4::Zero();
}

} // namespace

void MorvaneC2DRenderer::DrawMeshWrapperNowInFull()
{
    Trace(u"DrawMeshWrapperNow IN ");
    if (useSimpleQuadCanBeInstanced && !Options::useOurCommandBuffer)
        RecordUnitQuad();
    else
        RecordOther();
    Trace(u"DrawMeshWrapperNow OUT ");
}

void MorvaneC2DRenderer::AfterFrame()
{
    if (host::TLog::DEBUGALL || host::TLog::DEBUGTHREADS)
        platform::Debug::Log(u"AfterFrame before render");
    if (!Options::createCommandBufferInHostThreadWhileUploadingMeshes)
        SendToCommandBuffer();
}

void MorvaneC2DRenderer::TestFuncOut(lang::Ref<platform::GameObject>& go, const std::u16string& /*text*/)
{
    go = platform::CreatePrimitive(platform::PrimitiveType::Capsule);
}

void MorvaneC2DRenderer::SendToCommandBuffer()
{
    platform::CommandBuffer& buffer = lang::deref(MorvaneC2DRendererForCommandBuffer::CommandBuffer);
    using platform::BuiltinRenderTextureType;
    using platform::RenderTargetIdentifier;
    if (usingBackBufferInsteadForThisFrame) {
        buffer.Blit(RenderTargetIdentifier::Of(backBuffer), RenderTargetIdentifier::Builtin(BuiltinRenderTextureType::CurrentActive));
    } else {
        if (Options::useOurCommandBuffer)
            MeshDrawBatchingAndInstancing::SendToCommandBuffer();
        buffer.Blit(RenderTargetIdentifier::Builtin(BuiltinRenderTextureType::CurrentActive), RenderTargetIdentifier::Of(backBuffer));
    }
    usingBackBufferInsteadForThisFrame = false;
}

void MorvaneC2DRenderer::SetProjMatrix(const Matrix4x4& proj)
{
    projMatrix = proj;
    const platform::Vector4 translation = proj.GetColumn(3);
    projMatrixPosition = Matrix4x4::Translate({ translation.x, translation.y, translation.z });
    auto length = [](platform::Vector4 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w); };
    projMatrixScale = Matrix4x4::Scale({ length(proj.GetColumn(0)), length(proj.GetColumn(1)), length(proj.GetColumn(2)) });
}

void MorvaneC2DRenderer::SwitchOpenGLDeviceScale(float scale) { projMatrixScale = Matrix4x4::Scale({ scale, scale, 1.0f }); }

float MorvaneC2DRenderer::GetFPS() { return HostServices::fps ? HostServices::fps() : 0.0f; }

void MorvaneC2DRenderer::MakeScreenShot(int32_t x, int32_t y, int32_t w, int32_t h)
{
    // w * h * 3 must fit one 32-bit byte count: at most 16384 on a side.
    constexpr int32_t kMaxSide = 16384;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        platform::Debug::LogError(u"MakeScreenShot: the rectangle must be 1 to 16384 pixels on each side");
        return;
    }
    RenderingPlugin::WaitForMeshesAndTextures();
    auto target = lang::MakeRef<platform::RenderTexture>(platform::Screen::width(), platform::Screen::height(), 0);
    target->Create();
    auto previous = platform::RenderTexture::active();
    platform::RenderTexture::SetActive(target);
    platform::Graphics::ExecuteCommandBuffer(lang::deref(MorvaneC2DRendererForCommandBuffer::CommandBuffer));
    auto shot = lang::MakeRef<platform::Texture2D>(w, h, platform::TextureFormat::RGBA32, false, false);
    shot->ReadPixels(platform::Rect { static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h) }, 0, 0);
    shot->Apply();
    platform::RenderTexture::SetActive(previous);
    const std::vector<uint8_t> rgba = shot->GetPixels32();
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<uint8_t> rgb(pixels * 3);
    for (size_t i = 0; i < pixels; ++i) {
        rgb[i * 3] = rgba[i * 4];
        rgb[i * 3 + 1] = rgba[i * 4 + 1];
        rgb[i * 3 + 2] = rgba[i * 4 + 2];
    }
    std::unique_ptr<void, void (*)(void*)> buffer(HostServices::SetPinnedBuffer(rgb.data(), rgb.size()), &HostServices::ReleaseBuffer);
    host::NativeTypedDelegates::ScreenShotCallBackFromHost(buffer.get(), w, h);
    platform::EngineObject::DestroyImmediate(shot);
    platform::EngineObject::DestroyImmediate(target);
}

bool MorvaneC2DRenderer::renderEventFuncDone()
{
    int32_t expected = 1;
    return _threadSafeBoolBackValue_renderEventFuncDone.compare_exchange_strong(expected, 1);
}

void MorvaneC2DRenderer::SetRenderEventFuncDoneFlag(bool value)
{
    int32_t expected = value ? 0 : 1;
    _threadSafeBoolBackValue_renderEventFuncDone.compare_exchange_strong(expected, value ? 1 : 0);
}

void MorvaneC2DRenderer::SetRenderEventFuncDone()
{
    if (host::TLog::DEBUGALL)
        platform::Debug::Log(u"SetRenderEventFuncDone");
    SetRenderEventFuncDoneFlag(true);
}

void MorvaneC2DRenderer::ChangeCommandBufferToChangeCommandBufferTo3DCamera()
{
    auto& buffer = lang::deref(MorvaneC2DRendererForCommandBuffer::CommandBuffer);
    buffer.Clear();
    platform::Camera& current = lang::deref(cam);
    current.RemoveAllCommandBuffers();
    current.SetEnabled(false);
    cam = CameraOf(u"TPlayerCamera");
    cam->SetEnabled(true);
    AttachFrameBuffer(*cam, platform::CameraEvent::AfterEverything);
}

void MorvaneC2DRenderer::ChangeCommandBufferToChangeCommandBufferTo2DCamera()
{
    auto& buffer = lang::deref(MorvaneC2DRendererForCommandBuffer::CommandBuffer);
    buffer.Clear();
    platform::Camera& current = lang::deref(cam);
    current.RemoveAllCommandBuffers();
    current.SetEnabled(false);
    cam = CameraOf(u"MainCamera");
    cam->SetEnabled(true);
    AttachFrameBuffer(*cam, platform::CameraEvent::AfterForwardOpaque);
}

platform::Rect MorvaneC2DRenderer::MultRectByMatrix(const platform::Rect& rect, const Matrix4x4& matrix)
{
    const platform::Vector3 corners[4] = { matrix.MultiplyPoint3x4({ rect.XMin(), rect.YMin(), 0.0f }),
        matrix.MultiplyPoint3x4({ rect.XMax(), rect.YMin(), 0.0f }), matrix.MultiplyPoint3x4({ rect.XMin(), rect.YMax(), 0.0f }),
        matrix.MultiplyPoint3x4({ rect.XMax(), rect.YMax(), 0.0f }) };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& c : corners) {
        minX = std::fmin(minX, c.x);
        maxX = std::fmax(maxX, c.x);
        minY = std::fmin(minY, c.y);
        maxY = std::fmax(maxY, c.y);
    }
    return platform::Rect::MinMaxRect(minX, minY, maxX, maxY);
}

void MorvaneC2DRenderer::ResetForTests()
{
    ColTex = Tex = Col = ColArrayTex = ColTexInstanced = TexInstanced = ColInstanced = nullptr;
    currentMat = nullptr;
    shaderPass = 1;
    cam = nullptr;
    debugwebgl = false;
    backBuffer = nullptr;
    matPros.Clear();
    lastQuadBlock = {};
    reusableQuad = {};
    _threadSafeBoolBackValue_renderEventFuncDone.store(0);
    projMatrix = projMatrixPosition = projMatrixScale = Matrix4x4::Identity();
    usingBackBufferInsteadForThisFrame = false;
    texture = nullptr;
    quadTexture = nullptr;
    alphaTex = false;
    filterMode = 0;
    color = { 0, 0, 0, 0 };
    KeepColorRow();
    mm = matrixSimpleQuadCanBeInstanced = Matrix4x4::Identity();
    configMatrix = Matrix4x4::Zero();
    debugNumberOfSimpleQuadInstancedUsedThisFrame = 0;
    useSimpleQuadCanBeInstanced = false;
    currentMeshBounds = {};
    clipping = { 1024.0f, 768.0f, 0.0f, 0.0f };
    KeepClipRow();
    currentFrameMeshes.clear();
    shaderAskedColTex = false;
    MorvaneC2DRendererForCommandBuffer::CommandBuffer = nullptr;
}

} // namespace render
