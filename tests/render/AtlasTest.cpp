/*
 * Checks how textures are packed into shared 4096 by 4096 atlases, and how quads then draw from
 * them. Textures are made through the renderer's entry points with the atlas option on; a handle
 * leads to its wrapper, the wrapper to its node in the atlas's tree, and the node to the rectangle
 * it occupies. The tests follow that path to check places, counts and freeing, then the mapping of
 * texture rectangles and the bytes copied into the atlas. The last test needs the threaded render
 * mode, because it is about the order of a fill and the copy that follows it.
 */
#include "tests/render/RenderFixture.h"

#include <chrono>
#include <random>
#include <thread>

namespace render::tests {
namespace {

class Atlases : public RenderFixture {
protected:
    void AdjustOptions() override { Morvane2DOptimisedRenderingOption::useAtlasesToOptimiseInstancingForQuads = true; }
    lang::Ref<Texture2DWrapper> Wrapper(int32_t handle) { return lang::cast<Texture2DWrapper>(bindings::ObjectStore::GetObject(handle)); }
    // For textures that have a place: one too large for an atlas has a null node.
    platform::Rect PlaceOf(int32_t handle) { return lang::deref(Wrapper(handle)->atlasNode).rc; }

    // Every occupied leaf below `node`.
    static void Leaves(const TextureAtlasNode* node, std::vector<const TextureAtlasNode*>& out)
    {
        // A split node has both children, so the walk goes into each without a null check. A
        // terminal node without a texture is free space and is left out.
        if (!node->IsTerminal()) {
            Leaves(node->child[0], out);
            Leaves(node->child[1], out);
        } else if (node->tex) {
            out.push_back(node);
        }
    }

