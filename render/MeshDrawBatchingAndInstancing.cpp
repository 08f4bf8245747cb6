/*
 * Queues draws as records, groups matching simple quads into instanced draws, and writes the
 * result to a command buffer. Add takes a record from a pool, fills it and appends it to
 * meshDraws. SendToCommandBuffer then runs the grouping chosen by the options, which replaces
 * meshDraws with a list where a run stands for its members, records that list in order, and
 * returns the records to their pools. ConfigureSimpleQuad has to come before the first Add, since
 * a quad is recognised by being that one shared mesh.
 */
#include "render/MeshDrawBatchingAndInstancing.h"

#include "lang/Cast.h"
#include "platform/Log.h"
#include "platform/app/Screen.h"
#include "platform/render/RenderClock.h"
#include "platform/render/Texture2D.h"
#include "render/Morvane2DOptimisedRenderingOption.h"
#include "render/MorvaneC2DRenderer.h"
#include "render/MorvaneC2DRendererForCommandBuffer.h"
#include "render/TMeshWrapperDictionary.h"
#include "render/Texture2DWrapper.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <string>

namespace render {

using Options = Morvane2DOptimisedRenderingOption;
using Record = MeshDrawBatchingAndInstancing;

namespace {

// Every record ever made; pools hand out raw pointers into it.
std::vector<std::unique_ptr<Record>> s_records;
// Records not in use. The pointers stay valid while s_records grows, because its vector moves the
// owning pointers and not the records.
FifoQueue<Record*> s_poolMeshDraw;
FifoQueue<MeshDrawInstanced*> s_poolMeshDrawInstanced;
std::vector<Record*> s_grouped; // scratch list of the grouping
double s_lastBSPTime = 0.0;    // RenderClock time of the last BSP grouping, for the trace

// Widens character by character, which is enough because digits and the minus sign are ASCII.
std::u16string Number(int64_t n)
{
    std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// A pooled record still carries most values of its last use; Add overwrites them, and
// ReleaseMeshDraw has reset IsAlreadyDrawn.
Record* GetAMeshDraw()
{
    ++Record::meshDrawUsed;
    if (!s_poolMeshDraw.empty())
        return s_poolMeshDraw.pop();
    s_records.push_back(std::make_unique<Record>());
    return s_records.back().get();
}

MeshDrawInstanced* GetAMeshDrawInstanced()
{
    ++Record::meshDrawInstancedUsed;
    if (!s_poolMeshDrawInstanced.empty())
        return s_poolMeshDrawInstanced.pop();
    auto made = std::make_unique<MeshDrawInstanced>();
    MeshDrawInstanced* raw = made.get();
    s_records.push_back(std::move(made));
    return raw;
}

// Drops the references to mesh, texture and material so that an idle record does not keep them
// alive. IsAlreadyDrawn must be false again here, or ProcessBSP would pass over the record at its
// next use and the draw would be lost.
void ReleaseMeshDraw(Record* record)
{
    --Record::meshDrawUsed;
    record->IsAlreadyDrawn = false;
    record->mesh = nullptr;
    record->texture = nullptr;
    record->mat = nullptr;
    s_poolMeshDraw.push(record);
}

// ClearInstanced also gives the members back to their own pool, so a caller releases the run alone
// and not its members.
void ReleaseMeshDrawInstanced(MeshDrawInstanced* record)
{
    --Record::meshDrawInstancedUsed;
    record->ClearInstanced();
    s_poolMeshDrawInstanced.push(record);
}

// The last return can stand for ColTex without a test because CanInstance lets just these three
// materials into a run. A material added there needs its case here.
const lang::Ref<platform::Material>& InstancedVariant(const lang::Ref<platform::Material>& material)
{
    if (material == MorvaneC2DRenderer::Tex)
        return MorvaneC2DRenderer::TexInstanced;
    if (material == MorvaneC2DRenderer::Col)
        return MorvaneC2DRenderer::ColInstanced;
    return MorvaneC2DRenderer::ColTexInstanced;
}

bool CanInstance(const Record& r)
{
    return r.isSimpleQuad && (r.mat == MorvaneC2DRenderer::ColTex || r.mat == MorvaneC2DRenderer::Tex || r.mat == MorvaneC2DRenderer::Col);
}

void ApplyTexture(platform::MaterialPropertyBlock& block, const Record& r)
{
    if (!r.texture)
        return;
    if (dynamic_cast<platform::Texture2D*>(r.texture.get()))
        MorvaneC2DRenderer::SetTextureFilterMode(*r.texture, r.filterMode);
    block.SetTexture(MorvaneC2DRenderer::texPropertyToID, r.texture);
}

// The BSP's nodes: cells of a 32 x 32 grid over the screen; a draw covers the cells its
// bounds touch (clamped to the screen).
constexpr int32_t kGrid = 32;

// Lists the grid cells under a draw's bounds. On a screen 1920 wide a cell is 60 wide, so bounds
// from 100 to 250 cover columns 1 to 4. Bounds off the screen are clamped to the border cells, so
// a draw has at least one cell; two such draws may then seem to overlap, which costs a batch but
// keeps their order.
void CellsOf(const Record& r, std::vector<int16_t>& out)
{
    out.clear();
    // At least 1, so that a screen size of 0 does not lead to a division by zero.
    const float cw = std::max(1.0f, static_cast<float>(platform::Screen::width()) / kGrid);
    const float ch = std::max(1.0f, static_cast<float>(platform::Screen::height()) / kGrid);
    auto clampCell = [](float v) { return std::clamp(static_cast<int32_t>(v), 0, kGrid - 1); };
    const int32_t x0 = clampCell(std::floor(r.bounds.XMin() / cw));
    const int32_t x1 = clampCell(std::floor(r.bounds.XMax() / cw));
    const int32_t y0 = clampCell(std::floor(r.bounds.YMin() / ch));
    const int32_t y1 = clampCell(std::floor(r.bounds.YMax() / ch));
    // The ends are sorted because a mirrored draw can have its bounds reversed. The largest index
    // is 31 * 32 + 31 = 1023, which fits int16_t.
    for (int32_t y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        for (int32_t x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
            out.push_back(static_cast<int16_t>(y * kGrid + x));
}

} // namespace

// Builds the quad that instanced draws share: two triangles over the unit square, six vertices
// without shared corners, texture coordinates equal to the positions. A draw's model matrix scales
// and moves it into place.
void Record::ConfigureSimpleQuad()
{
    simpleQuadMeshForInstancing = TMeshWrapperDictionary::GetAMeshWrapper(2, 0, true);
    TMeshWrapper& quad = *simpleQuadMeshForInstancing;
    const platform::Vector3 positions[6] = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 1, 0 }, { 1, 0, 0 }, { 1, 1, 0 } };
    const platform::Vector2 uvs[6] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 0, 1 }, { 1, 0 }, { 1, 1 } };
    std::copy(std::begin(positions), std::end(positions), quad.vertices.begin());
    std::copy(std::begin(uvs), std::end(uvs), quad.texcoords.begin());
    quad.FeedMesh();
}

