#include "baselib/geometry/TRegion.h"

namespace baselib {

void TRegion::AddRectangle(const TFloatRectangle& addrec)
{
    if (addrec.extent.x <= 0 || addrec.extent.y <= 0)
        return;
    if (m_recs.size() > static_cast<size_t>(MAX_RECTANGLES - 1)) {
        TFloatRectangle bounds = GetBounds();
        bounds.UnionRects(addrec);
        m_recs.assign(1, bounds);
        return;
    }
    for (size_t i = 0; i < m_recs.size(); ++i) {
        const TFloatRectangle r = m_recs[i];
        if (!r.Overlaps(addrec))
            continue;
        if (r == addrec)
            return;
        m_recs.erase(m_recs.begin() + static_cast<std::ptrdiff_t>(i));
        std::vector<TFloatRectangle> rest;
        rest.swap(m_recs);
        TFloatRectangle merged = r;
        merged.UnionRects(addrec);
        m_recs.push_back(merged);
        // The set-aside rectangles go back in order, so merges can cascade. The region
        // shrank by one, so this recursion is at most MAX_RECTANGLES deep.
        for (const TFloatRectangle& other : rest)
            AddRectangle(other);
        return;
    }
    m_recs.push_back(addrec);
}

TFloatRectangle TRegion::GetBounds() const
{
    if (m_recs.empty())
        return {};
    TFloatRectangle bounds = m_recs.front();
    for (size_t i = 1; i < m_recs.size(); ++i)
        bounds.UnionRects(m_recs[i]);
    return bounds;
}

} // namespace baselib
