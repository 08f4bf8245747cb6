/*
 * Hands out mesh wrappers and takes them back, so that a request builds a new one just when the
 * matching queue is empty. GetAMeshWrapper rounds the request to a bucket and pops from that
 * queue; Enqueue files a wrapper under its own colour flag, topology and size. The pooled flag on
 * the wrapper follows these moves, and Init must have made the topology entries before a lookup.
 */
#include "render/TMeshWrapperDictionary.h"

#include "lang/Exception.h"
#include "platform/Log.h"

#include <cstdio>

namespace render {
namespace {

// Gives 1 for n of 1 or less; the 1 << 30 limit keeps the shift from overflowing int32_t.
int32_t NextPowerOfTwo(int32_t n)
{
    int32_t p = 1;
    while (p < n && p < (1 << 30))
        p <<= 1;
    return p;
}

std::u16string Number(int64_t n)
{
    std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

std::u16string FloatText(float f)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(f));
    std::string s(buffer);
    return std::u16string(s.begin(), s.end());
}

} // namespace

// GetAMeshWrapper looks a topology up with find, which adds nothing, so the empty entries made
// here are what lets 0 and 2 be found.
void TMeshWrapperDictionary::Init()
{
    if (initialized)
        return;
    for (bool colors : { false, true }) {
        mwDic[colors][0];
        mwDic[colors][2];
    }
    initialized = true;
}

// Rounds up to a power of two or to three quarters of it: 5 gives p = 8 and q = 6, so 6; a count
// of exactly 6 is not below q and gets 8.
int32_t TMeshWrapperDictionary::nextPowOfTwoOrHalf(int32_t count)
{
    const int32_t p = NextPowerOfTwo(count);
    const int32_t q = p - p / 4;
    return count < q ? q : p;
}

int32_t TMeshWrapperDictionary::GetFinalSize(int32_t count, int32_t /*topology*/)
{
    if (count > 8192) {
        platform::Debug::Log(u"GetFinalSize > 8192, problem");
        return max;
    }
    return nextPowOfTwoOrHalf(count);
}

lang::Ref<TMeshWrapper> TMeshWrapperDictionary::GetAMeshWrapper(int32_t count, int32_t topology, bool colors)
{
    Init();
    const int32_t bucket = GetFinalSize(count, topology);
    auto& byTopology = mwDic[colors];
    auto inner = byTopology.find(topology);
    if (inner == byTopology.end())
        lang::Throw<lang::KeyNotFoundException>(u"The given key '" + Number(topology) + u"' was not present in the dictionary.");
    Queue& queue = inner->second[bucket];
    if (!queue.empty()) {
        auto wrapper = queue.pop();
        // Cleared on the way out, or Enqueue would ignore the wrapper when it comes back.
        wrapper->pooled = false;
        return wrapper;
    }
    ++numbeOfMeshWrappersCreated;
    if (debugMeshWrappers && numbeOfMeshWrappersCreated % 100 == 0)
        platform::Debug::Log(u"numbeOfMeshWrappersCreated=" + Number(numbeOfMeshWrappersCreated));
    return lang::MakeRef<TMeshWrapper>(bucket, topology, colors);
}

void TMeshWrapperDictionary::Enqueue(const lang::Ref<TMeshWrapper>& wrapper)
{
    if (!wrapper || wrapper->pooled)
        return;
    Init();
    wrapper->pooled = true;
    mwDic[wrapper->hasColors][wrapper->meshTopology][wrapper->size].push(wrapper);
}

void TMeshWrapperDictionary::MakeBufferForSize(int32_t count)
{
    if (count > max)
        return;
    Init();
    // Four wrappers per call, one for each pairing of topology and colour flag. They bypass
    // Enqueue, so pooled is set by hand, and numbeOfMeshWrappersCreated does not count them.
    for (int32_t topology : { 2, 0 })
        for (bool colors : { true, false }) {
            auto wrapper = lang::MakeRef<TMeshWrapper>(count, topology, colors);
            wrapper->pooled = true;
            mwDic[colors][topology][count].push(wrapper);
        }
}

int32_t TMeshWrapperDictionary::IdleCount()
{
    int32_t n = 0;
    for (auto& [colors, byTopology] : mwDic)
        for (auto& [topology, bySize] : byTopology)
            for (auto& [size, queue] : bySize)
                n += static_cast<int32_t>(queue.size());
    return n;
}

void TMeshWrapperDictionary::DebugMeshWrappers()
{
    platform::Debug::Log(u"DebugMeshWrappers\n nb of meshwrappers=" + Number(IdleCount()) + u"\n");
}

void TMeshWrapperDictionary::DebugTMeshWrapper(const TMeshWrapper& wrapper, const std::u16string& when)
{
    std::u16string text = u" AT " + when + u" = vertices=";
    for (const auto& v : wrapper.vertices) {
        text.append(u"(").append(FloatText(v.x)).append(u", ").append(FloatText(v.y)).append(u", ");
        text.append(FloatText(v.z)).append(u")-");
    }
    text += u"\ntexcoords=";
    for (const auto& t : wrapper.texcoords)
        text.append(u"(").append(FloatText(t.x)).append(u", ").append(FloatText(t.y)).append(u")-");
    platform::Debug::Log(text + u"\n");
}

// initialized must be reset together with the map, or Init would return early and the next lookup
// would throw.
void TMeshWrapperDictionary::ResetForTests()
{
    mwDic.clear();
    initialized = false;
    debugMeshWrappers = false;
    numbeOfMeshWrappersCreated = 0;
}

} // namespace render