void Record::Add(Texture2DWrapper* wrapper, const platform::Matrix4x4& config, const platform::Matrix4x4& model,
    const lang::Ref<TMeshWrapper>& mesh, const lang::Ref<platform::Material>& material, int32_t pass, int32_t filter, float x, float y,
    float width, float height)
{
    Record* r = GetAMeshDraw();
    // Identity of the mesh decides, not its shape: another mesh with the same corners is not a
    // simple quad and is never instanced.
    r->isSimpleQuad = mesh == simpleQuadMeshForInstancing;
    if (r->isSimpleQuad)
        ++numberOfSimpleQuads;
    r->texture = wrapper ? wrapper->EngineTexture() : nullptr;
    r->configMatrix = config;
    r->modelMatrix = model;
    r->mesh = mesh;
    r->mat = material; // the draw's own material, so the batched frame equals the direct one
    r->filterMode = filter;
    r->shaderPass = pass;
    // The quad spans 0 to 1, so the matrix holds its rectangle directly: translation 100, 50 and
    // scale 200, 30 give x 100 to 300 and y 50 to 80. This reading holds for a matrix that just
    // scales and moves. Other meshes have their given rectangle transformed.
    r->bounds = r->isSimpleQuad ? platform::Rect { model.m03, model.m13, model.m00, model.m11 }
                                : MorvaneC2DRenderer::MultRectByMatrix({ x, y, width, height }, model);
    r->batchNumber = totalNumber++;
    std::lock_guard lock(meshDrawsLock);
    meshDraws.push_back(r);
}

// Tells whether two quads can share one instanced draw. Texture, filter, pass and material are set
// once per run from its first member, so they must be equal. Model and config matrices travel per
// instance and may differ, except for the config's m10.
bool Record::IsSameAs(const Record& a, const Record& b)
{
    return a.isSimpleQuad && b.isSimpleQuad && a.filterMode == b.filterMode && a.texture == b.texture && a.shaderPass == b.shaderPass &&
        a.mat == b.mat && a.configMatrix.m10 == b.configMatrix.m10;
}

