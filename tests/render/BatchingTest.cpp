/*
 * Checks that batching joins like quads into instanced draws without changing what the frame
 * shows. A frame is recorded through the renderer's entry points, its commands are read back, and
 * instanced draws are spread into their members so that they compare one to one with a frame
 * recorded directly. Two ways of grouping are covered: a scan that joins neighbours in the queue,
 * and a BSP that may also move draws past others they do not meet. The options and trace flags are
 * static, so each fixture sets the ones it relies on and the trace tests turn theirs off again.
 */
#include "tests/render/RenderFixture.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace render::tests {
namespace {

using platform::Matrix4x4;

// Whether the text matches the pattern, in which '#' stands for a run of one or more digits.
bool MatchesWithNumbers(const std::string& text, const std::string& pattern)
{
    // The position in the text; a match has to use up the whole of it, not just a prefix.
    size_t t = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        if (pattern[p] == '#') {
            const size_t start = t;
            // The run takes as many digits as there are and never gives one back, so a pattern
            // cannot have a digit right after '#'.
            while (t < text.size() && text[t] >= '0' && text[t] <= '9')
                ++t;
            if (t == start)
                return false;
        } else if (t >= text.size() || text[t++] != pattern[p]) {
            return false;
        }
    }
    return t == text.size();
}


// One drawn quad or mesh as the shader sees it: what was drawn, with what, where.
struct Drawn {
    // The pointers own nothing and are compared by address, so the draws of one frame can still be
    // compared after the next has been recorded.
    const platform::Mesh* mesh;
    const platform::Material* material;
    int32_t pass;
    const platform::Texture* texture;
    Matrix4x4 config;
    Matrix4x4 matrix;
    friend bool operator==(const Drawn& a, const Drawn& b)
    {
        return std::tie(a.mesh, a.material, a.pass, a.texture) == std::tie(b.mesh, b.material, b.pass, b.texture) && a.config == b.config &&
            a.matrix == b.matrix;
    }
};

class Batching : public RenderFixture {
protected:
    void AdjustOptions() override
    {
        Morvane2DOptimisedRenderingOption::useOurCommandBuffer = true;
        MeshDrawBatchingAndInstancing::DEBUGONLYNUMBEROFBATCHED = false;
    }
    // The plain material behind an instanced one, so that a spread member equals the same quad
    // drawn directly. Other materials stand for themselves.
    static const platform::Material* Base(const platform::BufferHeld<platform::Material>& m)
    {
        if (m == MorvaneC2DRenderer::ColTexInstanced)
            return MorvaneC2DRenderer::ColTex.get();
        if (m == MorvaneC2DRenderer::TexInstanced)
            return MorvaneC2DRenderer::Tex.get();
        if (m == MorvaneC2DRenderer::ColInstanced)
            return MorvaneC2DRenderer::Col.get();
        return m.get();
    }
    // Every draw of the frame, instanced draws spread into their members.
    std::vector<Drawn> Spread()
    {
        std::vector<Drawn> out;
        for (const platform::RenderCommand* c : Draws()) {
            const platform::PropertyValue* tex = Frame().FindProperty(*c, MorvaneC2DRenderer::texPropertyToID);
            // A draw without a texture gets null here, which then equals only another untextured
            // draw.
            const platform::Texture* texture = tex ? tex->texture.get() : nullptr;
            if (c->kind == platform::RenderCommandKind::DrawMesh) {
                out.push_back({ c->mesh.get(), c->material.get(), c->pass, texture, ConfigOf(*c), Frame().Matrix(*c) });
                continue;
            }
            // An instanced draw carries one config per member, in the order of its matrices, so
            // the same index serves both arrays. The property is used without a null check: an
            // instanced draw must have it.
            const platform::PropertyValue* configs = Frame().FindProperty(*c, MorvaneC2DRenderer::configArrayPropertyToID);
            auto instances = Frame().Instances(*c);
            auto array = Frame().MatrixArray(*configs);
            for (size_t i = 0; i < instances.size(); ++i)
                out.push_back({ c->mesh.get(), Base(c->material), c->pass, texture, array[i], instances[i] });
        }
        return out;
    }
    std::vector<size_t> InstanceCounts()
    {
        std::vector<size_t> counts;
        // 0 marks a draw that is not instanced, which keeps it distinct from an instanced draw of
        // one member.
        for (const platform::RenderCommand* c : Draws())
            counts.push_back(c->kind == platform::RenderCommandKind::DrawMeshInstanced ? Frame().Instances(*c).size() : 0);
        return counts;
    }
    void RecordFrame(const std::function<void()>& draws)
    {
        E_BeforeFrame();
        // A fixed starting shader, so a frame does not depend on what the one before it left set.
        E_SetShader(1, 0);
        draws();
        E_AfterFrame();
    }
};

