#include "app/Screenshot.h"

#include "platform/app/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture2D.h"
#include "render/MorvaneC2DRendererForCommandBuffer.h"

#include <fstream>

namespace app {

std::string WriteScreenshot(const std::string& path)
{
    const lang::Ref<platform::CommandBuffer>& frame = render::MorvaneC2DRendererForCommandBuffer::CommandBuffer;
    if (!frame)
        return "the renderer has no frame (its start-up did not run)";
    const int32_t w = platform::Screen::width();
    const int32_t h = platform::Screen::height();
    auto target = lang::MakeRef<platform::RenderTexture>(w, h, 0);
    target->Create();
    auto previous = platform::RenderTexture::active();
    platform::RenderTexture::SetActive(target);
    platform::Graphics::ExecuteCommandBuffer(*frame);
    auto shot = lang::MakeRef<platform::Texture2D>(w, h, platform::TextureFormat::RGBA32, false, false);
    shot->ReadPixels(platform::Rect { 0, 0, static_cast<float>(w), static_cast<float>(h) }, 0, 0);
    platform::RenderTexture::SetActive(previous);
    const std::vector<uint8_t> rgba = shot->GetPixels32();
    platform::EngineObject::DestroyImmediate(shot);
    platform::EngineObject::DestroyImmediate(target);

    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << "P6\n" << w << " " << h << "\n255\n";
        // PPM rows run top to bottom; the texture's rows bottom to top.
        for (int32_t row = h - 1; row >= 0; --row)
            for (int32_t col = 0; col < w; ++col) {
                const size_t i = (static_cast<size_t>(row) * w + col) * 4;
                const char pixel[3] = { static_cast<char>(rgba[i]), static_cast<char>(rgba[i + 1]), static_cast<char>(rgba[i + 2]) };
                out.write(pixel, 3);
            }
        if (!out.flush())
            return "cannot write " + tmp;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        return "cannot rename " + tmp + " to " + path;
    return {};
}

} // namespace app
