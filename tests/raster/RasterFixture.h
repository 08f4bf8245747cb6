// Shared by the pixel tests: a clean engine and executor per test, a frame buffer that draws
// pixel-space quads in the 2D renderer's conventions (orthographic projection with the origin
// top-left, the stand-in's 2D material names, "_config" as the renderer fills it), and
// helpers that run ImageMagick (skipped when it is missing) and write raw images for it.
#pragma once

#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/raster/CommandExecutor.h"
#include "platform/raster/PixelCodec.h"
#include "platform/raster/PngWriter.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderThread.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

namespace platform::raster::testing {

class RasterTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset()
    {
        Engine::ResetForTests();
        Time::ResetForTests();
        Graphics::ResetForTests();
        RenderTexture::ResetForTests();
        CommandExecutor::ResetForTests();
        RenderThread::SetMode(RenderThread::Mode::Inline);
        CommandExecutor::Install();
    }
};

inline lang::Ref<Material> MaterialNamed(const char16_t* shader) { return lang::MakeRef<Material>(shader, shader, 4); }

// A quad mesh over (x, y)-(x + w, y + h) in the native core's coordinates (y down), texture
// coordinates 0..1 with v 0 at the top edge, optional per-corner colours.
inline lang::Ref<Mesh> QuadMesh(float x, float y, float w, float h, const Color* corners = nullptr)
{
    auto mesh = lang::MakeRef<Mesh>();
    const std::array<Vector3, 4> positions { { { x, y, 0 }, { x + w, y, 0 }, { x + w, y + h, 0 }, { x, y + h, 0 } } };
    const std::array<Vector2, 4> uvs { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } } };
    mesh->SetVertices(positions);
    mesh->SetUVs(uvs);
    if (corners)
        mesh->SetColors(std::span<const Color>(corners, 4));
    const std::array<int32_t, 4> indices { 0, 1, 2, 3 };
    mesh->SetIndices(indices, MeshTopology::Quads, 0);
    mesh->UploadMeshData(false);
    return mesh;
}

struct QuadDraw {
    float x = 0, y = 0, w = 0, h = 0;
    const char16_t* shader = u"Col";
    int32_t pass = 1;
    Color32 colour { 255, 255, 255, 255 };
    lang::Ref<Texture> texture {};
    std::array<float, 4> texRect { 0, 0, 1, 1 }; // left, top, right, bottom
    bool unitQuad = true;
    bool alphaOnly = false;
    std::array<float, 4> clip { 1024, 768, 0, 0 }; // x, y, w, h as SetClipping takes them
    const Color* corners = nullptr;
};

// The "_config" matrix the 2D renderer records for a draw.
inline Matrix4x4 ConfigOf(const QuadDraw& d)
{
    Matrix4x4 m;
    if (d.unitQuad) {
        m.Set(0, 0, d.texRect[0]);
        m.Set(0, 1, d.texRect[1]);
        m.Set(0, 2, d.texRect[2]);
        m.Set(0, 3, d.texRect[3]);
        m.Set(1, 2, 99.0f);
    }
    m.Set(1, 0, d.alphaOnly ? 1.0f : 0.0f);
    m.Set(1, 1, 1.0f);
    m.Set(2, 0, d.clip[0]);
    m.Set(2, 1, d.clip[1]);
    m.Set(2, 2, static_cast<float>(static_cast<int32_t>(d.clip[0] + d.clip[2]) + 1));
    m.Set(2, 3, static_cast<float>(static_cast<int32_t>(d.clip[1] + d.clip[3]) + 1));
    m.SetRow(3, { d.colour.r / 255.0f, d.colour.g / 255.0f, d.colour.b / 255.0f, d.colour.a / 255.0f });
    return m;
}

