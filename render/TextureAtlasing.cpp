/*
 * Finds each texture a rectangle in an atlas of its own pixel format and copies its pixels there.
 * Insert tries the trees of the existing atlases and, if all refuse, builds another atlas with a
 * fresh root. Nodes travel between the trees and a free pool, while s_nodes owns them throughout,
 * so the pointers held elsewhere are plain ones.
 */
#include "render/TextureAtlasing.h"

#include "platform/Log.h"
#include "platform/render/CommandBuffer.h"
#include "platform/render/Graphics.h"
#include "platform/render/Texture2D.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/Texture2DWrapper.h"

#include <string>

namespace render {
namespace {

std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

} // namespace

// A pooled node still carries its old rectangle, so the caller has to run Init and set rc. Growing
// s_nodes moves the owning pointers, not the nodes, and earlier results stay valid.
TextureAtlasNode* TextureAtlasing::GetATextureAtlasNode()
{
    if (!poolTextureAtlasNode.empty())
        return poolTextureAtlasNode.pop();
    s_nodes.push_back(std::make_unique<TextureAtlasNode>());
    return s_nodes.back().get();
}

void TextureAtlasing::ReleaseNode(TextureAtlasNode* node)
{
    // Cuts the links to parent, children, atlas and texture, so that a pooled node refers to
    // nothing.
    node->Init(nullptr, nullptr);
    poolTextureAtlasNode.push(node);
}

TextureAtlasNode* TextureAtlasing::Insert(Texture2DWrapper& wrapper)
{
    if (!Morvane2DOptimisedRenderingOption::useAtlasesToOptimiseInstancingForQuads)
        return nullptr;
    const platform::TextureFormat format = wrapper.ChosenFormat();
    auto& list = atlases[format];
    for (auto& atlas : list)
        if (TextureAtlasNode* placed = atlas->root->InsertInto(wrapper))
            return placed;
    auto atlas = std::make_unique<Atlas>();
    atlas->number = currentNumber;
    atlas->root = GetATextureAtlasNode();
    // The null parent marks the root, which is where the merging in Clean stops.
    atlas->root->Init(nullptr, atlas.get());
    atlas->root->rc = { 0.0f, 0.0f, static_cast<float>(atlasSize), static_cast<float>(atlasSize) };
    std::u16string name = u"Atlas";
    name.append(Ascii(std::to_string(atlas->number)));
    name.append(u" format=");
    name.append(Ascii(platform::FormatName(format)));
    name.append(u" size=");
    name.append(Ascii(std::to_string(atlasSize)));
    // Filled by hand instead of through CreateTexture, which would give the atlas an id and try to
    // insert it into an atlas itself.
    atlas->texWrapper = lang::MakeRef<Texture2DWrapper>();
    atlas->texWrapper->name = name;
    atlas->texWrapper->width = atlasSize;
    atlas->texWrapper->height = atlasSize;
    auto engineTexture = lang::MakeRef<platform::Texture2D>(atlasSize, atlasSize, format, false, false);
    engineTexture->SetFilterMode(platform::FilterMode::Point);
    engineTexture->SetWrapMode(platform::TextureWrapMode::Repeat);
    engineTexture->Apply(false, true);
    engineTexture->SetName(name);
    atlas->texWrapper->texture = engineTexture;
    platform::Debug::Log(u"created new atlas=" + name);
    list.push_back(std::move(atlas));
    // Reached through the list because atlas was moved from above; the Atlas object itself stays
    // put, so the root's pointer to it still holds. The result is null for a texture with a side
    // above 4096.
    return list.back()->root->InsertInto(wrapper);
}

void TextureAtlasing::Remove(Texture2DWrapper& wrapper)
{
    platform::Debug::Log(u"Remove tex from atlas=" + wrapper.name);
    if (wrapper.atlasNode)
        wrapper.atlasNode->Clean();
    // Clean may have put the node back in the pool, where another texture can take it, so the
    // wrapper must forget it.
    wrapper.atlasNode = nullptr;
}

void TextureAtlasing::CopyIntoAtlas(Texture2DWrapper& wrapper, const lang::Ref<platform::Texture>& source)
{
    TextureAtlasNode* node = wrapper.atlasNode;
    if (!node || !node->atlas || !node->atlas->texWrapper)
        return;
    auto dest = node->atlas->texWrapper->EngineTexture();
    // Rectangles hold whole pixel numbers, so the casts lose nothing.
    const int32_t x = static_cast<int32_t>(node->rc.x);
    const int32_t y = static_cast<int32_t>(node->rc.y);
    if (Morvane2DOptimisedRenderingOption::createAtlasTexturesAsync) {
        auto buffer = lang::MakeRef<platform::CommandBuffer>();
        buffer->SetExecutionFlags(platform::CommandBufferExecutionFlags::AsyncCompute);
        buffer->CopyTexture(source, 0, 0, source->width(), source->height(), dest, x, y);
        // The copy may still be running when this call returns, unlike a plain function's result.
        platform::Graphics::ExecuteCommandBufferAsync(*buffer, platform::ComputeQueueType::Default);
    } else {
        platform::Graphics::CopyTexture(source, 0, 0, 0, 0, source->width(), source->height(), dest, 0, 0, x, y);
    }
}

const std::vector<std::unique_ptr<Atlas>>& TextureAtlasing::AtlasesOf(platform::TextureFormat format) { return atlases[format]; }

void TextureAtlasing::ResetForTests()
{
    // The atlases and the pool hold plain pointers into s_nodes, so they are emptied before the
    // nodes are freed. A wrapper placed earlier must not use its atlasNode afterwards.
    atlases.clear();
    poolTextureAtlasNode.clear();
    s_nodes.clear();
    currentNumber = 0;
}

} // namespace render
