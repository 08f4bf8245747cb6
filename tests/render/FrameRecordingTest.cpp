/*
 * Drives the renderer through its E_ entries and reads back what the frame's command buffer holds:
 * mesh, material, pass, placement, texture and the "_config" matrix of a draw. A typical test sets
 * state, calls E_BeforeFrame, records quads or meshes, then inspects them through Draws(),
 * ConfigOf, MainTexOf and Frame(). Renderer state is static and much of it outlives a frame, so
 * the order of calls in a test, and of rows in a table, matters. Further tests cover the filter
 * rule, projection, back buffer, cameras, refused calls and screenshots.
 */
#include "tests/render/RenderFixture.h"

#include "platform/render/Texture2D.h"

#include <cstring>
#include <functional>

namespace render::tests {
namespace {

using platform::Matrix4x4;
using platform::Vector4;

class FrameRecording : public RenderFixture {};

// Uses EXPECT rather than ASSERT, so one run shows which of the four components differ, each
// tagged with the case's name. EXPECT_FLOAT_EQ allows four units in the last place, so a colour of
// 51 / 255 may be written as 0.2f.
void ExpectRow(const Matrix4x4& m, int32_t row, Vector4 expected, const char* what)
{
    const Vector4 got = m.GetRow(row);
    EXPECT_FLOAT_EQ(got.x, expected.x) << what;
    EXPECT_FLOAT_EQ(got.y, expected.y) << what;
    EXPECT_FLOAT_EQ(got.z, expected.z) << what;
    EXPECT_FLOAT_EQ(got.w, expected.w) << what;
}

TEST_F(FrameRecording, ConfigRowsOfEachDraw)
{
    struct Case {
        const char* what;
        std::function<void()> draws; // after BeforeFrame; the last recorded draw is read
        // Row of the config matrix to read: 0 holds the texture rectangle, 1 the flags (x is the
        // alpha-only flag, z tells a quad from a mesh), 2 the clip and 3 the colour.
        int32_t row;
        Vector4 expected;
    };
    const int32_t alpha = MakeTexture(4, 4, 1, "alpha");
    // The order of the rows matters, because one fixture serves them all and state stays across
    // frames. The first row needs a renderer whose clip was never set, and the alpha texture, once
    // bound, stays bound for the two colour rows, which read row 3 only. Clip example: x 10.5 +
    // width 100.7 = 111.2, truncated to 111, plus one gives 112; 20.25 + 50.9 = 71.15 gives 72.
    // The left and top edges keep their fractions.
    const Case cases[] = {
        { "clip before any SetClipping", [&] { Quad(0, 0, 1, 1); }, 2, { 1024, 768, 1025, 769 } },
        { "clip truncated plus one", [&] { E_SetClipping(10.5f, 20.25f, 100.7f, 50.9f); Quad(0, 0, 1, 1); }, 2, { 10.5f, 20.25f, 112, 72 } },
        { "unit quad texture rectangle", [&] { E_SetQuad(1, 2, 3, 4, 0.25f, 0.5f, 0.75f, 1.0f); E_Draw(); }, 0, { 0.25f, 0.5f, 0.75f, 1.0f } },
        { "unit quad marker", [&] { Quad(0, 0, 1, 1); }, 1, { 0, 1, 99, 0 } },
        { "mesh after quad: no rectangle", [&] { Quad(0, 0, 1, 1); MeshDraw(2, 1); }, 0, { 0, 0, 0, 0 } },
        { "mesh after quad: no marker", [&] { Quad(0, 0, 1, 1); MeshDraw(2, 1); }, 1, { 0, 1, 0, 0 } },
        { "alpha-only texture flag", [&] { E_BindTexture(alpha, 0); Quad(0, 0, 1, 1); }, 1, { 1, 1, 99, 0 } },
        { "colour over 255 with ColTex", [&] { E_SetShader(1, 0); E_SetShaderColor(Colour(255, 0, 51, 102)); Quad(0, 0, 1, 1); }, 3, { 1, 0, 0.2f, 0.4f } },
        { "no colour with the colour-array material", [&] { E_SetShader(1, 1); E_SetShaderColor(Colour(10, 20, 30, 40)); Quad(0, 0, 1, 1); }, 3, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        E_BeforeFrame();
        c.draws();
        auto draws = Draws();
        // Must stop the test here: back() on an empty vector is undefined behaviour.
        ASSERT_FALSE(draws.empty()) << c.what;
        ExpectRow(ConfigOf(*draws.back()), c.row, c.expected, c.what);
    }
    EXPECT_TRUE(Reports().empty());
}

// Sets texture, material, colour, model matrix and pass in one frame, then draws in the next
// without setting anything. Only the pass falls back, from 3 to 1.
TEST_F(FrameRecording, StateStaysAcrossFramesButTheBlendPass)
{
    const int32_t tex = MakeTexture(8, 8, 4);
    Matrix4x4 model = Matrix4x4::Translate({ 5, 6, 0 });
    E_BeforeFrame();
    E_BindTexture(tex, 1);
    E_SetShader(1, 0);
    E_SetShaderColor(Colour(10, 20, 30, 255));
    E_SetModelMatrix(Matrix(model));
    E_SetBlendFunc(3);
    Quad(0, 0, 1, 1);
    // Shows that the pass really took effect in the first frame; otherwise finding 1 in the second
    // would prove nothing about a reset.
    ASSERT_EQ(Draws().back()->pass, 3);

    E_BeforeFrame();
    Quad(0, 0, 1, 1);
    const auto& draw = *Draws().back();
    EXPECT_EQ(draw.pass, 1);
    EXPECT_EQ(draw.material, MorvaneC2DRenderer::ColTex);
    EXPECT_EQ(MainTexOf(draw), MorvaneC2DRenderer::texture->EngineTexture());
    // The quad sits at x 0, so the 5 in the placement can come only from the model matrix of the
    // previous frame.
    EXPECT_FLOAT_EQ(Frame().Matrix(draw).m03, 5.0f);
    EXPECT_FLOAT_EQ(ConfigOf(draw).Get(3, 0), 10.0f / 255.0f);
}

// The material follows from the shader and the colour together: with a texture, white gives Tex
// and another colour gives ColTex. The colour-only material has no such switch, so white leaves it
// at Col.
TEST_F(FrameRecording, WhiteSwitchesToTextureOnlyAndAColourBringsColourBack)
{
    E_SetShader(1, 0);
    E_SetShaderColor(Colour(255, 255, 255, 255));
    EXPECT_EQ(MorvaneC2DRenderer::currentMat, MorvaneC2DRenderer::Tex);
    // The texture-only material would lose the colour.
    E_SetShaderColor(Colour(255, 0, 0, 255));
    EXPECT_EQ(MorvaneC2DRenderer::currentMat, MorvaneC2DRenderer::ColTex);
    E_SetShader(0, 0);
    E_SetShaderColor(Colour(255, 255, 255, 255));
    EXPECT_EQ(MorvaneC2DRenderer::currentMat, MorvaneC2DRenderer::Col);
}

// Draws first and inspects last, so a value that was shared between draws instead of kept per draw
// would show up as the latest one in the earlier draws.
TEST_F(FrameRecording, DrawsKeepTheValuesOfTheirRecordingButTheTextureFilter)
{
    const int32_t a = MakeTexture(8, 8, 4, "a");
    const int32_t b = MakeTexture(8, 8, 4, "b");
    E_BeforeFrame();
    E_BindTexture(a, 0);
    E_SetClipping(1, 2, 3, 4);
    Quad(0, 0, 1, 1);
    E_BindTexture(b, 0);
    E_SetClipping(5, 6, 7, 8);
    E_SetShader(0, 0); // colour only: the block keeps the last texture
    Quad(0, 0, 1, 1);
    E_BindTexture(a, 1); // the filter is the texture's own: the first draw sees it too
    Quad(0, 0, 1, 1);

    auto draws = Draws();
    ASSERT_EQ(draws.size(), 3u);
    auto textureA = MainTexOf(*draws[0]);
    EXPECT_EQ(textureA->GetName(), u"a");
    EXPECT_FLOAT_EQ(ConfigOf(*draws[0]).Get(2, 0), 1.0f);
    EXPECT_EQ(MainTexOf(*draws[1])->GetName(), u"b");
    EXPECT_FLOAT_EQ(ConfigOf(*draws[1]).Get(2, 0), 5.0f);
    // Draw 0 was recorded with filter 0, yet its texture now reads Bilinear: the command refers to
    // the texture object, and the later bind with filter 1 changed that object.
    EXPECT_EQ(textureA->filterMode(), platform::FilterMode::Bilinear);
}

// A quad like the one before it sets nothing in the block; once the block changed in between
// (a mesh draw's "_config", a cleared block) the quad's texture and "_config" go in again.
TEST_F(FrameRecording, AQuadAfterTheBlockChangedSetsItsValuesAgain)
{
    // Each row disturbs the property block in its own way, one through a mesh draw and one
    // directly, between quads that are otherwise alike.
    const struct {
        const char* what;
        std::function<void()> between;
    } cases[] = {
        { "a mesh draw", [&] { MeshDraw(2, 1); } },
        { "a cleared block", [] { MorvaneC2DRenderer::matPros.Clear(); } },
    };
    const int32_t tex = MakeTexture(8, 8, 4, "quad");
    for (const auto& c : cases) {
        E_BeforeFrame();
        E_BindTexture(tex, 0);
        Quad(0, 0, 1, 1);
        // The second quad repeats the first except for its x, so the renderer has reason to treat
        // the third as unchanged too, unless it notices what happened in between.
        Quad(2, 0, 1, 1);
        c.between();
        Quad(4, 0, 1, 1);
        auto draws = Draws();
        ASSERT_FALSE(draws.empty()) << c.what;
        const platform::RenderCommand& last = *draws.back();
        ASSERT_TRUE(MainTexOf(last)) << c.what;
        EXPECT_EQ(MainTexOf(last)->GetName(), u"quad") << c.what;
        // Rows 0 and 1 are the ones a mesh draw writes differently: it leaves a zero rectangle and
        // a zero in the third flag, so values left over from it would fail here.
        ExpectRow(ConfigOf(last), 0, { 0, 0, 1, 1 }, c.what);
        ExpectRow(ConfigOf(last), 1, { 0, 1, 99, 0 }, c.what);
        EXPECT_EQ(Frame().Matrix(last).m03, 4.0f) << c.what;
    }
    EXPECT_TRUE(Reports().empty());
}

// A quad drawn like the one before it takes a short way into the buffer; whatever changed in
// between, through the entries or behind the renderer's back, reaches it as it reaches the
// same quad recorded in full (the first of a frame).
TEST_F(FrameRecording, AQuadLikeTheLastIsRecordedAsInFull)
{
    using R = MorvaneC2DRenderer;
    // Declared outside the loop and captured by reference, so the lambdas in the table act on the
    // texture of the current round, not on this 0.
    int32_t tex = 0;
    const lang::Ref<platform::Mesh> otherQuadMesh = lang::MakeRef<platform::Mesh>();
    const int32_t alpha = MakeTexture(8, 8, 1, "alpha");
    const float rect[4] = { 0.25f, 0.5f, 0.75f, 1.0f };
    const float otherRect[4] = { 0.5f, 0.25f, 1.0f, 0.75f };
    // Each change runs twice per round, once between quads and once at the start of a fresh frame,
    // so it must be repeatable; destroying the same texture a second time, for instance, must
    // report nothing. The row that swaps the quad mesh stands last because the loop does not put
    // the old mesh back, and rows after it would run with the other one.
    const struct {
        const char* what;
        std::function<void()> change;
        const float* rect; // the later quad's texture rectangle
    } cases[] = {
        { "nothing", [] {}, rect },
        { "model matrix", [&] { E_SetModelMatrix(Matrix(Matrix4x4::Translate({ 1, 2, 0 }))); }, rect },
        { "clip", [&] { E_SetClipping(1, 2, 3, 4); }, rect },
        { "colour", [&] { E_SetShaderColor(Colour(1, 2, 3, 4)); }, rect },
        { "blend pass", [&] { E_SetBlendFunc(3); }, rect },
        { "material", [&] { E_SetShader(0, 0); }, rect },
        { "texture", [&] { E_BindTexture(alpha, 0); }, rect },
        { "filter", [&] { E_BindTexture(tex, 1); }, rect },
        { "texture rectangle", [] {}, otherRect },
        { "destroyed texture", [&] { E_DestroyTexture(tex); }, rect },
        { "a mesh draw", [&] { MeshDraw(2, 1); }, rect },
        { "a cleared block", [] { MorvaneC2DRenderer::matPros.Clear(); }, rect },
        { "the same texture bound again", [&] { E_BindTexture(tex, 0); }, rect },
        { "the model matrix set directly", [] { R::mm = Matrix4x4::Translate({ 0, 3, 0 }); }, rect },
        { "the blend pass set directly", [] { R::shaderPass = 2; }, rect },
        { "the material set directly", [] { R::currentMat = R::Col.value(); }, rect },
        { "the clip row set directly", [] { R::clipRow = std::array<float, 4> { 1, 2, 3, 4 }; }, rect },
        { "the alpha flag set directly", [] { R::alphaTex = true; }, rect },
        { "the filter rule set directly", [] { R::filterMode = 1; }, rect },
        { "the texture's filter set on it", [] { R::texture->EngineTexture()->SetFilterMode(platform::FilterMode::Bilinear); }, rect },
        { "a leftover in configMatrix", [] { R::configMatrix.m13 = 2.0f; }, rect },
        { "a view set in the buffer", [&] { Frame().SetViewProjectionMatrices(Matrix4x4::Translate({ 7, 0, 0 }), Matrix4x4::Identity()); }, rect },
        { "a mesh draw into the buffer", [&] { Frame().DrawMesh(otherQuadMesh, Matrix4x4::Identity(), R::Col, 0, 1, nullptr); }, rect },
        { "a cleared buffer", [&] { Frame().Clear(); }, rect },
        { "another buffer", [] { MorvaneC2DRendererForCommandBuffer::CommandBuffer = lang::MakeRef<platform::CommandBuffer>(); }, rect },
        { "another quad mesh", [&] { MeshDrawBatchingAndInstancing::simpleQuadMeshForInstancing->mesh = otherQuadMesh; }, rect },
    };
    // A snapshot by value, since the next E_BeforeFrame starts the buffer over and the commands of
    // the first recording are gone by the time the two are compared. The mesh and material
    // pointers serve only for comparing identity and are not followed.
    struct Recorded {
        const platform::Mesh* mesh;
        const platform::Material* material;
        int32_t pass;
        Matrix4x4 placement, config;
        lang::Ref<platform::Texture> texture;
        // Has to be copied at once: the filter belongs to the texture object, so reading it later
        // would give the same answer for both recordings.
        platform::FilterMode filter; // the texture's, right after the draw
        size_t properties;
    };
    auto lastDraw = [&] {
        auto draws = Draws();
        const platform::RenderCommand& c = *draws.back();
        const lang::Ref<platform::Texture> texture = MainTexOf(c);
        // A draw may have no main texture; Point then stands in for its filter, so that two such
        // draws compare equal.
        return Recorded { c.mesh.get(), c.material.get(), c.pass, Frame().Matrix(c), ConfigOf(c), texture,
            texture ? texture->filterMode() : platform::FilterMode::Point, Frame().Properties(c).size() };
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new texture for each round, because a row may have destroyed the last one or changed
        // its filter.
        tex = MakeTexture(8, 8, 4, "quads");
        // Puts back the state that earlier rows changed and that a new frame does not reset. The
        // pass is not among these lines, as E_BeforeFrame returns it to 1.
        E_SetModelMatrix(Matrix(Matrix4x4::Identity()));
        E_SetClipping(0, 0, 640, 480);
        E_SetShader(1, 0);
        E_SetShaderColor(Colour(10, 20, 30, 40));
        E_BindTexture(tex, 0);
        E_BeforeFrame();
        E_SetQuad(1, 2, 3, 4, rect[0], rect[1], rect[2], rect[3]);
        E_Draw();
        // Same settings and rectangle as the quad before, only another place and size, so the
        // third quad follows two alike and meets the short way unless the change forbids it.
        E_SetQuad(5, 6, 7, 8, rect[0], rect[1], rect[2], rect[3]);
        E_Draw();
        c.change();
        E_SetQuad(9, 10, 11, 12, c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        E_Draw();
        const Recorded late = lastDraw();
        E_BeforeFrame();
        // Applied again because the new frame undid part of it: the pass is back at 1 and the
        // buffer starts over. Without this, the full recording would lack the change and the
        // comparison would fail for the wrong reason.
        c.change();
        E_SetQuad(9, 10, 11, 12, c.rect[0], c.rect[1], c.rect[2], c.rect[3]);
        E_Draw();
        const Recorded first = lastDraw();
        EXPECT_EQ(late.mesh, first.mesh);
        EXPECT_EQ(late.material, first.material);
        EXPECT_EQ(late.pass, first.pass);
        // Compares bits, which is stricter than comparing floats: 0.0f and -0.0f are equal as
        // numbers but differ here, as does a last-bit rounding difference.
        EXPECT_EQ(std::memcmp(&late.placement, &first.placement, sizeof(Matrix4x4)), 0);
        EXPECT_EQ(std::memcmp(&late.config, &first.config, sizeof(Matrix4x4)), 0);
        EXPECT_EQ(late.texture, first.texture);
        EXPECT_EQ(late.filter, first.filter);
        // An equal count shows that the late quad neither dropped a property nor added one, even
        // after the block was cleared.
        EXPECT_EQ(late.properties, first.properties);
    }
    EXPECT_TRUE(Reports().empty());
}

// The clip and colour rows are made when they are set, the placement from the model matrix of
// the moment: what changes between two quads of one frame reaches the later quad only, and the
// placement is the model matrix times the quad's, element by element, summed left to right.
TEST_F(FrameRecording, ClipColourAndModelSetBetweenQuadsReachOnlyTheLaterOne)
{
    // Rotation, uneven and negative scale, and fractional offsets make the products inexact, so a
    // different order of multiplying or adding is likely to change the last bits.
    Matrix4x4 turned = Matrix4x4::TRS({ 3.5f, -2.25f, 0.5f }, platform::Quaternion::Euler(0, 0, 30), { 1.5f, -0.75f, 1 });
    turned.m30 = 0.125f; // a projective row too, so every term of the product counts
    const struct {
        Matrix4x4 model;
        platform::Color32 colour;
        float clip[4];
        float quad[4];
        Vector4 clipRow;
    } steps[] = {
        { Matrix4x4::Translate({ 5, 6, 0 }), { 51, 102, 153, 204 }, { 1, 2, 3, 4 }, { 1, 2, 3, 4 }, { 1, 2, 5, 7 } },
        { turned, { 255, 0, 0, 255 }, { 10.5f, 20.25f, 100.7f, 50.9f }, { 7.25f, -8, 9, 0.1f }, { 10.5f, 20.25f, 112, 72 } },
    };
    E_BeforeFrame();
    E_SetShader(1, 0);
    // No new frame starts inside the loop; both quads share one buffer, and the second step must
    // not reach back into the first draw.
    for (const auto& step : steps) {
        E_SetModelMatrix(Matrix(step.model));
        E_SetShaderColor(Colour(step.colour.r, step.colour.g, step.colour.b, step.colour.a));
        E_SetClipping(step.clip[0], step.clip[1], step.clip[2], step.clip[3]);
        Quad(step.quad[0], step.quad[1], step.quad[2], step.quad[3]);
    }
    auto draws = Draws();
    ASSERT_EQ(draws.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& step = steps[i];
        SCOPED_TRACE(i);
        const Matrix4x4 config = ConfigOf(*draws[i]);
        ExpectRow(config, 2, step.clipRow, "clip row");
        ExpectRow(config, 3, { step.colour.r / 255.0f, step.colour.g / 255.0f, step.colour.b / 255.0f, step.colour.a / 255.0f }, "colour row");
        // The quad's own matrix: width and height on the diagonal, x and y in the last column, and
        // depth left at 1.
        Matrix4x4 quad = Matrix4x4::Identity();
        quad.m00 = step.quad[2];
        quad.m11 = step.quad[3];
        quad.m03 = step.quad[0];
        quad.m13 = step.quad[1];
        // Walks the matrix as sixteen floats stored column by column, so a[4 * k + row] is column
        // k; this relies on m00 being the first element.
        const float* a = &step.model.m00;
        const float* b = &quad.m00;
        const Matrix4x4 placed = Frame().Matrix(*draws[i]);
        const float* got = &placed.m00;
        // Exact equality on purpose, since float addition is not associative and the sum must run
        // in the same order. First step, row 0, column 3: 1 * 1 + 0 * 2 + 0 * 0 + 5 * 1 = 6, the
        // quad's x moved by the model's 5.
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_EQ(got[col * 4 + row], a[row] * b[col * 4] + a[4 + row] * b[col * 4 + 1] + a[8 + row] * b[col * 4 + 2] + a[12 + row] * b[col * 4 + 3])
                    << "row " << row << " column " << col;
    }
    EXPECT_TRUE(Reports().empty());
}

// Mode 0 brings a texture down to Point from Bilinear or Trilinear. Mode 1 lifts Point to Bilinear
// but does not lower Trilinear. The tried values outside these two, 2 and -1, leave the filter as
// it was.
TEST_F(FrameRecording, FilterModeRule)
{
    using platform::FilterMode;
    struct Case {
        FilterMode before;
        int32_t mode;
        FilterMode after;
    } cases[] = { { FilterMode::Point, 1, FilterMode::Bilinear }, { FilterMode::Bilinear, 0, FilterMode::Point },
        { FilterMode::Trilinear, 0, FilterMode::Point }, { FilterMode::Trilinear, 1, FilterMode::Trilinear },
        { FilterMode::Point, 0, FilterMode::Point }, { FilterMode::Bilinear, 2, FilterMode::Bilinear }, { FilterMode::Point, -1, FilterMode::Point } };
    platform::Texture2D texture(1, 1, platform::TextureFormat::RGBA32, false, false);
    for (const Case& c : cases) {
        // One texture serves all cases, so its filter must be set afresh or the result of the last
        // case would leak into the next.
        texture.SetFilterMode(c.before);
        MorvaneC2DRenderer::SetTextureFilterMode(texture, c.mode);
        EXPECT_EQ(texture.filterMode(), c.after) << static_cast<int>(c.before) << " " << c.mode;
    }
}

TEST_F(FrameRecording, MeshBoundsGoThroughTheModelMatrixAsPoints)
{
    const platform::Rect moved = MorvaneC2DRenderer::MultRectByMatrix({ 0, 0, 10, 20 }, Matrix4x4::Translate({ 100, 50, 0 }));
    EXPECT_EQ(moved, (platform::Rect { 100, 50, 10, 20 }));
    // Mirroring sends the corners x 0 and 10 to 0 and -10. The result starts at the smaller corner
    // and keeps a positive width, { -10, 0, 10, 20 }, rather than { 0, 0, -10, 20 }.
    const platform::Rect turned = MorvaneC2DRenderer::MultRectByMatrix({ 0, 0, 10, 20 }, Matrix4x4::Scale({ -1, 1, 1 }));
    EXPECT_EQ(turned, (platform::Rect { -10, 0, 10, 20 }));
}

TEST_F(FrameRecording, ProjectionPartsTakeEffectAtTheNextFrame)
{
    // The offset and the scale are stored apart. The offset (-1, 1) survives, while the 0.5 and
    // -0.25 given here are replaced by the factor 2 of E_SwitchScale.
    Matrix4x4 proj = Matrix4x4::Translate({ -1, 1, 0 }) * Matrix4x4::Scale({ 0.5f, -0.25f, 1 });
    E_SetProjMatrix(Matrix(proj));
    E_SwitchScale(2.0f);
    EXPECT_EQ(MorvaneC2DRenderer::projMatrixPosition, Matrix4x4::Translate({ -1, 1, 0 }));
    EXPECT_EQ(MorvaneC2DRenderer::projMatrixScale, Matrix4x4::Scale({ 2, 2, 1 }));
    E_BeforeFrame();
    // The projection must be the first command, so that the draws recorded after it use it.
    const auto& first = Frame().Commands().front();
    ASSERT_EQ(first.kind, platform::RenderCommandKind::SetViewProjectionMatrices);
    const Matrix4x4 ortho = Matrix4x4::Ortho(0, 1024, 768, 0, -1, 1);
    // Read from right to left: the orthographic projection, then the scale, then the offset. The
    // offset is therefore not doubled by the scale; an x of 1 after the projection ends at 2 * 1 -
    // 1 = 1.
    EXPECT_EQ(Frame().Details(first).projection, Matrix4x4::Translate({ -1, 1, 0 }) * Matrix4x4::Scale({ 2, 2, 1 }) * ortho);
    EXPECT_TRUE(Frame().Matrix(first).IsIdentity());
}

TEST_F(FrameRecording, FrameEndCopiesIntoTheBackBufferOrShowsItAgain)
{
    E_BeforeFrame();
    Quad(0, 0, 1, 1);
    E_AfterFrame();
    const auto& normal = Frame().Commands().back();
    ASSERT_EQ(normal.kind, platform::RenderCommandKind::Blit);
    EXPECT_EQ(Frame().Details(normal).source.type, platform::BuiltinRenderTextureType::CurrentActive);
    EXPECT_EQ(Frame().Details(normal).dest.texture, MorvaneC2DRenderer::backBuffer);

    E_BeforeFrame();
    Quad(0, 0, 1, 1);
    // Asks for the saved image before the frame ends, because E_AfterFrame is what acts on the
    // request.
    E_CopyFromBackBuffer();
    E_AfterFrame();
    const auto& commands = Frame().Commands();
    // Three commands also prove that the first frame's were dropped and that no copy into the back
    // buffer follows, so the saved image is not overwritten.
    ASSERT_EQ(commands.size(), 3u); // projection, the draw, then the saved image
    EXPECT_EQ(commands[1].kind, platform::RenderCommandKind::DrawMesh);
    EXPECT_EQ(Frame().Details(commands[2]).source.texture, MorvaneC2DRenderer::backBuffer);
    EXPECT_EQ(Frame().Details(commands[2]).dest.type, platform::BuiltinRenderTextureType::CurrentActive);
    // The request holds for one frame only; left set, it would make the next frame show the old
    // image again.
    EXPECT_FALSE(MorvaneC2DRenderer::usingBackBufferInsteadForThisFrame);
}

TEST_F(FrameRecording, CameraSwitchMovesTheFrameBuffer)
{
    // Kept to check identity: the same buffer object must move between the cameras, not a new one
    // in its place.
    auto buffer = MorvaneC2DRendererForCommandBuffer::CommandBuffer;
    ASSERT_EQ(m_mainCamera->GetCommandBuffers(platform::CameraEvent::AfterForwardOpaque).size(), 1u);
    MorvaneC2DRenderer::ChangeCommandBufferToChangeCommandBufferTo3DCamera();
    EXPECT_FALSE(m_mainCamera->enabled());
    EXPECT_EQ(m_mainCamera->commandBufferCount(), 0);
    EXPECT_TRUE(m_playerCamera->enabled());
    // The buffer hangs at a different event on each camera, AfterEverything here and
    // AfterForwardOpaque on the main one, and must leave the old camera or it would run on both.
    EXPECT_EQ(m_playerCamera->GetCommandBuffers(platform::CameraEvent::AfterEverything), std::vector { buffer });
    EXPECT_EQ(MorvaneC2DRenderer::cam, m_playerCamera);
    MorvaneC2DRenderer::ChangeCommandBufferToChangeCommandBufferTo2DCamera();
    EXPECT_EQ(m_mainCamera->GetCommandBuffers(platform::CameraEvent::AfterForwardOpaque), std::vector { buffer });
    EXPECT_FALSE(m_playerCamera->enabled());
}

TEST_F(FrameRecording, TextureBindingRefusalsKeepThePreviousBinding)
{
    platform::LogCapture log;
    const int32_t bound = MakeTexture(4, 4, 4, "bound");
    E_BindTexture(bound, 0);
    // Has a name and a size but counts as not existing when bound, so it takes another refusal
    // path than handle 0 below.
    const int32_t declared = E_NewTexture(4, 4, NewString("declared"));
    E_BindTexture(declared, 1);
    E_BindTexture(0, 1);
    EXPECT_EQ(MorvaneC2DRenderer::texture->name, u"bound");
    // Both refused binds asked for filter 1, so 0 shows that the filter is left alone together
    // with the texture.
    EXPECT_EQ(MorvaneC2DRenderer::filterMode, 0);
    // The first text comes from the declared texture, the other two from handle 0. The wording is
    // compared exactly, spelling included.
    EXPECT_EQ(log.Texts(), (std::vector<std::string> { "binded a texture that doesnt exists !! t=declared",
                              "mcodeheap get null object !!, might be a problem", "binded a null texturewrapper" }));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(FrameRecording, FailuresOfTheEntries)
{
    platform::LogCapture log;
    EXPECT_EQ(E_MeshGetPointer(), 0); // no failure before any mesh
    // Starts at a value other than 0, so the check shows that the entry writes 0 even though it
    // also reports a failure.
    int32_t real = 7;
    E_GetRealMeshSize(&real);
    EXPECT_EQ(real, 0);
    E_Draw(); // a mesh draw before any mesh records nothing
    EXPECT_TRUE(Draws().empty());
    // Topology 2 with size 3 can be prepared; the same size with topology 1 cannot, which gives
    // the KeyNotFoundException.
    E_SetMeshTopology(2);
    E_SetSize(3);
    E_PrepareMesh();
    const int64_t current = E_MeshGetPointer();
    E_SetMeshTopology(1);
    E_PrepareMesh(); // fails; the current mesh stays
    EXPECT_EQ(E_MeshGetPointer(), current);
    EXPECT_EQ(E_WrapTexture(0), 0);
    E_DestroyTexture(0);
    // In order of the calls: the mesh size, the draw without a mesh, the failed prepare, the wrap
    // of 0 and the destroy of 0. The other entries called so far add nothing.
    EXPECT_EQ(Reports(), (std::vector<std::string> { "NullReferenceException", "NullReferenceException", "KeyNotFoundException",
                             "NullReferenceException", "NullReferenceException" }));
    EXPECT_EQ(E_GetQuadSystem(), 1);
    E_SetQuadSystem(0);
    EXPECT_EQ(E_GetQuadSystem(), 0);
    float fps = -1;
    E_GetFPS(&fps);
    EXPECT_EQ(fps, 0.0f);
    HostServices::fps = [] { return 59.5f; };
    E_GetFPS(&fps);
    EXPECT_EQ(fps, 59.5f);
}

TEST_F(FrameRecording, ScreenshotHandsRgbRowsFromTheBottom)
{
    // Paint the frame's target: the bottom row red, the row above it blue.
    platform::Graphics::SetCommandExecutor([](const platform::CommandBuffer&, const platform::RenderCommand& c, const platform::ExecutionContext& ctx) {
        // Paints on the projection command alone, which E_BeforeFrame records, so the test needs
        // no draw.
        if (c.kind != platform::RenderCommandKind::SetViewProjectionMatrices || !ctx.target)
            return false;
        ctx.target->WithPixels([&](std::vector<uint8_t>& pixels) {
            const size_t row = static_cast<size_t>(ctx.target->width()) * 4;
            for (size_t x = 0; x < static_cast<size_t>(ctx.target->width()); ++x) {
                uint8_t* bottom = &pixels[x * 4];
                // Rows are stored from the bottom up with four bytes per pixel, so the second row
                // begins one full row further on.
                uint8_t* second = &pixels[row + x * 4];
                bottom[0] = 255, bottom[3] = 255;
                // Green carries the column number, which lets the bytes read back reveal the x
                // where the shot started.
                second[2] = 200, second[1] = static_cast<uint8_t>(x);
            }
        });
        return true;
    });
    E_BeforeFrame();
    E_ScreenShot(3, 0, 2, 2);
    const int32_t call = m_core->FindCall("ScreenShotCallBackFromHost", 0);
    ASSERT_GE(call, 0);
    EXPECT_EQ(m_core->CallInt(call, 0), 2);
    EXPECT_EQ(m_core->CallInt(call, 1), 2);
    const auto bytes = m_core->CallBytes(call, 0);
    ASSERT_TRUE(bytes);
    // Two by two pixels of three bytes, alpha dropped. The red bottom row comes first, then the
    // row above with green 3 and 4, the columns asked for from x 3.
    EXPECT_EQ(*bytes, (std::vector<uint8_t> { 255, 0, 0, 255, 0, 0, 0, 3, 200, 0, 4, 200 }));

    platform::LogCapture log;
    // An empty size and one of 10,000,000,000 pixels, more than a 32-bit count can hold: each logs
    // one error and makes no callback.
    E_ScreenShot(0, 0, 0, 5);
    E_ScreenShot(0, 0, 100000, 100000);
    // Searches from behind the first callback, which would otherwise be found again.
    EXPECT_EQ(m_core->FindCall("ScreenShotCallBackFromHost", call + 1), -1);
    EXPECT_EQ(log.Texts(platform::LogType::Error).size(), 2u);
}

} // namespace
} // namespace render::tests
