/*
 * Carries a native texture from its declaration to its pixels on the engine side. The constructor
 * stores size and name, SetFormat sets the pixel layout, CreateTexture makes and registers the
 * engine texture, and SendToOpenGL issues the update that fills it. With atlases switched on,
 * CreateTexture also asks for a place in one, and SendToAtlas copies the pixels there.
 */
#include "render/Texture2DWrapper.h"

#include "host/NativeTypedDelegates.h"
#include "lang/Cast.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Graphics.h"
#include "platform/render/SystemInfo.h"
#include "platform/render/Texture2D.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/TextureAtlasing.h"

#include <algorithm>

namespace render {

using Options = Morvane2DOptimisedRenderingOption;

const lang::TypeInfo& Texture2DWrapper::StaticType()
{
    // A function-local static, so the type is defined once, on the first call.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "Texture2DWrapper",
        .baseType = &lang::Object::StaticType() });
    return type;
}

Texture2DWrapper::Texture2DWrapper() = default;

Texture2DWrapper::Texture2DWrapper(int32_t width_, int32_t height_, const std::u16string& name_) : width(width_), height(height_), name(name_)
{
    CheckTextureFormats();
}

Texture2DWrapper::Texture2DWrapper(const lang::Ref<platform::Texture>& existing)
{
    // Dereferenced before any field is set, so null raises at once; pointer keeps its 0.
    const platform::Texture& engineTexture = lang::deref(existing);
    texture = existing;
    name = engineTexture.GetName();
    width = engineTexture.width();
    height = engineTexture.height();
}

void Texture2DWrapper::CheckTextureFormats()
{
    if (CheckTextureFormatsDONE)
        return;
    using platform::TextureFormat;
    for (auto format : { TextureFormat::ARGB32, TextureFormat::RGBA32, TextureFormat::RGB565, TextureFormat::RGB24, TextureFormat::Alpha8 })
        platform::SystemInfo::SupportsTextureFormat(format);
    CheckTextureFormatsDONE = true;
}

// Call it before CreateTexture: a later change does not convert the texture already made.
void Texture2DWrapper::SetFormat(int32_t bytesPerPixel, bool use565)
{
    bpp = bytesPerPixel;
    color565 = use565;
}

// DisposeTexture destroys the engine object but leaves the texture field set, so the other methods
// ask here instead of testing the field.
lang::Ref<platform::Texture> Texture2DWrapper::EngineTexture() const
{
    return texture && !texture->IsDestroyed() ? texture : nullptr;
}

platform::TextureFormat Texture2DWrapper::ChosenFormat() const
{
    using platform::TextureFormat;
    // The 565 flag counts just for 3 bytes per pixel; a bpp without a case of its own, such as the
    // initial 0, gets ARGB32. TextureAtlasing::Insert asks this method too, so atlas and texture
    // share one format.
    switch (bpp) {
    case 3: return color565 ? TextureFormat::RGB565 : TextureFormat::RGB24;
    case 4: return platform::SystemInfo::graphicsDeviceType() == platform::GraphicsDeviceType::Vulkan ? TextureFormat::RGBA32 : TextureFormat::ARGB32;
    case 1: return TextureFormat::Alpha8;
    default: return TextureFormat::ARGB32;
    }
}

void Texture2DWrapper::CreateTexture(uint32_t /*format*/, uint32_t /*dataType*/)
{
    if (EngineTexture()) {
        platform::Debug::Log(u"TEXTURE name=" + name + u" not null, houldnt happen");
        return;
    }
    // Refused before any pixel memory is taken: a side the native core picks may be anything.
    if (width > kMaxSide || height > kMaxSide)
        lang::Throw<lang::ArgumentOutOfRangeException>(u"Texture2DWrapper.CreateTexture: a texture is at most 16384 pixels on a side, not " +
                                                       lang::text::WidenAscii(std::to_string(width) + " x " + std::to_string(height)));
    auto made = lang::MakeRef<platform::Texture2D>(width, height, ChosenFormat(), false, false);
    made->SetFilterMode(platform::FilterMode::Point);
    made->SetWrapMode(platform::TextureWrapMode::Clamp);
    made->Apply(false, true);
    made->SetName(name);
    texture = made;
    // Raised before use, so the first id is 1 and 0 keeps meaning no id.
    pointerFake += 1;
    pointer = pointerFake;
    // The map's reference keeps the wrapper alive until its entry is erased. shared_from_this
    // needs an object already owned by a Ref, not one on the stack.
    dicTextures[pointer] = std::static_pointer_cast<Texture2DWrapper>(shared_from_this());
    // The node is null when the texture is larger than an atlas; SendToAtlas then copies nothing.
    if (Options::useAtlasesToOptimiseInstancingForQuads)
        atlasNode = TextureAtlasing::Insert(*this);
}