class ScanBatching : public Batching {
protected:
    void AdjustOptions() override
    {
        Batching::AdjustOptions();
        Morvane2DOptimisedRenderingOption::SimpleQuadRectCross = true;
    }
};

TEST_F(ScanBatching, RunsOfLikeSeparateQuads)
{
    const int32_t a = MakeTexture(8, 8, 4, "a");
    const int32_t b = MakeTexture(8, 8, 4, "b");
    // A run goes on while the next quad has the same texture and pass and meets none of the run's
    // quads; a shared edge already counts as meeting. In the third case the quad at (5, 5) meets
    // the one at (0, 0), so the first two form one run, and it starts another with the quad at
    // (40, 0).
    struct Case {
        const char* what;
        std::function<void()> draws;
        std::vector<size_t> counts; // 0: a single draw
    } cases[] = {
        { "three quads then a mesh", [&] { E_BindTexture(a, 0); Quad(0, 0, 10, 10); Quad(20, 0, 10, 10); Quad(40, 0, 10, 10); MeshDraw(2, 1); }, { 3, 0 } },
        { "touching edges overlap", [&] { E_BindTexture(a, 0); Quad(0, 0, 10, 10); Quad(10, 0, 10, 10); }, { 0, 0 } },
        { "an overlap ends the run and starts the next", [&] { E_BindTexture(a, 0); Quad(0, 0, 10, 10); Quad(20, 0, 10, 10); Quad(5, 5, 10, 10); Quad(40, 0, 10, 10); }, { 2, 2 } },
        { "different textures", [&] { E_BindTexture(a, 0); Quad(0, 0, 10, 10); E_BindTexture(b, 0); Quad(20, 0, 10, 10); }, { 0, 0 } },
        { "different passes", [&] { E_BindTexture(a, 0); Quad(0, 0, 10, 10); E_SetBlendFunc(0); Quad(20, 0, 10, 10); }, { 0, 0 } },
    };
    for (const Case& c : cases) {
        RecordFrame(c.draws);
        EXPECT_EQ(InstanceCounts(), c.counts) << c.what;
    }
    // Both counters must be back at 0 after the last frame, or draws would pile up from frame to
    // frame.
    EXPECT_EQ(MeshDrawBatchingAndInstancing::meshDrawUsed, 0);
    EXPECT_EQ(MeshDrawBatchingAndInstancing::meshDrawInstancedUsed, 0);
}

TEST_F(ScanBatching, UntexturedAndTexturedQuadsNeverShareADraw)
{
    // The renderer has no texture bound yet, then one.
    RecordFrame([&] {
        Quad(0, 0, 10, 10);
        Quad(20, 0, 10, 10);
        // Made and bound in the middle of the frame, so the first two quads are recorded with no
        // texture. No quad here meets another, so the texture alone splits the runs.
        E_BindTexture(MakeTexture(8, 8, 4), 0);
        Quad(40, 0, 10, 10);
        Quad(60, 0, 10, 10);
    });
    EXPECT_EQ(InstanceCounts(), (std::vector<size_t> { 2, 2 }));
}

TEST_F(ScanBatching, ARunHoldsAtMostTheInstanceLimit)
{
    RecordFrame([&] {
        // One unit of space between the quads leaves the limit as the one reason to split: 1023,
        // then 1100 - 1023 = 77.
        for (int i = 0; i < 1100; ++i)
            Quad(static_cast<float>(i * 2), 0, 1, 1);
    });
    EXPECT_EQ(InstanceCounts(), (std::vector<size_t> { 1023, 77 }));
}

class BspBatching : public Batching {
protected:
    void AdjustOptions() override
    {
        Batching::AdjustOptions();
        // The profile turns the rectangle-overlap scan on, which comes before the BSP.
        Morvane2DOptimisedRenderingOption::SimpleQuadRectCross = false;
        Morvane2DOptimisedRenderingOption::useBSPForQuadInstancingBatches = true;
    }
};