// Overlap test on both axes. A negative size is turned round first: x 100 with width -20 spans 80
// to 100. The comparisons are strict, so rectangles that merely touch, such as 0 to 10 and 10 to
// 20, count as intersecting.
bool Record::Intersec(const Record& a, const Record& b)
{
    const platform::Rect& p = a.bounds;
    const platform::Rect& q = b.bounds;
    auto lo = [](float v, float size) { return size < 0 ? v + size : v; };
    auto hi = [](float v, float size) { return size < 0 ? v : v + size; };
    return !(hi(p.x, p.width) < lo(q.x, q.width) || hi(q.x, q.width) < lo(p.x, p.width) || hi(p.y, p.height) < lo(q.y, q.height) ||
        hi(q.y, q.height) < lo(p.y, p.height));
}

// Starts a run whose texture, mesh, material and pass come from first. It does not add first as a
// member; the callers do that right after. The bounds start inside out, so the first member's
// rectangle replaces them in the min and max of AddQuadMeshDraw.
void MeshDrawInstanced::Init(Record* first)
{
    if (Initialized)
        platform::Debug::Log(u"MeshDrawInstanced already Initialized!");
    Initialized = true;
    baseMeshDrawForConfig = first;
    bounds = platform::Rect::MinMaxRect(99999.0f, 99999.0f, -99999.0f, -99999.0f);
}

// The three lists run in parallel: entry i of the configs, the model matrices and the members
// belongs to the same quad, and the instanced draw relies on that.
void MeshDrawInstanced::AddQuadMeshDraw(Record* member)
{
    configs.push_back(member->configMatrix);
    modelMatrixs.push_back(member->modelMatrix);
    meshDrawsInstances.push_back(member);
    const float minX = std::min(bounds.XMin(), member->bounds.XMin()), minY = std::min(bounds.YMin(), member->bounds.YMin());
    const float maxX = std::max(bounds.XMax(), member->bounds.XMax()), maxY = std::max(bounds.YMax(), member->bounds.YMax());
    bounds = platform::Rect::MinMaxRect(minX, minY, maxX, maxY);
}

// Tests the members one by one rather than the joint bounds, so a quad lying in a gap can still
// join: with members at 0 to 10 and 50 to 60, one at 20 to 30 meets neither.
bool MeshDrawInstanced::IntersectsAnyMember(const Record& draw) const
{
    for (const Record* member : meshDrawsInstances)
        if (Intersec(*member, draw))
            return true;
    return false;
}

void MeshDrawInstanced::ClearInstanced()
{
    Initialized = false;
    baseMeshDrawForConfig = nullptr;
    // The run took its members' place in the queue, so this is where they get back to the pool.
    for (Record* member : meshDrawsInstances)
        ReleaseMeshDraw(member);
    configs.clear();
    modelMatrixs.clear();
    meshDrawsInstances.clear();
    bounds = platform::Rect::MinMaxRect(99999.0f, 99999.0f, -99999.0f, -99999.0f);
}

// Groups neighbours only. A run ends at the first draw that cannot join it, so the drawing order
// stays as queued: for A, A, B, A the result is a run of two, then B, then a single A.
void Record::SimpleQuadRectCrossScan()
{
    if (DEBUGONLYNUMBEROFBATCHED)
        platform::Debug::Log(u"number of meshDraws before instancing=" + Number(static_cast<int64_t>(meshDraws.size())));
    s_grouped.clear();
    const size_t n = meshDraws.size();
    for (size_t i = 0; i < n;) {
        Record* first = meshDraws[i];
        MeshDrawInstanced* run = nullptr;
        size_t k = i + 1;
        if (CanInstance(*first)) {
            for (; k < n; ++k) {
                Record* next = meshDraws[k];
                if (!IsSameAs(*first, *next))
                    break;
                // Until a second quad matches there is no run, and the first draw alone is
                // checked. The run is made at that second match, so a lone quad stays a plain
                // record.
                if (run ? (doNotBatchIfIntersec && run->IntersectsAnyMember(*next)) : (doNotBatchIfIntersec && Intersec(*first, *next)))
                    break;
                if (run && static_cast<int32_t>(run->meshDrawsInstances.size()) >= kMaxInstances)
                    break;
                if (!run) {
                    run = GetAMeshDrawInstanced();
                    run->Init(first);
                    run->AddQuadMeshDraw(first);
                }
                run->AddQuadMeshDraw(next);
            }
        }
        if (run && DEBUGINSTANCING) {
            // The run takes its first member's place in the queue and the other members leave
            // it, one after the other, from the place behind it.
            const size_t at = s_grouped.size();
            // The queue length at this point: the entries already grouped plus those from i on.
            // With at = 2, n = 10, i = 4 and three members, the lines below report 8 and then 7.
            size_t count = at + (n - i);
            const size_t members = run->meshDrawsInstances.size();
            platform::Debug::Log(u"instancing run at=" + Number(static_cast<int64_t>(at)) + u" members=" + Number(static_cast<int64_t>(members)));
            for (size_t m = 1; m < members; ++m, --count)
                platform::Debug::Log(u"RemoveAt =" + Number(static_cast<int64_t>(at + 1)) + u" meshDraws.Count=" + Number(static_cast<int64_t>(count)));
        }
        s_grouped.push_back(run ? run : first);
        // After a run, k is the first draw it did not take, and scanning goes on there.
        i = run ? k : i + 1;
    }
    meshDraws.swap(s_grouped);
    if (DEBUGONLYNUMBEROFBATCHED)
        platform::Debug::Log(u"number of meshdraws after instancing=" + Number(static_cast<int64_t>(meshDraws.size())));
}

