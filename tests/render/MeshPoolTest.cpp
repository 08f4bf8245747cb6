#include "tests/render/RenderFixture.h"

namespace render::tests {
namespace {

class MeshPool : public RenderFixture {};

TEST_F(MeshPool, BucketRule)
{
    const std::pair<int32_t, int32_t> table[] = { { 1, 1 }, { 2, 2 }, { 3, 4 }, { 4, 4 }, { 5, 6 }, { 6, 8 }, { 7, 8 }, { 8, 8 }, { 90, 96 },
        { 100, 128 }, { 8192, 8192 }, { 8193, 16383 }, { 20000, 16383 } };
    platform::LogCapture log;
    for (auto [count, bucket] : table)
        EXPECT_EQ(TMeshWrapperDictionary::GetFinalSize(count, 2), bucket) << count;
    EXPECT_EQ(log.Texts(), (std::vector<std::string>(2, "GetFinalSize > 8192, problem")));
}

TEST_F(MeshPool, RealMeshSizeThroughTheEntries)
{
    struct Case {
        int32_t topology, size, vertices;
    } cases[] = { { 2, 5, 24 }, { 0, 5, 18 }, { 2, 9000, 65532 }, { 0, 9000, 49149 } };
    for (const Case& c : cases) {
        E_SetMeshTopology(c.topology);
        E_SetSize(c.size);
        E_PrepareMesh();
        int32_t real = 0;
        E_GetRealMeshSize(&real);
        EXPECT_EQ(real, c.vertices) << c.topology << " " << c.size;
        EXPECT_NE(E_MeshGetPointer(), 0);
        E_Draw();
    }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MeshPool, MeshesComeBackInOrderAndKeepTheirKind)
{
    E_BeforeFrame();
    const int64_t first = MeshDraw(2, 5);
    const int64_t second = MeshDraw(2, 6 - 1); // same bucket (6), another wrapper
    const int64_t triangles = MeshDraw(0, 5);
    const int64_t coloured = MeshDraw(2, 5, true);
    EXPECT_NE(first, second);
    E_BeforeFrame();
    EXPECT_EQ(MeshDraw(2, 5), first);
    EXPECT_EQ(MeshDraw(2, 5), second);
    // The triangle and coloured wrappers of the same bucket never serve this request.
    const int64_t fresh = MeshDraw(2, 5);
    EXPECT_NE(fresh, triangles);
    EXPECT_NE(fresh, coloured);
    EXPECT_EQ(MeshDraw(0, 5), triangles);
    EXPECT_EQ(MeshDraw(2, 5, true), coloured);
}

TEST_F(MeshPool, AMeshDrawnTwiceOrReplacedUndrawnReturnsOnce)
{
    platform::LogCapture log;
    E_BeforeFrame();
    const int64_t twice = MeshDraw(2, 4);
    E_Draw(); // the same mesh again
    E_SetSize(4);
    E_PrepareMesh(); // replaced before it is drawn
    const int64_t replaced = E_MeshGetPointer();
    E_PrepareMesh();
    const int64_t drawn = E_MeshGetPointer();
    E_Draw();
    EXPECT_EQ(log.Texts(), (std::vector<std::string> { "ALREADY USED", "NNNNNNOOOOOOOOOTTTTTTTTTTTTTTTT    USED" }));
    E_BeforeFrame();
    std::vector<int64_t> handedOut;
    for (int i = 0; i < 4; ++i)
        handedOut.push_back(MeshDraw(2, 4));
    // Each idle wrapper once, oldest first; only the fourth is new.
    EXPECT_EQ(handedOut[0], replaced);
    EXPECT_EQ(handedOut[1], twice);
    EXPECT_EQ(handedOut[2], drawn);
    EXPECT_NE(handedOut[3], twice);
    EXPECT_NE(handedOut[3], drawn);
}

TEST_F(MeshPool, SteadyFramesMakeNoMeshes)
{
    auto frame = [&] {
        E_BeforeFrame();
        for (int i = 0; i < 20; ++i)
            MeshDraw(i % 2 == 0 ? 2 : 0, 1 + i, i % 3 == 0);
        for (int i = 0; i < 20; ++i)
            Quad(static_cast<float>(i), 0, 1, 1);
        E_AfterFrame();
    };
    frame();
    const int64_t made = platform::Mesh::CreatedCount();
    for (int i = 0; i < 50; ++i)
        frame();
    EXPECT_EQ(platform::Mesh::CreatedCount(), made);
    EXPECT_EQ(Draws().size(), 40u);
}

TEST_F(MeshPool, UnitQuadLayoutAndVertexBuffer)
{
    const auto& quad = *MeshDrawBatchingAndInstancing::simpleQuadMeshForInstancing;
    const platform::Mesh& mesh = *quad.mesh;
    ASSERT_EQ(mesh.vertexCount(), 6);
    EXPECT_EQ(mesh.vertexStride(), 36);
    const float expected[6][2] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 0, 1 }, { 1, 0 }, { 1, 1 } };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(mesh.BufferPosition(i).x, expected[i][0]);
        EXPECT_EQ(mesh.BufferPosition(i).y, expected[i][1]);
        EXPECT_EQ(mesh.BufferUV(i).x, expected[i][0]);
        EXPECT_EQ(mesh.BufferUV(i).y, expected[i][1]);
    }
    // A native writer fills a plain quad mesh in the documented layout: 20-byte records.
    E_SetMeshTopology(2);
    E_SetSize(1);
    E_SetColors(0);
    E_PrepareMesh();
    auto* records = reinterpret_cast<float*>(E_MeshGetPointer());
    for (int v = 0; v < 4; ++v) {
        float* r = records + v * 5;
        r[0] = 10.0f + v, r[1] = 20.0f, r[2] = 0.0f, r[3] = 0.5f, r[4] = 0.25f * v;
    }
    const platform::Mesh& written = *TMeshWrapperManager::mw->mesh;
    EXPECT_EQ(written.BufferPosition(3).x, 13.0f);
    EXPECT_EQ(written.BufferUV(3).y, 0.75f);
    EXPECT_EQ(written.GetTopology(0), platform::MeshTopology::Quads);
    EXPECT_EQ(written.GetIndices(0).size(), 4u);
}

