#include "platform/editor/Gizmos.h"

namespace platform {

void Gizmos::DrawLine(Vector3 from, Vector3 to) { s_lines.push_back({ matrix.MultiplyPoint(from), matrix.MultiplyPoint(to), color }); }

void Gizmos::DrawWireCube(Vector3 center, Vector3 size)
{
    const Vector3 h = size * 0.5f;
    auto corner = [&](int i) { return center + Vector3 { (i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z }; };
    // Corners by bits (x, y, z); an edge joins two corners that differ in one bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit))
                DrawLine(corner(i), corner(i | bit));
}

void Gizmos::Clear()
{
    s_lines.clear();
    matrix = Matrix4x4::Identity();
    color = Color { 1, 1, 1, 1 };
}

} // namespace platform
