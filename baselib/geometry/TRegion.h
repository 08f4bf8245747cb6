// TRegion: a set of at most MAX_RECTANGLES float rectangles that never overlap each other
// (touching ones stay separate). Adding a rectangle that overlaps one already there merges
// the two into their union, which can cascade; adding past the limit collapses the region
// to its bounds. Main thread, or one owner at a time.
#pragma once

#include "baselib/geometry/TFloatRectangle.h"

#include <vector>

namespace baselib {

class TRegion {
public:
    static constexpr int MAX_RECTANGLES = 10;

    TRegion() = default;

    // Rectangles with w <= 0 or h <= 0 are ignored.
    void AddRectangle(const TFloatRectangle& addrec);
    // The union of all rectangles in list order; (0, 0, 0, 0) for an empty region.
    TFloatRectangle GetBounds() const;
    bool IsEmpty() const { return m_recs.empty(); }
    void Clear() { m_recs.clear(); m_recs.shrink_to_fit(); }
    void Dispose() { Clear(); }
    const std::vector<TFloatRectangle>& Recs() const { return m_recs; }

private:
    std::vector<TFloatRectangle> m_recs;
};

} // namespace baselib