class Frame {
public:
    Frame(int32_t width, int32_t height) : target(lang::MakeRef<RenderTexture>(width, height, 0))
    {
        target->Create();
        buffer.SetViewProjectionMatrices(Matrix4x4::Identity(),
            Matrix4x4::Ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f));
    }
    void Draw(const QuadDraw& d)
    {
        // Unit quads are drawn as the shared 0..1 quad placed by a matrix, as the renderer does.
        auto mesh = d.unitQuad ? QuadMesh(0, 0, 1, 1, d.corners) : QuadMesh(d.x, d.y, d.w, d.h, d.corners);
        Matrix4x4 placement = Matrix4x4::Identity();
        if (d.unitQuad) {
            placement.m00 = d.w;
            placement.m11 = d.h;
            placement.m03 = d.x;
            placement.m13 = d.y;
        }
        block.Clear();
        if (d.texture)
            block.SetTexture(Shader::PropertyToID("_MainTex"), d.texture);
        block.SetMatrix(Shader::PropertyToID("_config"), ConfigOf(d));
        buffer.DrawMesh(mesh, placement, MaterialNamed(d.shader), 0, d.pass, &block);
        meshes.push_back(mesh);
    }
    void Run()
    {
        RenderTexture::SetActive(target);
        Graphics::ExecuteCommandBuffer(buffer);
        RenderTexture::SetActive(nullptr);
    }
    // Pixel (x, y) with y counted from the top, as RGBA.
    std::array<uint8_t, 4> At(int32_t x, int32_t y) const
    {
        const auto pixels = target->CopyPixels();
        const size_t i = (static_cast<size_t>(target->height() - 1 - y) * static_cast<size_t>(target->width()) + static_cast<size_t>(x)) * 4;
        return { pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3] };
    }

    lang::Ref<RenderTexture> target;
    CommandBuffer buffer;
    MaterialPropertyBlock block;
    std::vector<lang::Ref<Mesh>> meshes;
};

// A texture of the given format holding RGBA bytes in store order: the first row given is
// v 0, which a quad with the full texture rectangle shows along its top edge.
inline lang::Ref<Texture2D> TextureOf(int32_t w, int32_t h, TextureFormat format, const std::vector<uint8_t>& rgba,
    FilterMode filter = FilterMode::Point, TextureWrapMode wrap = TextureWrapMode::Clamp)
{
    auto texture = lang::MakeRef<Texture2D>(w, h, format, false, false);
    const size_t bpp = static_cast<size_t>(BytesPerPixel(format));
    std::vector<uint8_t> store(static_cast<size_t>(w) * static_cast<size_t>(h) * bpp);
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i)
        EncodePixel(format, Color32 { rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3] }.ToColor(), store.data() + i * bpp);
    texture->WritePixels(store.data(), store.size());
    texture->SetFilterMode(filter);
    texture->SetWrapMode(wrap);
    return texture;
}

// ImageMagick, or empty when it is not installed.
inline std::string ImageMagick(const char* tool)
{
    const std::string path = std::string("/usr/bin/") + tool;
    if (!std::filesystem::exists(path))
        return {};
    const std::string probe = path + " -version 2>/dev/null";
    FILE* pipe = popen(probe.c_str(), "r");
    if (!pipe)
        return {};
    char line[256] = {};
    const bool ok = std::fgets(line, sizeof line, pipe) && std::string(line).find("ImageMagick") != std::string::npos;
    pclose(pipe);
    return ok ? path : std::string();
}

// Runs a shell command and returns its standard error and output.
inline std::string RunShell(const std::string& command, int* status = nullptr)
{
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return out;
    char chunk[512];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe))
        out.append(chunk, n);
    const int rc = pclose(pipe);
    if (status)
        *status = rc;
    return out;
}

// A binary PAM file of RGBA bytes, rows top first (ImageMagick reads it as it is).
inline void WritePam(const std::string& path, int32_t w, int32_t h, const std::vector<uint8_t>& rgba)
{
    std::ofstream out(path, std::ios::binary);
    out << "P7\nWIDTH " << w << "\nHEIGHT " << h << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    out.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
}

inline std::filesystem::path ScratchFolder(const std::string& name)
{
    auto folder = std::filesystem::temp_directory_path() / ("morvane-raster-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace platform::raster::testing
