#include "tests/baselib/PythonTool.h"
#include "tests/render/RenderFixture.h"

#include <cmath>
#include <cstdio>
#include <thread>
#include <type_traits>

namespace render::tests {
namespace {

using platform::Matrix4x4;

class StandIn : public ::testing::Test {
protected:
    void SetUp() override { ResetRenderState(); }
    void TearDown() override { ResetRenderState(); }
};

std::string Hex(const void* data, size_t size)
{
    std::string out;
    char two[3];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(two, sizeof two, "%02x", static_cast<const uint8_t*>(data)[i]);
        out += two;
    }
    return out;
}

// The documented vertex layout, read by python's struct module from the bytes of the buffer.
TEST_F(StandIn, VertexBufferLayoutReadsBackWithPythonStruct)
{
    for (bool colours : { true, false }) {
        auto wrapper = TMeshWrapperDictionary::GetAMeshWrapper(1, 2, colours); // one quad: 4 vertices
        for (int v = 0; v < 4; ++v) {
            wrapper->vertices[v] = { 1.5f + v, -2.0f, 0.25f };
            wrapper->texcoords[v] = { 0.125f * v, 1.0f };
            if (colours)
                wrapper->colors[v] = { 0.5f, 0.25f, 1.0f, 0.75f * (v % 2) };
        }
        wrapper->FeedMesh();
        const platform::Mesh& mesh = *wrapper->mesh;
        ASSERT_EQ(mesh.vertexBufferSize(), static_cast<size_t>(colours ? 4 * 36 : 4 * 20));
        const std::string script = std::string("import struct,sys\n"
                                               "data=bytes.fromhex(sys.stdin.read().strip())\n"
                                               "fmt='") +
            (colours ? "<3f4f2f" : "<3f2f") +
            "'\n"
            "for rec in struct.iter_unpack(fmt,data): print(' '.join('%g'%v for v in rec))\n";
        auto out = baselib_tests::RunPython(script, Hex(mesh.GetNativeVertexBufferPtr(0), mesh.vertexBufferSize()));
        if (!out)
            GTEST_SKIP() << "python3 is not available";
        std::string expected;
        char line[128];
        for (int v = 0; v < 4; ++v) {
            if (colours)
                std::snprintf(line, sizeof line, "%g -2 0.25 0.5 0.25 1 %g %g 1\n", 1.5 + v, 0.75 * (v % 2), 0.125 * v);
            else
                std::snprintf(line, sizeof line, "%g -2 0.25 %g 1\n", 1.5 + v, 0.125 * v);
            expected += line;
        }
        EXPECT_EQ(*out, expected) << (colours ? "with colours" : "without colours");
    }
}

std::atomic<int32_t> g_fed { 0 };
std::atomic<bool> g_onOtherThread { false };
void Feed(int32_t eventId, void* data)
{
    g_onOtherThread = platform::RenderThread::IsRenderThread();
    g_fed.store(eventId + static_cast<int32_t>(reinterpret_cast<intptr_t>(data)));
}

TEST_F(StandIn, PluginWorkRunsOnTheRenderThreadBeforeLaterCommands)
{
    g_fed = 0;
    auto buffer = lang::MakeRef<platform::CommandBuffer>();
    buffer->IssuePluginEventAndData(&Feed, 1, reinterpret_cast<void*>(intptr_t { 41 }));
    buffer->DrawMesh(lang::MakeRef<platform::Mesh>(), Matrix4x4::Identity(), nullptr, 0, 2, nullptr);
    int32_t seenByDraw = -1;
    platform::Graphics::SetCommandExecutor([&](const platform::CommandBuffer&, const platform::RenderCommand& c, const platform::ExecutionContext&) {
        if (c.kind == platform::RenderCommandKind::DrawMesh)
            seenByDraw = g_fed.load();
        return true;
    });
    platform::Graphics::ExecuteCommandBuffer(*buffer);
    EXPECT_EQ(seenByDraw, 42);
    EXPECT_TRUE(g_onOtherThread.load());
    EXPECT_EQ(platform::Graphics::DrawsExecuted(), 1);
    EXPECT_EQ(buffer->executionCount(), 1);

    platform::RenderThread::SetMode(platform::RenderThread::Mode::Inline);
    platform::Graphics::IssuePluginEvent(reinterpret_cast<platform::PluginEventFunction>(+[](int32_t id) { g_fed.store(id); }), 7);
    EXPECT_EQ(g_fed.load(), 7); // inline: already run
}

TEST_F(StandIn, BlocksAreSnapshotWhenADrawIsRecorded)
{
    platform::MaterialPropertyBlock block;
    auto texture = lang::MakeRef<platform::RenderTexture>(2, 2, 0);
    const Matrix4x4 first = Matrix4x4::Translate({ 1, 2, 3 });
    block.SetTexture(1, texture);
    block.SetMatrix(2, first);
    const Matrix4x4 array[2] = { Matrix4x4::Identity(), first };
    block.SetMatrixArray(3, array);
    platform::CommandBuffer buffer;
    buffer.DrawMesh(nullptr, Matrix4x4::Identity(), nullptr, 0, 0, &block);
    block.SetMatrix(2, Matrix4x4::Zero());
    block.Clear();
    const auto& draw = buffer.Commands()[0];
    EXPECT_EQ(buffer.FindProperty(draw, 1)->texture, texture);
    EXPECT_EQ(buffer.FindProperty(draw, 2)->matrix, first);
    auto copied = buffer.MatrixArray(*buffer.FindProperty(draw, 3));
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[1], first);
}