// Groups quads that are not neighbours as well. A later quad may move forward into a batch if it
// matches the batch's first draw and shares no cell with that draw or with anything scanned since.
// Take A1 in cell 5, B in cell 9, A2 in cell 7 and A3 in cell 9: A2 joins A1, while A3 has to stay
// behind B. The result is the batch of A1 and A2, then B, then A3.
void Record::ProcessBSP()
{
    if (meshDraws.empty())
        return;
    const double start = platform::RenderClock::Now();
    const size_t before = meshDraws.size();
    // A cell is used when it holds the current stamp. Raising the stamp for each new first draw
    // empties the grid without writing its 1024 cells; the stamp starts at 0 and is raised before
    // use, so fresh cells count as free.
    std::array<int32_t, kGrid * kGrid> usedStamp {};
    int32_t stamp = 0;
    std::vector<int16_t> cells;
    // Worked out once per draw, because the scan below asks for the same draw's cells again for
    // many first draws.
    std::vector<std::vector<int16_t>> cellsOf(meshDraws.size());
    int64_t nodes = 0;
    for (size_t m = 0; m < meshDraws.size(); ++m) {
        CellsOf(*meshDraws[m], cellsOf[m]);
        nodes += static_cast<int64_t>(cellsOf[m].size());
    }
    const double inserted = platform::RenderClock::Now();
    auto markUsed = [&](size_t m) {
        for (int16_t c : cellsOf[m])
            usedStamp[static_cast<size_t>(c)] = stamp;
    };
    auto anyUsed = [&](size_t m) {
        for (int16_t c : cellsOf[m])
            if (usedStamp[static_cast<size_t>(c)] == stamp)
                return true;
        return false;
    };
    s_grouped.clear();
    for (size_t m = 0; m < meshDraws.size(); ++m) {
        Record* first = meshDraws[m];
        if (first->IsAlreadyDrawn)
            continue;
        ++stamp;
        first->IsAlreadyDrawn = true;
        markUsed(m);
        MeshDrawInstanced* batch = nullptr;
        if (CanInstance(*first)) {
            int32_t members = 1;
            for (size_t n = m + 1; n < meshDraws.size() && members < kMaxInstances; ++n) {
                Record* next = meshDraws[n];
                // A draw taken by an earlier batch is already placed ahead of this one, so it
                // blocks no cells here.
                if (next->IsAlreadyDrawn)
                    continue;
                if (IsSameAs(*first, *next) && !anyUsed(n)) {
                    if (!batch) {
                        batch = GetAMeshDrawInstanced();
                        batch->Init(first);
                        batch->AddQuadMeshDraw(first);
                    }
                    batch->AddQuadMeshDraw(next);
                    next->IsAlreadyDrawn = true;
                    ++members;
                }
                // Marked in any case: a later draw may not jump over this one.
                markUsed(n);
            }
        }
        // Quads that matched but could not join, for overlap or because the batch was full, become
        // first draws in later rounds.
        s_grouped.push_back(batch ? batch : first);
    }
    const double processed = platform::RenderClock::Now();
    meshDraws.swap(s_grouped);
    s_grouped.clear();
    const double cleared = platform::RenderClock::Now();
    // Zero at the first grouping, when there is no earlier time to measure from. The time is
    // stored before the debug check, so the trace has a valid start when it is switched on later.
    const double frameTime = s_lastBSPTime > 0.0 ? cleared - s_lastBSPTime : 0.0;
    s_lastBSPTime = cleared;
    if (!Options::DEBUG_BSP)
        return;
    auto ms = [](double seconds) { return Number(static_cast<int64_t>(std::llround(seconds * 1000.0))); };
    const std::u16string flag = Options::useCPPBSP ? u"True" : u"False";
    const std::u16string count = Number(static_cast<int64_t>(meshDraws.size()));
    // The worker variant's line has no insert and read times.
    if (Options::BSPMultiThreaded)
        platform::Debug::Log(u"useCPPBSP= " + flag + u" Batch after BSP count=" + count + u"nodes=" + Number(nodes) + u" processtTime=" +
            ms(processed - inserted) + u"ms clearTime=" + ms(cleared - processed) + u"ms totaltime=" + ms(cleared - start) +
            u"ms totalframetime=" + ms(frameTime) + u"ms");
    else
        platform::Debug::Log(u"useCPPBSP= " + flag + u"Batch after BSP count=" + count + u" before=" + Number(static_cast<int64_t>(before)) +
            u" insertTime=" + ms(inserted - start) + u"msnodes=" + Number(nodes) + u" getDatasFromCppTime=" + ms(0.0) + u"ms processtTime=" +
            ms(processed - inserted) + u"ms clearTime=" + ms(cleared - processed) + u"ms totaltime=" + ms(cleared - start) +
            u"ms totalframetime=" + ms(frameTime) + u"ms");
}

