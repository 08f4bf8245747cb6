// One node of an atlas's packing tree: an inner node has exactly two children, a leaf has
// none and may hold one texture. Rectangles are in atlas pixels. Nodes come from the pool of
// TextureAtlasing and go back to it when two free siblings merge. Main thread only.
#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace render {

class Texture2DWrapper;
struct Atlas;

class TextureAtlasNode {
public:
    void Init(TextureAtlasNode* parentNode, Atlas* owner);
    // The leaf that now holds the texture, or null when it fits nowhere below this node.
    TextureAtlasNode* InsertInto(Texture2DWrapper& wrapper);
    // Frees this leaf's texture and merges free sibling leaves upward (never the root's).
    void Clean();
    // A point of the texture (0..1 each) in atlas texture coordinates.
    platform::Vector2 Transform(float x, float y) const;
    bool IsTerminal() const { return child[0] == nullptr; }
    bool CanBedDeleted() const { return IsTerminal() && tex == nullptr; }

    Atlas* atlas = nullptr;
    TextureAtlasNode* child[2] = { nullptr, nullptr };
    platform::Rect rc;
    Texture2DWrapper* tex = nullptr;
    TextureAtlasNode* parent = nullptr;
};

} // namespace render