// Per-mesh upload: each address goes to the render thread and is waited for until its notice.
class PerMeshUpload : public RenderFixture {
protected:
    void AdjustOptions() override { Morvane2DOptimisedRenderingOption::sendAllMeshesInOneCommandBuffer = false; }
    static void MeshEvent(int32_t eventId, void* data)
    {
        s_events.fetch_add(eventId == 1 ? 1 : 100);
        s_meshDone.load()(reinterpret_cast<int64_t>(data));
    }
    static inline std::atomic<MorvaneFn_TMeshWrapperManagerMethodAMeshSentToOpenGLHasBeenDone_pointerSystemSystem_Int64> s_meshDone { nullptr };
    static inline std::atomic<int32_t> s_events { 0 };
};

TEST_F(PerMeshUpload, NoticesFromTheRenderThreadEmptyTheWaitList)
{
    s_events = 0;
    s_meshDone = E_MeshDone;
    m_core->SetPointerResult("GetRenderEventFuncWithMeshPointer", reinterpret_cast<void*>(&MeshEvent));
    platform::LogCapture log;
    E_BeforeFrame();
    for (int i = 0; i < 30; ++i)
        MeshDraw(2, 3);
    E_AfterFrame();
    RenderingPlugin::WaitForMeshesAndTextures();
    EXPECT_EQ(TMeshWrapperManager::PendingCount(), 0u);
    platform::RenderThread::Flush();
    EXPECT_EQ(s_events.load(), 30);
    EXPECT_TRUE(log.Texts(platform::LogType::Error).empty());
}

TEST_F(MeshPool, OneEventModeLeavesTheWaitListAlone)
{
    TMeshWrapperManager::meshWaitSendToOpenGL.push_back(42);
    MeshDraw(2, 1);
    E_MeshDone(42);
    EXPECT_EQ(TMeshWrapperManager::meshWaitSendToOpenGL, std::vector<int64_t> { 42 });
    TMeshWrapperManager::meshWaitSendToOpenGL.clear();
}

// Metal: the native core fills the pinned arrays at once, inside the entry.
class PerArrayUpload : public RenderFixture {
protected:
    platform::GraphicsDeviceType Device() const override { return platform::GraphicsDeviceType::Metal; }
    static void Fill(void* /*pointer*/, void* vertices, void* uvs, void* /*colours*/, int32_t /*hasColours*/)
    {
        auto* v = static_cast<float*>(vertices);
        auto* t = static_cast<float*>(uvs);
        for (int i = 0; i < 4; ++i)
            v[i * 3] = 7.0f + i, t[i * 2 + 1] = 0.5f;
    }
};

TEST_F(PerArrayUpload, UpdateMeshFromCppFillsThePinnedArrays)
{
    E_BeforeFrame();
    E_SetMeshTopology(2);
    E_SetSize(1);
    E_SetColors(0);
    E_PrepareMesh();
    // The fake core records the call; the arrays are what the mesh then uploads.
    const TMeshWrapper& wrapper = *TMeshWrapperManager::mw;
    ASSERT_NE(wrapper.gcVerticesAddress, nullptr);
    Fill(nullptr, wrapper.gcVerticesAddress, wrapper.gcUVAddress, nullptr, 0);
    E_SendMesh(E_MeshGetPointer());
    const int32_t call = m_core->FindCall("UpdateMeshFromCpp", 0);
    ASSERT_GE(call, 0);
    EXPECT_EQ(m_core->CallAddress(call, 1), wrapper.gcVerticesAddress);
    EXPECT_EQ(m_core->CallAddress(call, 2), wrapper.gcUVAddress);
    EXPECT_EQ(wrapper.mesh->BufferPosition(2).x, 9.0f);
    EXPECT_EQ(wrapper.mesh->BufferUV(3).y, 0.5f);
}

} // namespace
} // namespace render::tests