// Nothing to prepare: ProcessBSP makes its grid anew on each call.
void Record::InitBSP() {}

// Groups, records and then empties the queue. SimpleQuadRectCross wins when both grouping options
// are on; with neither, each record goes out as its own draw in the order it was added.
void Record::SendToCommandBuffer()
{
    platform::CommandBuffer& buffer = lang::deref(MorvaneC2DRendererForCommandBuffer::CommandBuffer);
    if (Options::SimpleQuadRectCross)
        SimpleQuadRectCrossScan();
    else if (Options::useBSPForQuadInstancingBatches)
        ProcessBSP(); // the worker thread variant groups the same way, on this thread
    for (Record* r : meshDraws) {
        if (r->IsInstanced()) {
            auto* instanced = static_cast<MeshDrawInstanced*>(r);
            Record& first = *instanced->baseMeshDrawForConfig;
            // Cleared for each run so that the texture and config array of the run before do not
            // carry over.
            mpDrawMeshInstanced.Clear();
            ApplyTexture(mpDrawMeshInstanced, first);
            mpDrawMeshInstanced.SetMatrixArray(MorvaneC2DRenderer::configArrayPropertyToID, instanced->configs);
            buffer.DrawMeshInstanced(lang::deref(first.mesh).mesh, 0, InstancedVariant(first.mat), first.shaderPass, instanced->modelMatrixs,
                static_cast<int32_t>(instanced->modelMatrixs.size()), &mpDrawMeshInstanced);
        } else {
            ApplyTexture(mpDrawMesh, *r);
            mpDrawMesh.SetMatrix(MorvaneC2DRenderer::configPropertyToID, r->configMatrix);
            buffer.DrawMesh(lang::deref(r->mesh).mesh, r->modelMatrix, r->mat, 0, r->shaderPass, &mpDrawMesh);
        }
    }
    // Released after all draws are recorded, since a run reads its first member's mesh, texture
    // and material while it is drawn.
    for (Record* r : meshDraws) {
        if (r->IsInstanced())
            ReleaseMeshDrawInstanced(static_cast<MeshDrawInstanced*>(r));
        else
            ReleaseMeshDraw(r);
    }
    meshDraws.clear();
    numberOfSimpleQuads = 0;
    totalNumber = 0;
    if (Options::DEBUG_SHOWFRAMETIMEINLOG) {
        const double now = platform::RenderClock::Now();
        // The cast cuts off the fraction: 16.7 ms is logged as 16.
        platform::Debug::Log(u" frame time in ms=" + Number(static_cast<int64_t>((now - timeLastFrame) * 1000.0)));
        timeLastFrame = now;
    }
}

// The queue, the scratch list and the pools hold raw pointers into s_records, so they are emptied
// together with it; a pointer left in a pool would be handed out after its record is gone.
// ConfigureSimpleQuad has to run again before quads are recognised.
void Record::ResetForTests()
{
    meshDraws.clear();
    s_grouped.clear();
    s_lastBSPTime = 0.0;
    s_poolMeshDraw.clear();
    s_poolMeshDrawInstanced.clear();
    s_records.clear();
    simpleQuadMeshForInstancing = nullptr;
    numberOfSimpleQuads = totalNumber = meshDrawUsed = meshDrawInstancedUsed = 0;
    mpDrawMesh.Clear();
    mpDrawMeshInstanced.Clear();
}

} // namespace render
