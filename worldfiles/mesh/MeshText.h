// The number and vector texts of the mesh tools (cell names, vertex-snap log lines, OBJ
// lines): a float as the shortest text that reads back as the same value ("en-US": '.' as
// decimal point), a vector as "(x, y, z)" of those. Pure; any thread.
#pragma once

#include "platform/math/Vector3.h"

#include <string>

namespace worldfiles {

std::u16string MeshFloatText(float value);
void AppendMeshFloatText(float value, std::u16string& out);
std::u16string MeshVectorText(platform::Vector3 v);

} // namespace worldfiles
