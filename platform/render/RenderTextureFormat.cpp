/*
 * Keeps two constant tables of the formats, one with names and one with bare values. FormatName
 * searches the first and AllRenderTextureFormats hands out the second, so a new format must go
 * into both.
 */
#include "platform/render/RenderTextureFormat.h"

#include <iterator>

namespace platform {

namespace {

struct FormatEntry {
    RenderTextureFormat format;
    const char* name;
};

constexpr FormatEntry kFormats[] = {
    { RenderTextureFormat::ARGB32, "ARGB32" },
    { RenderTextureFormat::Depth, "Depth" },
    { RenderTextureFormat::ARGBHalf, "ARGBHalf" },
    { RenderTextureFormat::Shadowmap, "Shadowmap" },
    { RenderTextureFormat::RGB565, "RGB565" },
    { RenderTextureFormat::ARGB4444, "ARGB4444" },
    { RenderTextureFormat::ARGB1555, "ARGB1555" },
    { RenderTextureFormat::Default, "Default" },
    { RenderTextureFormat::ARGB2101010, "ARGB2101010" },
    { RenderTextureFormat::DefaultHDR, "DefaultHDR" },
    { RenderTextureFormat::ARGBFloat, "ARGBFloat" },
    { RenderTextureFormat::RGFloat, "RGFloat" },
    { RenderTextureFormat::RGHalf, "RGHalf" },
    { RenderTextureFormat::RFloat, "RFloat" },
    { RenderTextureFormat::RHalf, "RHalf" },
    { RenderTextureFormat::R8, "R8" },
};

// A span needs the bare values side by side, which the table with names cannot offer. Keep number
// order here.
constexpr RenderTextureFormat kAll[] = {
    RenderTextureFormat::ARGB32, RenderTextureFormat::Depth, RenderTextureFormat::ARGBHalf, RenderTextureFormat::Shadowmap,
    RenderTextureFormat::RGB565, RenderTextureFormat::ARGB4444, RenderTextureFormat::ARGB1555, RenderTextureFormat::Default,
    RenderTextureFormat::ARGB2101010, RenderTextureFormat::DefaultHDR, RenderTextureFormat::ARGBFloat, RenderTextureFormat::RGFloat,
    RenderTextureFormat::RGHalf, RenderTextureFormat::RFloat, RenderTextureFormat::RHalf, RenderTextureFormat::R8,
};

// Catches a format added to one table only; it compares lengths, not contents.
static_assert(std::size(kAll) == std::size(kFormats));

} // namespace

const char* FormatName(RenderTextureFormat format)
{
    // Searches instead of indexing because the numbers have a gap: ARGBFloat is 11 but sits at
    // index 10.
    for (const FormatEntry& entry : kFormats)
        if (entry.format == format)
            return entry.name;
    // Reached by numbers without an entry, such as 10.
    return "Unknown";
}

std::span<const RenderTextureFormat> AllRenderTextureFormats() { return kAll; }

} // namespace platform