    // A native fill that takes its time on the render thread: bytes 200 + index.
    static void SlowFill(int32_t eventId, void* data)
    {
        auto* params = static_cast<platform::TextureUpdateParams*>(data);
        if (eventId != platform::TextureUpdateBegin)
            return;
        // The delay gives a copy that does not wait for the fill time to run first and take the
        // old pixels.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        s_pixels.assign(static_cast<size_t>(params->width) * params->height * params->bpp, 0);
        for (size_t i = 0; i < s_pixels.size(); ++i)
            s_pixels[i] = static_cast<uint8_t>(200 + i);
        // The pointer is handed out past the end of this call, so the bytes live in a static
        // vector and not in a local one.
        params->texData = s_pixels.data();
    }
    static inline std::vector<uint8_t> s_pixels;
};

TEST_F(Atlases, PackingPlaces)
{
    // The capture has to start before the first texture, which is what creates the atlas and logs
    // it.
    platform::LogCapture log;
    const int32_t a = MakeTexture(100, 50, 4, "a");
    const int32_t b = MakeTexture(100, 50, 4, "b");
    const int32_t c = MakeTexture(4000, 10, 4, "c");
    EXPECT_EQ(PlaceOf(a), (platform::Rect { 0, 0, 100, 50 }));
    // One texel is left free between neighbours: the first texture ends at x 100, so this one
    // starts at 101.
    EXPECT_EQ(PlaceOf(b), (platform::Rect { 101, 0, 100, 50 }));
    // 4000 texels do not fit in what is left beside the first two, so the place opens below them,
    // at 50 + 1.
    EXPECT_EQ(PlaceOf(c), (platform::Rect { 0, 51, 4000, 10 }));
    const auto& argb = TextureAtlasing::AtlasesOf(platform::TextureFormat::ARGB32);
    ASSERT_EQ(argb.size(), 1u);
    EXPECT_EQ(argb[0]->numberOfTextures, 3);
    EXPECT_EQ(log.Texts(), std::vector<std::string> { "created new atlas=Atlas0 format=ARGB32 size=4096" });

    // Freeing a leaf whose sibling is in use changes nothing else; the place is taken again.
    E_DestroyTexture(a);
    EXPECT_EQ(argb[0]->numberOfTextures, 2);
    const int32_t d = MakeTexture(100, 50, 4, "d");
    EXPECT_EQ(PlaceOf(d), (platform::Rect { 0, 0, 100, 50 }));
    EXPECT_EQ(PlaceOf(b), (platform::Rect { 101, 0, 100, 50 }));

    // Another format has atlases of its own.
    const int32_t alpha = MakeTexture(100, 50, 1, "alpha");
    EXPECT_EQ(Wrapper(alpha)->atlasNode->atlas, TextureAtlasing::AtlasesOf(platform::TextureFormat::Alpha8)[0].get());
    EXPECT_EQ(PlaceOf(alpha), (platform::Rect { 0, 0, 100, 50 }));
}

TEST_F(Atlases, AFullSizeTextureFillsTheRootAndFreesIt)
{
    const int32_t full = MakeTexture(4096, 4096, 3, "full");
    // Taken while the texture still exists, since its wrapper is the way to the atlas; the atlas
    // itself is read again after the texture is destroyed.
    Atlas* atlas = Wrapper(full)->atlasNode->atlas;
    // A texture of exactly the atlas's size needs no split, so its node is the root itself.
    EXPECT_EQ(Wrapper(full)->atlasNode, atlas->root);
    E_DestroyTexture(full);
    EXPECT_TRUE(atlas->root->CanBedDeleted());
    EXPECT_EQ(atlas->numberOfTextures, 0);
    const int32_t tooLarge = MakeTexture(5000, 10, 3, "wide");
    // 5000 is wider than the atlas, so the texture goes without a place.
    EXPECT_EQ(Wrapper(tooLarge)->atlasNode, nullptr);
}

TEST_F(Atlases, MappingAndCopyIntoThePlace)
{
    TextureAtlasNode node;
    Texture2DWrapper texture(64, 64, u"t");
    node.rc = { 128, 0, 64, 64 };
    node.tex = &texture;
    const platform::Vector2 p = node.Transform(0.5f, 0.5f);
    // The place's origin plus the fraction of its size, over the atlas size: 128 + 0.5 * 64 = 160.
    EXPECT_FLOAT_EQ(p.x, 160.0f / 4096.0f);
    EXPECT_FLOAT_EQ(p.y, 32.0f / 4096.0f);

    // Takes the origin, so the second texture lies elsewhere and a copy that ignored the place
    // would be noticed.
    const int32_t first = MakeTexture(2, 1, 1, "first");
    const int32_t h = MakeTexture(2, 2, 1, "pixels");
    auto wrapper = Wrapper(h);
    const uint8_t bytes[4] = { 1, 2, 3, 4 };
    wrapper->EngineTexture()->WritePixels(bytes, 4);
    wrapper->SendToAtlas();
    EXPECT_TRUE(wrapper->sentToAtlas);
    const platform::Rect place = PlaceOf(h);
    auto atlas = wrapper->atlasNode->atlas->texWrapper->EngineTexture();
    const auto pixels = atlas->CopyPixels();
    const size_t x = static_cast<size_t>(place.x), y = static_cast<size_t>(place.y);
    // Alpha8 has one byte per texel, so a row is 4096 bytes. The first and last texels are enough
    // to show a wrong offset or row step.
    EXPECT_EQ(pixels[y * 4096 + x], 1);
    EXPECT_EQ(pixels[(y + 1) * 4096 + x + 1], 4);
    (void)first;
}

TEST_F(Atlases, RandomPlacingNeverOverlapsAndFreesBackToTheRoot)
{
    // The fixed seed makes a failing step repeatable.
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> size(1, 900);
    std::vector<int32_t> live;
    for (int step = 0; step < 400; ++step) {
        if (!live.empty() && random() % 3 == 0) {
            const size_t k = random() % live.size();
            E_DestroyTexture(live[k]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            live.push_back(MakeTexture(size(random), size(random), 4));
        }
        for (const auto& atlas : TextureAtlasing::AtlasesOf(platform::TextureFormat::ARGB32)) {
            std::vector<const TextureAtlasNode*> leaves;
            Leaves(atlas->root, leaves);
            // The atlas keeps its count apart from the tree, so the two are compared after each
            // step.
            ASSERT_EQ(static_cast<int32_t>(leaves.size()), atlas->numberOfTextures);
            for (size_t i = 0; i < leaves.size(); ++i)
                for (size_t j = i + 1; j < leaves.size(); ++j) {
                    const platform::Rect& p = leaves[i]->rc;
                    const platform::Rect& q = leaves[j]->rc;
                    // Places that merely touch count as apart, as the far edges are exclusive.
                    const bool apart = p.XMax() <= q.x || q.XMax() <= p.x || p.YMax() <= q.y || q.YMax() <= p.y;
                    ASSERT_TRUE(apart) << "step " << step;
                }
        }
    }
    for (int32_t h : live)
        E_DestroyTexture(h);
    for (const auto& atlas : TextureAtlasing::AtlasesOf(platform::TextureFormat::ARGB32)) {
        EXPECT_EQ(atlas->numberOfTextures, 0);
        const TextureAtlasNode* root = atlas->root;
        // The root may stay split after the last texture goes, as long as both halves could be
        // deleted.
        EXPECT_TRUE(root->IsTerminal() || (root->child[0]->CanBedDeleted() && root->child[1]->CanBedDeleted()));
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(Atlases, QuadsDrawFromTheAtlasWhileTheBindingStaysTheTexture)
{
    MakeTexture(4, 4, 4, "first");
    const int32_t h = MakeTexture(4, 4, 4, "second");
    auto wrapper = Wrapper(h);
    auto atlas = wrapper->atlasNode->atlas->texWrapper->EngineTexture();
    E_BeforeFrame();
    E_SetShader(1, 0);
    E_BindTexture(h, 0);
    // Two quads on one binding both map their rectangle through the texture's place (5, 0).
    E_SetQuad(0, 0, 4, 4, 0.0f, 0.0f, 1.0f, 1.0f);
    E_Draw();
    E_SetQuad(8, 0, 4, 4, 0.5f, 0.0f, 1.0f, 0.5f);
    E_Draw();
    // The binding must stay the texture: were it replaced by the atlas, the second quad could not
    // map its rectangle through the place.
    EXPECT_EQ(MorvaneC2DRenderer::texture, wrapper);
    // A mesh after them samples the texture itself.
    MeshDraw(0, 2);
    const auto draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    // Left, top, right and bottom in atlas texels. The second quad's left is 5 + 0.5 * 4 = 7 and
    // its bottom 0.5 * 4 = 2.
    const float rows[2][4] = { { 5, 0, 9, 4 }, { 7, 0, 9, 2 } };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MainTexOf(*draws[i]), atlas);
        const platform::Matrix4x4 config = ConfigOf(*draws[i]);
        for (int col = 0; col < 4; ++col)
            EXPECT_FLOAT_EQ(config.Get(0, col), rows[i][col] / 4096.0f);
    }
    EXPECT_EQ(MainTexOf(*draws[2]), wrapper->EngineTexture());
    // The atlas rectangle of the quads must not linger in the mesh's config.
    EXPECT_FLOAT_EQ(ConfigOf(*draws[2]).Get(0, 2), 0.0f);
}

TEST_F(Atlases, TheCopyAfterAThreadedFillTakesTheNewPixels)
{
    // Inline, the fill would be over before the copy began and the test would prove nothing.
    ASSERT_EQ(platform::RenderThread::mode(), platform::RenderThread::Mode::Threaded);
    m_core->SetPointerResult("GetTextureUpdateCallback", reinterpret_cast<void*>(&SlowFill));
    for (const bool async : { false, true }) {
        SCOPED_TRACE(async ? "copy as asynchronous compute" : "immediate copy");
        Morvane2DOptimisedRenderingOption::createAtlasTexturesAsync = async;
        // The texture of the first round is still alive, so this one gets another place and cannot
        // pass on the bytes left there.
        const int32_t h = MakeTexture(3, 2, 4, "filled");
        E_SendTexture(h); // the fill goes to the render thread, the copy follows on this one
        const platform::Rect place = PlaceOf(h);
        const auto pixels = Wrapper(h)->atlasNode->atlas->texWrapper->EngineTexture()->CopyPixels();
        for (size_t row = 0; row < 2; ++row)
            for (size_t byte = 0; byte < 12; ++byte) {
                // Four bytes per texel, 4096 texels per row; the 12 bytes are the three texels of
                // one row of the texture.
                const size_t at = ((static_cast<size_t>(place.y) + row) * 4096 + static_cast<size_t>(place.x)) * 4 + byte;
                ASSERT_EQ(pixels[at], static_cast<uint8_t>(200 + row * 12 + byte)) << "row " << row << " byte " << byte;
            }
    }
}

} // namespace
} // namespace render::tests