// The same native frame recorded directly and batched: the direct draws, and the batched ones
// with instanced draws spread into their members.
std::pair<std::vector<Drawn>, std::vector<Drawn>> RecordBothWays(Batching& self, const std::function<void()>& frame,
    const std::function<std::vector<Drawn>()>& spread, const std::function<void(const std::function<void()>&)>& record)
{
    (void)self;
    Morvane2DOptimisedRenderingOption::useOurCommandBuffer = false;
    record(frame);
    // The direct draws have to be collected before the second recording, because the spread reads
    // the current frame.
    auto direct = spread();
    Morvane2DOptimisedRenderingOption::useOurCommandBuffer = true;
    record(frame);
    // The batched frame is recorded last, so after this call Draws() shows the batched commands
    // and the option stays on.
    return { direct, spread() };
}

// Declares a, b, frame, direct and batched in the test that uses it, which must belong to a
// Batching fixture. The frame makes 14 draws: six quads in a row, one over the first of them, two
// overlapping quads with a mesh between them, and two pairs that differ in shader and colour.
#define EQUIVALENCE_FRAME                                 \
    const int32_t a = MakeTexture(8, 8, 4, "a");          \
    const int32_t b = MakeTexture(8, 8, 1, "b");          \
    auto frame = [&] {                                    \
        E_SetShader(1, 0);                                \
        E_SetShaderColor(Colour(10, 20, 30, 255));        \
        E_BindTexture(a, 0);                              \
        for (int i = 0; i < 6; ++i)                       \
            Quad(static_cast<float>(i * 30), 0, 20, 20);  \
        Quad(5, 5, 20, 20);                               \
        E_BindTexture(b, 1);                              \
        Quad(300, 300, 16, 16);                           \
        MeshDraw(2, 2);                                   \
        Quad(310, 310, 16, 16);                           \
        E_SetShader(0, 0);                                \
        Quad(0, 100, 5, 5);                               \
        Quad(10, 100, 5, 5);                              \
        E_SetShader(1, 0);                                \
        E_SetShaderColor(Colour(255, 255, 255, 255));     \
        Quad(0, 200, 5, 5);                               \
        Quad(10, 200, 5, 5);                              \
    };                                                    \
    auto [direct, batched] = RecordBothWays(*this, frame, [&] { return Spread(); }, [&](const std::function<void()>& f) { RecordFrame(f); })

TEST_F(ScanBatching, BatchedFrameEqualsTheDirectOne)
{
    EQUIVALENCE_FRAME;
    EXPECT_EQ(direct.size(), 14u);
    // The scan joins only neighbours, so the spread list must match in order too, not just in
    // content.
    EXPECT_TRUE(direct == batched);
    // Without this the test would also pass if nothing were ever joined.
    EXPECT_LT(Draws().size(), direct.size());
}

TEST_F(BspBatching, BatchedFrameKeepsTheOrderOfEveryOverlap)
{
    EQUIVALENCE_FRAME;
    // Equal sizes, together with finding each direct draw below, rule out lost and added draws.
    ASSERT_EQ(batched.size(), direct.size());
    EXPECT_LT(Draws().size(), direct.size());
    // Same draws; any two whose places meet keep their order.
    auto place = [](const Drawn& d) { return platform::Rect { d.matrix.m03, d.matrix.m13, d.matrix.m00, d.matrix.m11 }; };
    // Strict comparisons make touching edges count as meeting, in line with the batching's own
    // rule.
    auto meets = [](platform::Rect p, platform::Rect q) { return !(p.XMax() < q.x || q.XMax() < p.x || p.YMax() < q.y || q.YMax() < p.y); };
    std::vector<size_t> positionInBatched;
    for (const Drawn& d : direct) {
        // Finds the first equal draw, which is enough because each quad of the frame has a
        // position of its own.
        auto it = std::find(batched.begin(), batched.end(), d);
        ASSERT_NE(it, batched.end());
        positionInBatched.push_back(static_cast<size_t>(it - batched.begin()));
    }
    for (size_t i = 0; i < direct.size(); ++i)
        for (size_t j = i + 1; j < direct.size(); ++j)
            if (meets(place(direct[i]), place(direct[j]))) {
                // For example, the quad at (5, 5) covers part of the one at (0, 0) and has to stay
                // after it.
                EXPECT_LT(positionInBatched[i], positionInBatched[j]) << i << " " << j;
            }
}

