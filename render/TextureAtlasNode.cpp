/*
 * Places textures by splitting free rectangles in two until one fits exactly, and joins the halves
 * again once both are free. InsertInto descends from a node to its leaves, while Clean climbs from
 * a leaf through the parent links.
 */
#include "render/TextureAtlasNode.h"

#include "render/Atlas.h"
#include "render/Texture2DWrapper.h"
#include "render/TextureAtlasing.h"

namespace render {

// Leaves rc as it was, so the caller must set it before InsertInto.
void TextureAtlasNode::Init(TextureAtlasNode* parentNode, Atlas* owner)
{
    parent = parentNode;
    atlas = owner;
    child[0] = child[1] = nullptr;
    tex = nullptr;
}

TextureAtlasNode* TextureAtlasNode::InsertInto(Texture2DWrapper& wrapper)
{
    if (!IsTerminal()) {
        if (TextureAtlasNode* placed = child[0]->InsertInto(wrapper))
            return placed;
        return child[1]->InsertInto(wrapper);
    }
    if (tex)
        return nullptr;
    const float w = static_cast<float>(wrapper.width);
    const float h = static_cast<float>(wrapper.height);
    if (rc.width < w || rc.height < h)
        return nullptr;
    if (rc.width == w && rc.height == h) {
        tex = &wrapper;
        atlas->numberOfTextures += 1;
        return this;
    }
    child[0] = TextureAtlasing::GetATextureAtlasNode();
    child[1] = TextureAtlasing::GetATextureAtlasNode();
    child[0]->Init(this, atlas);
    child[1]->Init(this, atlas);
    const float dw = rc.width - w;
    const float dh = rc.height - h;
    // In an empty 4096 x 4096 leaf, a 100 x 50 texture first cuts a strip 50 high, the rest
    // starting at y = 51; the strip is then cut at width 100, an exact fit. The skipped pixel
    // separates neighbours.
    if (dh < dw) {
        child[0]->rc = { rc.x, rc.y, w, rc.height };
        child[1]->rc = { rc.x + w + 1, rc.y, rc.width - w - 1, rc.height };
    } else {
        child[0]->rc = { rc.x, rc.y, rc.width, h };
        child[1]->rc = { rc.x, rc.y + h + 1, rc.width, rc.height - h - 1 };
    }
    return child[0]->InsertInto(wrapper);
}

void TextureAtlasNode::Clean()
{
    if (tex) {
        tex = nullptr;
        atlas->numberOfTextures -= 1;
    }
    for (TextureAtlasNode* node = parent; node && node->parent; node = node->parent) {
        if (!node->child[0]->CanBedDeleted() || !node->child[1]->CanBedDeleted())
            break;
        // The first merge releases this very node, so its own fields must not be relied on from
        // here on.
        TextureAtlasing::ReleaseNode(node->child[0]);
        TextureAtlasing::ReleaseNode(node->child[1]);
        node->child[0] = node->child[1] = nullptr;
    }
}

// For a 512 x 256 texture at (1024, 2048), the point (0.5, 1) gives (1280 / 4096, 2304 / 4096) =
// (0.3125, 0.5625).
platform::Vector2 TextureAtlasNode::Transform(float x, float y) const
{
    const float size = static_cast<float>(TextureAtlasing::atlasSize);
    const float w = tex ? static_cast<float>(tex->width) : 0.0f;
    const float h = tex ? static_cast<float>(tex->height) : 0.0f;
    return { (rc.x + x * w) / size, (rc.y + y * h) / size };
}

} // namespace render