// Draws recorded in a row from an unchanged block share one snapshot; any real change (a
// new value, a zero's sign, a cleared block, a moved-from block) gets a snapshot of its own,
// and earlier draws keep what they saw.
TEST_F(StandIn, UnchangedBlocksShareOneSnapshot)
{
    platform::MaterialPropertyBlock block;
    auto texture = lang::MakeRef<platform::RenderTexture>(2, 2, 0);
    const Matrix4x4 first = Matrix4x4::Translate({ 1, 2, 3 });
    block.SetTexture(1, texture);
    block.SetMatrix(2, first);
    platform::CommandBuffer buffer;
    auto draw = [&](const platform::MaterialPropertyBlock* b) { buffer.DrawMesh(nullptr, Matrix4x4::Identity(), nullptr, 0, 0, b); };
    draw(&block);
    block.SetTexture(1, texture); // the same values again: no change
    block.SetMatrix(2, first);
    draw(&block);
    Matrix4x4 negativeZero = first;
    negativeZero.m01 = -0.0f;
    block.SetMatrix(2, negativeZero);
    draw(&block);
    const platform::MaterialPropertyBlock copy = block;
    draw(&copy);
    platform::MaterialPropertyBlock moved = std::move(block);
    draw(&block); // emptied by the move
    draw(&moved);
    moved.Clear();
    draw(&moved);

    const auto& c = buffer.Commands();
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[1].propertyStart, c[0].propertyStart);
    EXPECT_EQ(c[1].propertyCount, 2u);
    EXPECT_NE(c[2].propertyStart, c[0].propertyStart);
    EXPECT_TRUE(std::signbit(buffer.FindProperty(c[2], 2)->matrix.m01));
    EXPECT_FALSE(std::signbit(buffer.FindProperty(c[1], 2)->matrix.m01));
    EXPECT_EQ(c[3].propertyStart, c[2].propertyStart); // a copy holds the same values
    EXPECT_EQ(c[4].propertyCount, 0u);
    EXPECT_EQ(c[5].propertyCount, 2u);
    EXPECT_EQ(buffer.FindProperty(c[5], 1)->texture, texture);
    EXPECT_EQ(c[6].propertyCount, 0u);
    buffer.Clear();
    draw(&moved);
    draw(&moved);
    EXPECT_EQ(buffer.Commands()[1].propertyStart, buffer.Commands()[0].propertyStart);
}

