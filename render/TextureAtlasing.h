// Packs the native core's textures into shared 4096 x 4096 atlases, one list of atlases per
// pixel format, so that unit quads of different textures can share one texture. Placing
// tries every atlas of the format in creation order and makes a new one when none has room;
// a texture larger than an atlas gets no place (the new, empty atlas stays). Free nodes are
// pooled; atlases live for the rest of the run. Main thread only.
#pragma once

#include "platform/render/Texture.h"
#include "platform/render/TextureFormat.h"
#include "render/Atlas.h"
#include "render/FifoQueue.h"
#include "render/TextureAtlasNode.h"

#include <map>
#include <memory>
#include <vector>

namespace render {

class TextureAtlasing {
public:
    static TextureAtlasNode* Insert(Texture2DWrapper& wrapper);
    static void Remove(Texture2DWrapper& wrapper);
    static TextureAtlasNode* GetATextureAtlasNode();
    static void ReleaseNode(TextureAtlasNode* node);
    // Copies the wrapper's whole texture into its place (at once, or as asynchronous compute).
    static void CopyIntoAtlas(Texture2DWrapper& wrapper, const lang::Ref<platform::Texture>& source);
    static const std::vector<std::unique_ptr<Atlas>>& AtlasesOf(platform::TextureFormat format);

    static void ResetForTests();

    static inline int32_t currentNumber = 0;
    static inline int32_t atlasSize = 4096;
    static inline bool DEBUG = true;
    static inline std::map<platform::TextureFormat, std::vector<std::unique_ptr<Atlas>>> atlases;
    static inline FifoQueue<TextureAtlasNode*> poolTextureAtlasNode;

private:
    static inline std::vector<std::unique_ptr<TextureAtlasNode>> s_nodes; // owns every node ever made
};

} // namespace render