TEST_F(BspBatching, ABatchHoldsAtMostTheInstanceLimit)
{
    // Wide enough for the whole row: the last quad starts at 1099 * 3 = 3297.
    platform::Screen::SetSize(4096, 64);
    RecordFrame([&] {
        for (int i = 0; i < 1100; ++i)
            Quad(static_cast<float>(i * 3), 0, 1, 1);
    });
    size_t total = 0;
    for (size_t n : InstanceCounts()) {
        // How the quads are divided is left open here; what is fixed is the limit per batch and
        // that no quad is lost or drawn twice.
        EXPECT_LE(n, 1023u);
        // A single draw is reported as 0 but stands for one quad.
        total += n == 0 ? 1 : n;
    }
    EXPECT_EQ(total, 1100u);
    EXPECT_EQ(MeshDrawBatchingAndInstancing::meshDrawUsed, 0);
}


TEST_F(ScanBatching, TheInstancingTraceLogsEveryRunAndEveryRemoval)
{
    const int32_t a = MakeTexture(8, 8, 4, "a");
    MeshDrawBatchingAndInstancing::DEBUGINSTANCING = true;
    // Starts after the texture is made, so that messages from making it stay out of the expected
    // list.
    platform::LogCapture capture;
    // A mesh, a run of three, a lone quad that overlaps nothing like it, then a run of two.
    RecordFrame([&] {
        MeshDraw(2, 1);
        E_BindTexture(a, 0);
        Quad(0, 0, 10, 10);
        Quad(20, 0, 10, 10);
        Quad(40, 0, 10, 10);
        E_SetBlendFunc(0);
        Quad(60, 0, 10, 10);
        E_SetBlendFunc(1);
        Quad(80, 0, 10, 10);
        Quad(100, 0, 10, 10);
    });
    // The flag is static and would otherwise go on logging in later tests.
    MeshDrawBatchingAndInstancing::DEBUGINSTANCING = false;
    EXPECT_EQ(InstanceCounts(), (std::vector<size_t> { 0, 3, 0, 2 }));
    // Queue positions as the queue shrinks: 7 draws, the run of three at 1, the run of two at 3.
    EXPECT_EQ(capture.Texts(platform::LogType::Log),
        (std::vector<std::string> { "instancing run at=1 members=3", "RemoveAt =2 meshDraws.Count=7", "RemoveAt =2 meshDraws.Count=6",
            "instancing run at=3 members=2", "RemoveAt =4 meshDraws.Count=5" }));
}

TEST_F(BspBatching, TheBspTraceGivesCountsNodesAndTimes)
{
    // The two traces are worded and spaced differently, and all but the digit runs must match
    // exactly. The 4 in before=4 is the three quads and the mesh.
    const struct {
        bool worker;
        const char* pattern;
    } cases[] = {
        { false, "useCPPBSP= TrueBatch after BSP count=# before=4 insertTime=#msnodes=# getDatasFromCppTime=0ms "
                 "processtTime=#ms clearTime=#ms totaltime=#ms totalframetime=#ms" },
        { true, "useCPPBSP= True Batch after BSP count=#nodes=# processtTime=#ms clearTime=#ms totaltime=#ms totalframetime=#ms" },
    };
    for (const auto& c : cases) {
        Morvane2DOptimisedRenderingOption::DEBUG_BSP = true;
        Morvane2DOptimisedRenderingOption::useCPPBSP = true;
        Morvane2DOptimisedRenderingOption::BSPMultiThreaded = c.worker;
        platform::LogCapture capture;
        RecordFrame([&] {
            Quad(0, 0, 10, 10);
            Quad(20, 0, 10, 10);
            Quad(40, 0, 10, 10);
            MeshDraw(2, 1);
        });
        // Both flags are reset before the assertions, since a failing ASSERT leaves the test at
        // once and would keep them on for later ones.
        Morvane2DOptimisedRenderingOption::DEBUG_BSP = false;
        Morvane2DOptimisedRenderingOption::BSPMultiThreaded = false;
        std::vector<std::string> lines = capture.Texts(platform::LogType::Log);
        ASSERT_EQ(lines.size(), 1u) << c.worker;
        EXPECT_TRUE(MatchesWithNumbers(lines[0], c.pattern)) << lines[0];
        // Three like quads and a mesh: fewer draws after the grouping.
        EXPECT_TRUE(lines[0].find("count=2") != std::string::npos || lines[0].find("count=3") != std::string::npos) << lines[0];
    }
}

} // namespace
} // namespace render::tests