// Every command reads back the matrix it was recorded with, bit for bit, in the buffer and in a
// copy of it: draws in a row with the same matrix share one stored copy, and a zero's sign or a
// NaN's payload is a different matrix; a quad's matrix is its model times the quad's own.
TEST_F(StandIn, CommandsReadBackTheirMatricesBitForBit)
{
    Matrix4x4 turned = Matrix4x4::TRS({ 3.5f, -2.25f, 0.5f }, platform::Quaternion::Euler(0, 0, 30), { 1.5f, -0.75f, 1 });
    turned.m30 = 0.125f;
    Matrix4x4 negativeZero = turned;
    negativeZero.m20 = -0.0f;
    Matrix4x4 otherNaN = turned;
    otherNaN.m21 = std::nanf("1");
    Matrix4x4 nan = turned;
    nan.m21 = std::nanf("2");
    const Matrix4x4 view = Matrix4x4::Translate({ 1, 2, 3 });
    platform::CommandBuffer buffer;
    std::vector<Matrix4x4> expected;
    auto draw = [&](const Matrix4x4& m) {
        buffer.DrawMesh(nullptr, m, nullptr, 0, 1, nullptr);
        expected.push_back(m);
    };
    auto quad = [&](const Matrix4x4& model, float sx, float sy, float px, float py) {
        buffer.DrawQuad(nullptr, model, sx, sy, px, py, nullptr, 0, 1, nullptr);
        Matrix4x4 own = Matrix4x4::Identity();
        own.m00 = sx, own.m11 = sy, own.m03 = px, own.m13 = py;
        Matrix4x4 placed;
        const float* a = &model.m00;
        const float* b = &own.m00;
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                (&placed.m00)[col * 4 + row] =
                    a[row] * b[col * 4] + a[4 + row] * b[col * 4 + 1] + a[8 + row] * b[col * 4 + 2] + a[12 + row] * b[col * 4 + 3];
        expected.push_back(placed);
    };
    buffer.SetViewProjectionMatrices(view, Matrix4x4::Identity());
    expected.push_back(view);
    draw(turned);
    draw(turned);
    draw(negativeZero);
    draw(otherNaN);
    draw(nan);
    quad(nan, 2, 3, 4, 5);
    quad(turned, 16, -16, 0.5f, 7);
    quad(turned, -0.0f, 1, 1e30f, -3);
    const Matrix4x4 one[2] = { view, turned };
    buffer.DrawMeshInstanced(nullptr, 0, nullptr, 1, one, 2, nullptr);
    expected.push_back(Matrix4x4::Zero());
    draw(turned); // after the instances: the last stored matrix is still found
    buffer.Blit(platform::RenderTargetIdentifier(), platform::RenderTargetIdentifier());
    expected.push_back(Matrix4x4::Zero());

    const auto& c = buffer.Commands();
    ASSERT_EQ(c.size(), expected.size());
    EXPECT_EQ(c[2].matrixIndex, c[1].matrixIndex);
    EXPECT_NE(c[3].matrixIndex, c[2].matrixIndex);
    EXPECT_NE(c[5].matrixIndex, c[4].matrixIndex);
    EXPECT_EQ(c[7].matrixIndex, c[8].matrixIndex); // the model of two quads
    EXPECT_EQ(c[10].matrixIndex, c[8].matrixIndex);
    EXPECT_EQ(buffer.Instances(c[9]).size(), 2u);
    auto copy = lang::MakeRef<platform::CommandBuffer>(buffer);
    copy->DrawMesh(nullptr, turned, nullptr, 0, 1, nullptr);
    for (const platform::CommandBuffer* b : { &buffer, copy.get() })
        for (size_t i = 0; i < expected.size(); ++i) {
            const Matrix4x4 got = b->Matrix(b->Commands()[i]);
            EXPECT_EQ(Hex(&got, sizeof got), Hex(&expected[i], sizeof expected[i]))
                << "command " << i << (b == &buffer ? "" : " of the copy");
        }
    const Matrix4x4 last = copy->Matrix(copy->Commands().back());
    EXPECT_EQ(Hex(&last, sizeof last), Hex(&turned, sizeof turned));
    EXPECT_EQ(Hex(&copy->Instances(copy->Commands()[9])[1], sizeof turned), Hex(&turned, sizeof turned));
}

