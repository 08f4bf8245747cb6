// Generated from tiny.tsv by GenerateBindings.py: edits are lost.
// BindingsPart0: entries 5 to 7. The wrappers of real operations are
// instantiated in the BindingsChunk files, so that they compile in parallel.
#include "bindings/runtime/BindingParts.h"
#include "bindings/runtime/FailurePath.h"
#include "bindings/runtime/FullStructs.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/ProvidedEntries.h"

#include <cstddef>
#include <cstring>
#include <iterator>

namespace bindings {

namespace gen {
// Defined in the BindingsChunk files. Only the getters are visible here, so this file does not
// instantiate these wrappers; a getter without its definition fails at link time.
EntryFunction Entry5(); // SystemStringPropertyGet_Length
EntryFunction Entry6(); // EngineVector3MethodNormalize
} // namespace gen

namespace {

// The native core and the wrappers read the same memory through two separate struct definitions.
// The size check catches an added field, the offset checks a moved or reordered one; without them
// a mismatch would silently swap or shift values.
static_assert(sizeof(MorvaneVector3) == sizeof(::platform::Vector3));
static_assert(offsetof(MorvaneVector3, x) == offsetof(::platform::Vector3, x));
static_assert(offsetof(MorvaneVector3, y) == offsetof(::platform::Vector3, y));
static_assert(offsetof(MorvaneVector3, z) == offsetof(::platform::Vector3, z));
static_assert(sizeof(MorvaneQuaternion) == sizeof(::platform::Quaternion));
static_assert(offsetof(MorvaneQuaternion, x) == offsetof(::platform::Quaternion, x));
static_assert(offsetof(MorvaneQuaternion, y) == offsetof(::platform::Quaternion, y));
static_assert(offsetof(MorvaneQuaternion, z) == offsetof(::platform::Quaternion, z));
static_assert(offsetof(MorvaneQuaternion, w) == offsetof(::platform::Quaternion, w));
static_assert(sizeof(MorvaneVector4) == sizeof(::platform::Vector4));
static_assert(offsetof(MorvaneVector4, x) == offsetof(::platform::Vector4, x));
static_assert(offsetof(MorvaneVector4, y) == offsetof(::platform::Vector4, y));
static_assert(offsetof(MorvaneVector4, z) == offsetof(::platform::Vector4, z));
static_assert(offsetof(MorvaneVector4, w) == offsetof(::platform::Vector4, w));
static_assert(sizeof(MorvaneColor) == sizeof(::platform::Color));
static_assert(offsetof(MorvaneColor, r) == offsetof(::platform::Color, r));
static_assert(offsetof(MorvaneColor, g) == offsetof(::platform::Color, g));
static_assert(offsetof(MorvaneColor, b) == offsetof(::platform::Color, b));
static_assert(offsetof(MorvaneColor, a) == offsetof(::platform::Color, a));
static_assert(sizeof(MorvaneFrustumPlanes) == sizeof(::platform::FrustumPlanes));
static_assert(offsetof(MorvaneFrustumPlanes, left) == offsetof(::platform::FrustumPlanes, left));
static_assert(offsetof(MorvaneFrustumPlanes, right) == offsetof(::platform::FrustumPlanes, right));
static_assert(offsetof(MorvaneFrustumPlanes, bottom) == offsetof(::platform::FrustumPlanes, bottom));
static_assert(offsetof(MorvaneFrustumPlanes, top) == offsetof(::platform::FrustumPlanes, top));
static_assert(offsetof(MorvaneFrustumPlanes, zNear) == offsetof(::platform::FrustumPlanes, zNear));
static_assert(offsetof(MorvaneFrustumPlanes, zFar) == offsetof(::platform::FrustumPlanes, zFar));
static_assert(sizeof(MorvaneLightBakingOutput) == sizeof(::platform::LightBakingOutput));
static_assert(offsetof(MorvaneLightBakingOutput, probeOcclusionLightIndex) == offsetof(::platform::LightBakingOutput, probeOcclusionLightIndex));
static_assert(offsetof(MorvaneLightBakingOutput, occlusionMaskChannel) == offsetof(::platform::LightBakingOutput, occlusionMaskChannel));
static_assert(offsetof(MorvaneLightBakingOutput, lightmapBakeType) == offsetof(::platform::LightBakingOutput, lightmapBakeType));
static_assert(offsetof(MorvaneLightBakingOutput, mixedLightingMode) == offsetof(::platform::LightBakingOutput, mixedLightingMode));
static_assert(offsetof(MorvaneLightBakingOutput, isBaked) == offsetof(::platform::LightBakingOutput, isBaked));
static_assert(sizeof(MorvaneArticulationDrive) == sizeof(::platform::ArticulationDrive));
static_assert(offsetof(MorvaneArticulationDrive, lowerLimit) == offsetof(::platform::ArticulationDrive, lowerLimit));
static_assert(offsetof(MorvaneArticulationDrive, upperLimit) == offsetof(::platform::ArticulationDrive, upperLimit));
static_assert(offsetof(MorvaneArticulationDrive, stiffness) == offsetof(::platform::ArticulationDrive, stiffness));
static_assert(offsetof(MorvaneArticulationDrive, damping) == offsetof(::platform::ArticulationDrive, damping));
static_assert(offsetof(MorvaneArticulationDrive, forceLimit) == offsetof(::platform::ArticulationDrive, forceLimit));
static_assert(offsetof(MorvaneArticulationDrive, target) == offsetof(::platform::ArticulationDrive, target));
static_assert(offsetof(MorvaneArticulationDrive, targetVelocity) == offsetof(::platform::ArticulationDrive, targetVelocity));
static_assert(offsetof(MorvaneArticulationDrive, driveType) == offsetof(::platform::ArticulationDrive, driveType));
static_assert(sizeof(MorvaneRangeInt) == sizeof(::platform::RangeInt));
static_assert(offsetof(MorvaneRangeInt, start) == offsetof(::platform::RangeInt, start));
static_assert(offsetof(MorvaneRangeInt, length) == offsetof(::platform::RangeInt, length));

// Has the slot's own parameters and return type, so that a caller expecting a float reads its
// result from the right place. The 7 is the entry's index in the whole table, not in this part.
float NotProvided7(int32_t, int32_t*) noexcept { return NotProvided<float>(7); }
EntryFunction Entry7() { return reinterpret_cast<EntryFunction>(&NotProvided7); }

using Getter = EntryFunction (*)();
// Holds getters instead of addresses, since a reinterpret_cast is not allowed in a constant
// expression. The order is the table's: element i belongs to entry 5 + i.
constexpr Getter kEntries[] = {
    &gen::Entry5,
    &gen::Entry6,
    &Entry7,
};
// The same 3 is written out in EntryCount and in the loop of InitCalls, so a getter added or
// dropped alone must stop the build.
static_assert(std::size(kEntries) == 3);

} // namespace

int32_t BindingsPart0::FirstEntry() { return 5; }
int32_t BindingsPart0::EntryCount() { return 3; }
// The index counts from 0 within the part and must be below EntryCount(): 2 gives entry 7. The
// result is this part's own wrapper or stub; ProvidedEntry is not asked, so it can differ from
// what InitCalls writes.
void* BindingsPart0::EntryAddress(int32_t indexInPart) { return reinterpret_cast<void*>(kEntries[indexInPart]()); }

// Writes a 4-byte capacity and then three 8-byte addresses at curMemory, and returns the position
// behind them: from 0 it returns 4 + 3 * 8 = 28. The caller must have that much room.
int32_t BindingsPart0::InitCalls(uint8_t* memory, int32_t curMemory)
{
    const int32_t capacity = 10000;
    // Copied bytewise because the position need not be aligned: from 0, the first address lands at
    // offset 4.
    std::memcpy(memory + curMemory, &capacity, 4);
    curMemory += 4;
    for (int32_t i = 0; i < 3; ++i) {
        // A module above the runtime may provide the slot's operation.
        EntryFunction address = ProvidedEntry(5 + i);
        // The part's own entry is only the fallback. For entry 7 this means that the NotProvided
        // stub is written only when no module has supplied an operation by the time of this call.
        if (!address)
            address = kEntries[i]();
        // Copies the pointer itself, which takes 8 bytes on a 64-bit platform.
        std::memcpy(memory + curMemory, &address, 8);
        curMemory += 8;
    }
    return curMemory;
}

} // namespace bindings