// Needs CreateTexture first, since the update carries the engine texture and the id made there. It
// issues nothing when updates go out in one command buffer or when this id is listed as pending.
void Texture2DWrapper::SendToOpenGL()
{
    if (Options::sendAllTexturesUpdateInOneCommandBuffer)
        return;
    bool pending;
    {
        std::lock_guard lock(lockObject);
        pending = std::find(textureWaitSendToOpenGL.begin(), textureWaitSendToOpenGL.end(), pointer) != textureWaitSendToOpenGL.end();
    }
    if (pending)
        return;
    auto callback = reinterpret_cast<platform::PluginEventAndDataFunction>(host::NativeTypedDelegates::GetTextureUpdateCallback());
    auto buffer = lang::MakeRef<platform::CommandBuffer>();
    buffer->IssuePluginCustomTextureUpdate(callback, EngineTexture(), pointer);
    platform::Graphics::ExecuteCommandBuffer(*buffer);
    // New pixels make the atlas copy stale. It is renewed right away unless the options leave that
    // to a later SendToAtlas.
    sentToAtlas = false;
    if (Options::useAtlasesToOptimiseInstancingForQuads && !Options::sendAtlasOnlyWhenQuadSystemNeedItInsteadOfSendingAll)
        SendToAtlas();
}

void Texture2DWrapper::ATextureSentToOpenGLHasBeenDone(uint32_t id)
{
    if (Options::sendAllTexturesUpdateInOneCommandBuffer)
        return;
    std::lock_guard lock(lockObject);
    auto it = std::find(textureWaitSendToOpenGL.begin(), textureWaitSendToOpenGL.end(), id);
    if (it != textureWaitSendToOpenGL.end())
        textureWaitSendToOpenGL.erase(it);
}

void Texture2DWrapper::DisposeTexture()
{
    if (auto engineTexture = EngineTexture())
        platform::EngineObject::DestroyImmediate(engineTexture);
    if (Options::sendAllTexturesUpdateInOneCommandBuffer)
        return;
    {
        std::lock_guard lock(lockObject);
        std::erase(textureWaitSendToOpenGL, pointer);
    }
    // This can drop the last reference besides the caller's, so the caller must hold one: the
    // lines below still use this object.
    dicTextures.erase(pointer);
    // The node keeps a raw pointer to this wrapper and has to let go of it before the wrapper
    // dies.
    if (Options::useAtlasesToOptimiseInstancingForQuads && atlasNode)
        TextureAtlasing::Remove(*this);
    atlasNode = nullptr;
}

void Texture2DWrapper::SendToAtlas()
{
    auto source = EngineTexture();
    if (!atlasNode || !source) {
        // Set although nothing was copied, so the flag does not keep asking for a copy that cannot
        // be made.
        sentToAtlas = true;
        return;
    }
    TextureAtlasing::CopyIntoAtlas(*this, source);
    sentToAtlas = true;
}

size_t Texture2DWrapper::PendingCount()
{
    std::lock_guard lock(lockObject);
    return textureWaitSendToOpenGL.size();
}

void Texture2DWrapper::ResetForTests()
{
    pointerFake = 0;
    dicTextures.clear();
    CheckTextureFormatsDONE = false;
    std::lock_guard lock(lockObject);
    textureWaitSendToOpenGL.clear();
}

} // namespace render