// A draw's mesh and material stay alive while the buffer holds the draw, whoever else lets go
// of them, and a Clear lets go of them; the details of the other commands stay with them.
TEST_F(StandIn, BuffersHoldWhatTheirDrawsUseUntilCleared)
{
    platform::CommandBuffer buffer;
    lang::WeakRef<platform::Mesh> first, second;
    lang::WeakRef<platform::Material> material;
    {
        auto a = lang::MakeRef<platform::Mesh>();
        auto b = lang::MakeRef<platform::Mesh>();
        auto m = lang::MakeRef<platform::Material>(u"M", u"Col");
        first = a, second = b, material = m;
        buffer.DrawMesh(a, Matrix4x4::Identity(), m, 0, 1, nullptr);
        buffer.SetViewProjectionMatrices(Matrix4x4::Identity(), Matrix4x4::Translate({ 1, 2, 3 }));
        buffer.DrawMesh(a, Matrix4x4::Identity(), m, 0, 1, nullptr);
        buffer.DrawMesh(b, Matrix4x4::Identity(), nullptr, 0, 1, nullptr);
        const Matrix4x4 one[1] = { Matrix4x4::Identity() };
        buffer.DrawMeshInstanced(a, 0, m, 1, one, 1, nullptr);
    }
    ASSERT_FALSE(first.expired());
    ASSERT_FALSE(second.expired());
    ASSERT_FALSE(material.expired());
    const auto& c = buffer.Commands();
    ASSERT_EQ(c.size(), 5u);
    for (size_t i : { 0u, 2u, 4u }) {
        EXPECT_EQ(c[i].mesh, first.lock());
        EXPECT_EQ(c[i].material, material.lock());
    }
    EXPECT_EQ(c[3].mesh, second.lock());
    EXPECT_EQ(c[3].material, nullptr);
    EXPECT_EQ(c[1].mesh, nullptr);
    EXPECT_EQ(buffer.Details(c[1]).projection, Matrix4x4::Translate({ 1, 2, 3 }));
    EXPECT_EQ(buffer.Details(c[0]).projection, platform::RenderCommandDetails().projection);
    // A reader that keeps a mesh past the command owns it through Own; a copy of the buffer
    // holds its own references.
    const lang::Ref<platform::Mesh> kept = c[3].mesh.Own();
    EXPECT_EQ(kept, second.lock());
    EXPECT_EQ(c[1].mesh.Own(), nullptr);
    auto copy = lang::MakeRef<platform::CommandBuffer>(buffer);
    buffer.Clear();
    EXPECT_FALSE(first.expired());
    EXPECT_FALSE(material.expired());
    ASSERT_EQ(copy->Commands().size(), 5u);
    EXPECT_EQ(copy->Commands()[0].mesh, first.lock());
    EXPECT_EQ(copy->Commands()[4].material, material.lock());
    EXPECT_EQ(copy->Details(copy->Commands()[1]).projection, Matrix4x4::Translate({ 1, 2, 3 }));
    copy.reset();
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(second.expired());
    EXPECT_TRUE(material.expired());
}

// Commands are read where their buffer keeps them: no copy of one can outlive what it points at.
static_assert(!std::is_copy_constructible_v<platform::RenderCommand> && !std::is_copy_assignable_v<platform::RenderCommand>);
static_assert(!std::is_constructible_v<lang::Ref<platform::Mesh>, platform::BufferHeld<platform::Mesh>>);
static_assert(!std::is_constructible_v<platform::BufferHeld<platform::Mesh>, platform::Mesh*>);

TEST_F(StandIn, CamerasRunTheirBuffersByEventThenByAttachment)
{
    auto camera = platform::GameObject::Create(u"Cam")->AddComponent<platform::Camera>();
    std::vector<std::u16string> order;
    platform::Graphics::SetCommandExecutor([&](const platform::CommandBuffer& b, const platform::RenderCommand&, const platform::ExecutionContext&) {
        order.push_back(b.name());
        return true;
    });
    auto make = [](const char16_t* name) {
        auto b = lang::MakeRef<platform::CommandBuffer>();
        b->SetName(name);
        b->SetViewProjectionMatrices(Matrix4x4::Identity(), Matrix4x4::Identity());
        return b;
    };
    camera->AddCommandBuffer(platform::CameraEvent::AfterEverything, make(u"late"));
    camera->AddCommandBuffer(platform::CameraEvent::AfterForwardOpaque, make(u"opaque1"));
    camera->AddCommandBuffer(platform::CameraEvent::AfterForwardOpaque, make(u"opaque2"));
    platform::Engine::Step(0.01);
    EXPECT_EQ(order, (std::vector<std::u16string> { u"opaque1", u"opaque2", u"late" }));
    camera->SetEnabled(false);
    platform::Engine::Step(0.01);
    EXPECT_EQ(camera->renderCount(), 1);
}

} // namespace
} // namespace render::tests
