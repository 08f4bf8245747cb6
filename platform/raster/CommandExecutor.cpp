/*
 * Runs one command at a time against the texture of the execution context, or the screen. Each
 * command first gets the frame's clear out of the way, then updates the matrices of the running
 * buffer, draws or copies. A draw collects its properties, locks the pixel stores it needs, and
 * for each model matrix moves the mesh's vertices into target pixels before passing triangles to
 * the rasterizer. The matrices, the list of cleared targets and the pixel count are file statics
 * without a lock, so commands must come from one thread, with matrices set ahead of the draws that
 * use them.
 */
#include "platform/raster/CommandExecutor.h"

#include "platform/loop/Time.h"
#include "platform/raster/PixelCodec.h"
#include "platform/raster/TriangleRasterizer.h"
#include "platform/render/Shader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

namespace platform::raster {
namespace {

struct PropertyIds {
    int32_t mainTex = Shader::PropertyToID("_MainTex");
    int32_t config = Shader::PropertyToID("_config");
    int32_t configArray = Shader::PropertyToID("_configArray");
};

const PropertyIds& Ids()
{
    // Built on the first call, so the property ids are not requested during static initialisation,
    // when the shader code's own statics might not exist yet.
    static const PropertyIds ids;
    return ids;
}

// The matrices of the buffer execution in progress.
struct BufferState {
    const CommandBuffer* buffer = nullptr;
    int64_t execution = -1;
    Matrix4x4 viewProjection = Matrix4x4::Identity();
};
BufferState s_state;

struct ClearedTarget {
    // Weak, so that remembering a target does not keep it alive.
    lang::WeakRef<Texture> target;
    int32_t frame = 0;
};
std::vector<ClearedTarget> s_cleared;
// Raised by Draw alone; blits and clears do not count.
int64_t s_pixels = 0;

lang::Ref<Texture> ScreenOrContext(const ExecutionContext& context)
{
    return context.target ? lang::Ref<Texture>(context.target) : lang::Ref<Texture>(Graphics::ScreenTarget());
}

lang::Ref<Texture> Resolve(const RenderTargetIdentifier& id, const ExecutionContext& context)
{
    // None means that the identifier carries its own texture, which may be null; Blit checks for
    // that. The other types all lead to the target of this execution.
    if (id.type == BuiltinRenderTextureType::None)
        return id.texture;
    return ScreenOrContext(context);
}

// The screen and camera targets begin each frame cleared.
void EnsureFrameCleared(const ExecutionContext& context)
{
    // A target given without a camera is an ordinary render texture and keeps its contents.
    if (context.target && !context.camera)
        return;
    const lang::Ref<Texture> target = ScreenOrContext(context);
    const int32_t frame = Time::frameCount();
    // Drops targets that no longer exist, so the list does not grow with every texture ever drawn
    // into.
    std::erase_if(s_cleared, [](const ClearedTarget& entry) { return entry.target.expired(); });
    for (ClearedTarget& entry : s_cleared) {
        if (entry.target.lock() != target)
            continue;
        // Only the first command of a frame clears. If the entry says frame 7 and frame 8 begins,
        // the target is cleared once and the entry moves to 8; later commands in frame 8 draw over
        // what is there.
        if (entry.frame != frame) {
            entry.frame = frame;
            CommandExecutor::Clear(*target, CommandExecutor::FrameClearColour());
        }
        return;
    }
    // A target not met before is cleared at once, whatever the frame number.
    s_cleared.push_back({ target, frame });
    CommandExecutor::Clear(*target, CommandExecutor::FrameClearColour());
}

BufferState& StateFor(const CommandBuffer& buffer)
{
    // Matrices belong to one execution of one buffer. Another buffer, or the same one with a new
    // execution count, starts again from identity, so nothing leaks from an earlier run. The first
    // call also lands here, because the stored buffer is null.
    if (s_state.buffer != &buffer || s_state.execution != buffer.executionCount())
        s_state = { &buffer, buffer.executionCount(), Matrix4x4::Identity() };
    return s_state;
}

PixelToNative MapOf(const Matrix4x4& viewProjection, int32_t width, int32_t height, bool& valid)
{
    PixelToNative map;
    const Matrix4x4 inverse = viewProjection.Inverse();
    // An all-zero inverse is taken to mean that the matrix cannot be inverted; the caller then
    // gets a default map and must not rely on it.
    valid = !(inverse == Matrix4x4::Zero());
    if (!valid)
        return map;
    // The map is affine: the clip corner (-1, -1) becomes the origin, and the first two inverse
    // columns give the native step per clip unit. Clip space is 2 wide, so 2 / width turns that
    // into a step per pixel. For example, with native x from 0 to 400 on a target 200 wide, the
    // column holds 200, sx is 0.01, and each pixel advances 2 native units from origin 0.
    const Vector4 origin = inverse * Vector4 { -1.0f, -1.0f, 0.0f, 1.0f };
    const Vector4 right = inverse.GetColumn(0);
    const Vector4 up = inverse.GetColumn(1);
    const float sx = 2.0f / static_cast<float>(width);
    const float sy = 2.0f / static_cast<float>(height);
    map.originX = origin.x;
    map.originY = origin.y;
    map.xToX = right.x * sx;
    map.xToY = right.y * sx;
    map.yToX = up.x * sy;
    map.yToY = up.y * sy;
    return map;
}

float ReadFloat(const uint8_t* bytes)
{
    float value;
    // Copied rather than cast, since a byte pointer need not be aligned for a float.
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The mesh's vertices through `mvp` into target pixels.
void TransformVertices(const Mesh& mesh, const Matrix4x4& mvp, int32_t width, int32_t height, std::vector<RasterVertex>& out)
{
    const auto* buffer = static_cast<const uint8_t*>(mesh.GetNativeVertexBufferPtr(0));
    const int32_t count = mesh.vertexCount();
    out.resize(static_cast<size_t>(count));
    const size_t stride = static_cast<size_t>(mesh.vertexStride());
    // A 36-byte record holds a position (12 bytes), a float colour (16) and texture coordinates
    // (8). With any other stride the vertex is white. The coordinates are read from the end of the
    // record, so their offset follows the stride: 28 here.
    const bool colours = stride == 36;
    const float halfWidth = 0.5f * static_cast<float>(width);
    const float halfHeight = 0.5f * static_cast<float>(height);
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* record = buffer + static_cast<size_t>(i) * stride;
        const Vector4 clip = mvp * Vector4 { ReadFloat(record), ReadFloat(record + 4), ReadFloat(record + 8), 1.0f };
        // A zero or non-finite w would spoil the division, so the vertex is then left undivided.
        const float w = (clip.w != 0.0f && std::isfinite(clip.w)) ? clip.w : 1.0f;
        RasterVertex& v = out[static_cast<size_t>(i)];
        // Clip -1..1 becomes 0..width: on a target 200 wide, -1 gives 0, 0 gives 100 and 1 gives
        // 200. The same formula for y puts clip -1 at row 0, the first stored row.
        v.x = (clip.x / w + 1.0f) * halfWidth;
        v.y = (clip.y / w + 1.0f) * halfHeight;
        v.u = ReadFloat(record + stride - 8);
        v.v = ReadFloat(record + stride - 4);
        v.colour = colours ? Color { ReadFloat(record + 12), ReadFloat(record + 16), ReadFloat(record + 20), ReadFloat(record + 24) }
                           : Color::White();
    }
}

int64_t DrawPrimitives(const RasterTarget& target, const Mesh& mesh, int32_t submesh, const std::vector<RasterVertex>& vertices,
    const FragmentSetup& setup)
{
    const std::vector<int32_t>& indices = mesh.GetIndices(submesh);
    const int32_t count = static_cast<int32_t>(vertices.size());
    // Looks up one vertex and refuses an index outside the mesh. One refused corner drops its
    // whole primitive, while the following ones still draw.
    auto at = [&](size_t i, const RasterVertex*& v) {
        const int32_t index = indices[i];
        if (index < 0 || index >= count)
            return false;
        v = &vertices[static_cast<size_t>(index)];
        return true;
    };
    int64_t written = 0;
    const RasterVertex *a, *b, *c, *d;
    switch (mesh.GetTopology(submesh)) {
    case MeshTopology::Triangles:
        // Stops before an incomplete group, so 8 indices give two triangles and the last two are
        // ignored.
        for (size_t i = 0; i + 3 <= indices.size(); i += 3)
            if (at(i, a) && at(i + 1, b) && at(i + 2, c))
                written += RasterizeTriangle(target, *a, *b, *c, setup);
        break;
    case MeshTopology::Quads:
        for (size_t i = 0; i + 4 <= indices.size(); i += 4)
            if (at(i, a) && at(i + 1, b) && at(i + 2, c) && at(i + 3, d)) {
                // The quad is split along its a-c diagonal, both halves keeping the winding of the
                // corners.
                written += RasterizeTriangle(target, *a, *b, *c, setup);
                written += RasterizeTriangle(target, *a, *c, *d, setup);
            }
        break;
    default: // lines and points are not part of the 2D frame
        break;
    }
    return written;
}

// Runs `visit(firstPixels, secondPixels)` with both stores locked, always in address order,
// so that two copies in opposite directions never take the locks the other way round.
template <class F>
void WithBothPixels(Texture& first, Texture& second, F&& visit)
{
    // Whichever lock is taken first, visit gets the stores in argument order. The two textures
    // must be different objects; Draw and Blit deal with equal ones before calling this.
    if (&first < &second)
        first.WithPixels([&](std::vector<uint8_t>& a) { second.WithPixels([&](std::vector<uint8_t>& b) { visit(a, b); }); });
    else
        second.WithPixels([&](std::vector<uint8_t>& b) { first.WithPixels([&](std::vector<uint8_t>& a) { visit(a, b); }); });
}

void Draw(const CommandBuffer& buffer, const RenderCommand& command, const ExecutionContext& context)
{
    const Mesh* mesh = command.mesh.get();
    // The pass is checked here because it is cast to BlendPass further down.
    if (!mesh || mesh->IsDestroyed() || !mesh->GetNativeVertexBufferPtr(0) || !IsBlendPass(command.pass))
        return;
    const lang::Ref<Texture> target = ScreenOrContext(context);
    if (target->format() != TextureFormat::RGBA32 || target->width() <= 0 || target->height() <= 0)
        return;
    const PropertyIds& ids = Ids();
    lang::Ref<Texture> texture;
    Matrix4x4 config;
    std::span<const Matrix4x4> configArray;
    // When an id occurs more than once, the last value wins. A value of the wrong kind is ignored.
    for (const PropertyValue& value : buffer.Properties(command)) {
        if (value.id == ids.mainTex && value.kind == PropertyKind::Texture)
            texture = value.texture;
        else if (value.id == ids.config && value.kind == PropertyKind::Matrix)
            config = value.matrix;
        else if (value.id == ids.configArray && value.kind == PropertyKind::MatrixArray)
            configArray = buffer.MatrixArray(value);
    }
    // A destroyed texture counts as none, so the draw goes on without a sampler.
    if (texture && texture->IsDestroyed())
        texture = nullptr;

    FragmentSetup setup;
    // Without a material the name is empty, which selects the ColourTexture rule.
    setup.rule = ShadingRuleOf(command.material ? std::u16string_view(command.material->shaderName()) : std::u16string_view());
    setup.pass = static_cast<BlendPass>(command.pass);
    const Matrix4x4 viewProjection = StateFor(buffer).viewProjection;
    bool mapValid = false;
    setup.toNative = MapOf(viewProjection, target->width(), target->height(), mapValid);

    const bool instanced = command.kind == RenderCommandKind::DrawMeshInstanced;
    const Matrix4x4 placement = buffer.Matrix(command);
    // The span for a single draw points at the local placement, which therefore has to outlive the
    // run below.
    std::span<const Matrix4x4> models = instanced ? buffer.Instances(command) : std::span<const Matrix4x4>(&placement, 1);
    // Kept between draws to reuse its memory; TransformVertices resizes and refills it for each
    // model.
    static thread_local std::vector<RasterVertex> vertices;

    // Must be called with the target's store locked, as it writes through the raw pointer. It
    // changes the shared setup for each model before drawing.
    auto run = [&](std::vector<uint8_t>& targetPixels, const TextureSampler* sampler) {
        setup.sampler = sampler;
        const RasterTarget raster { targetPixels.data(), target->width(), target->height() };
        for (size_t i = 0; i < models.size(); ++i) {
            // An instance past the end of the config array uses the single config: with 3 configs
            // and 5 instances, the last two share it.
            setup.config = DrawConfig::From(instanced && i < configArray.size() ? configArray[i] : config);
            // Clipping is switched off when there is no valid map from pixels to native
            // coordinates.
            setup.config.clips = setup.config.clips && mapValid;
            TransformVertices(*mesh, viewProjection * models[i], target->width(), target->height(), vertices);
            s_pixels += (DrawPrimitives(raster, *mesh, command.submesh, vertices, setup));
        }
    };
    // A rule that does not sample leaves the texture's store unlocked.
    if (!texture || !Samples(setup.rule)) {
        target->WithPixels([&](std::vector<uint8_t>& targetPixels) { run(targetPixels, nullptr); });
    } else if (texture == target) {
        // Sampling the target it draws into: sample what it held before the draw.
        target->WithPixels([&](std::vector<uint8_t>& targetPixels) {
            const std::vector<uint8_t> copy = targetPixels;
            // The sampler reads from the copy, which must stay in scope until run returns.
            const TextureSampler sampler(copy.data(), texture->width(), texture->height(), texture->format(), texture->filterMode(),
                texture->wrapMode());
            run(targetPixels, &sampler);
        });
    } else {
        WithBothPixels(*target, *texture, [&](std::vector<uint8_t>& targetPixels, std::vector<uint8_t>& texels) {
            const TextureSampler sampler(texels.data(), texture->width(), texture->height(), texture->format(), texture->filterMode(),
                texture->wrapMode());
            run(targetPixels, &sampler);
        });
    }
}

void Blit(const lang::Ref<Texture>& source, const lang::Ref<Texture>& dest)
{
    // Copying a texture onto itself changes nothing, and it must not reach WithBothPixels.
    if (!source || !dest || source == dest || source->IsDestroyed() || dest->IsDestroyed())
        return;
    const int32_t width = dest->width(), height = dest->height();
    if (width <= 0 || height <= 0)
        return;
    WithBothPixels(*dest, *source, [&](std::vector<uint8_t>& out, std::vector<uint8_t>& in) {
        // Equal format and size need no conversion, so the bytes are copied as they are, bounded
        // by the smaller store.
        if (source->format() == dest->format() && source->width() == width && source->height() == height) {
            std::memcpy(out.data(), in.data(), std::min(out.size(), in.size()));
            return;
        }
        // At equal size only the format differs, and point filtering keeps each texel unmixed.
        // Clamping stops the edges from blending with the opposite side.
        const TextureSampler sampler(in.data(), source->width(), source->height(), source->format(),
            source->width() == width && source->height() == height ? FilterMode::Point : source->filterMode(),
            TextureWrapMode::Clamp);
        const size_t bpp = static_cast<size_t>(BytesPerPixel(dest->format()));
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                // Samples at pixel centres: on a destination 4 wide, x = 0 reads u = 0.125 and x =
                // 3 reads 0.875.
                const Color c = sampler.Sample((static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                    (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
                EncodePixel(dest->format(), c, out.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * bpp);
            }
    });
}

} // namespace

void CommandExecutor::Install() { Graphics::SetCommandExecutor(&CommandExecutor::Execute); }

bool CommandExecutor::Execute(const CommandBuffer& buffer, const RenderCommand& command, const ExecutionContext& context)
{
    // Comes before the switch so that a command handed back with false also finds its target
    // cleared.
    EnsureFrameCleared(context);
    switch (command.kind) {
    case RenderCommandKind::SetViewProjectionMatrices:
        // The projection goes on the left because points are multiplied from the right, so the
        // view applies first.
        StateFor(buffer).viewProjection = buffer.Details(command).projection * buffer.Matrix(command);
        return true;
    case RenderCommandKind::DrawMesh:
    case RenderCommandKind::DrawMeshInstanced:
        Draw(buffer, command, context);
        return true;
    case RenderCommandKind::Blit:
        Blit(Resolve(buffer.Details(command).source, context), Resolve(buffer.Details(command).dest, context));
        return true;
    default:
        return false;
    }
}

void CommandExecutor::Clear(Texture& target, Color32 colour)
{
    const TextureFormat format = target.format();
    const size_t bpp = static_cast<size_t>(BytesPerPixel(format));
    // Four bytes hold the widest pixel EncodePixel writes.
    uint8_t pixel[4] = {};
    EncodePixel(format, colour.ToColor(), pixel);
    target.WithPixels([&](std::vector<uint8_t>& bytes) {
        // Bytes at the end that do not make a whole pixel are left alone.
        for (size_t i = 0; i + bpp <= bytes.size(); i += bpp)
            std::memcpy(bytes.data() + i, pixel, bpp);
    });
}

int64_t CommandExecutor::PixelsWritten() { return s_pixels; }

void CommandExecutor::ResetForTests()
{
    s_state = {};
    // With the list empty, the next command clears its target again, even within the same frame.
    s_cleared.clear();
    s_pixels = 0;
}

} // namespace platform::raster
