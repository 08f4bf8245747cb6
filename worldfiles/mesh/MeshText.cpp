/*
 * Writes floats as round-trip text, into a new string or onto the end of the caller's, which the
 * vector form does for each part.
 */
#include "worldfiles/mesh/MeshText.h"

#include "baselib/NumberText.h"

namespace worldfiles {

std::u16string MeshFloatText(float value) { return baselib::RoundTripText(value); }

void AppendMeshFloatText(float value, std::u16string& out)
{
    // A stack buffer spares a temporary string per number.
    char16_t buf[32];
    out.append(buf, baselib::WriteRoundTrip(value, buf));
}

std::u16string MeshVectorText(platform::Vector3 v)
{
    std::u16string out = u"(";
    AppendMeshFloatText(v.x, out);
    out += u", ";
    AppendMeshFloatText(v.y, out);
    out += u", ";
    AppendMeshFloatText(v.z, out);
    out += u")";
    return out;
}

} // namespace worldfiles
