// TBSPTree<T>: a binary space partition of an integer rectangle for filing 2D objects by
// their bounding TRectangle. Each node splits alternately at the middle of its width and
// of its height; an object is filed in the largest nodes that its rectangle covers, and
// FindObject asks a caller's test only for the objects of the nodes on the query's side of
// each split. Nodes are recycled through a first-in first-out pool shared by all trees of
// the same T, and FindObjects raises a search counter shared the same way.
//
// Limits, and what keeps every operation finite: a rectangle that is empty (w or h <= 0)
// or not wholly inside the node the call is made on is filed in that node itself, and an
// object that reaches a column or row that an odd extent leaves to neither child is filed
// in the node that owns that strip. So filing always stops, and every object that a query
// rectangle overlaps lies in a node the query visits. An empty or negative query visits
// every node. Edge sums are made in 64 bits. Cost: a rectangle whose edges fall off the
// split grid is filed down to unit-sized nodes along them (hundreds of entries for a
// 256-unit rectangle); grid-aligned rectangles take a few.
//
// Main thread only: the pool and the counter have no lock. The test may change the tree
// (each tested object is a copy, and visited nodes are held while visited).
#pragma once

#include "baselib/geometry/TRectangle.h"
#include "lang/Ref.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace baselib {

template <class T>
class TBSPTree : public std::enable_shared_from_this<TBSPTree<T>> {
public:
    using Node = lang::Ref<TBSPTree<T>>;
    using testTBSP = std::function<bool(const T&)>;

    TBSPTree() = default;
    TBSPTree(const TBSPTree* parent, int32_t x, int32_t y, int32_t w, int32_t h, bool horiz) { Set(parent, x, y, w, h, horiz); }
    TBSPTree(const TBSPTree&) = delete;
    TBSPTree& operator=(const TBSPTree&) = delete;

    // (Re)initialises this node: its rectangle and split, no objects, no children.
    TBSPTree& Set(const TBSPTree* parent, int32_t x, int32_t y, int32_t w, int32_t h, bool horiz)
    {
        m_parent = parent;
        m_x = x;
        m_y = y;
        m_w = w;
        m_h = h;
        m_horiz = horiz;
        m_mid = horiz ? int64_t(x) + w / 2 : int64_t(y) + h / 2;
        m_objects.reset();
        m_room = 0;
        m_tree1.reset();
        m_tree2.reset();
        return *this;
    }

    // A node from the pool, or a new one when the pool is empty.
    static Node GetOne()
    {
        auto& pool = Pool();
        if (pool.empty())
            return lang::MakeRef<TBSPTree>();
        Node node = pool.front();
        pool.pop_front();
        return node;
    }

    void AddObject(const T& obj, const TRectangle& newrect)
    {
        if (FilesAtCallNode(newrect))
            Append(obj);
        else
            AddInside(obj, Box(newrect));
    }

    // Unfiles obj, filed under oldrect; an object not filed there is left alone.
    void RemoveObject(const T& obj, const TRectangle& oldrect)
    {
        if (FilesAtCallNode(oldrect))
            Unlist(obj);
        else
            RemoveInside(obj, Box(oldrect));
    }

    void MoveObject(const T& obj, const TRectangle& oldrect, const TRectangle& newrect)
    {
        if (FilesAtCallNode(oldrect) || FilesAtCallNode(newrect)) {
            RemoveObject(obj, oldrect);
            AddObject(obj, newrect);
            return;
        }
        MoveInside(obj, Box(oldrect), Box(newrect));
    }

    // The first object for which callback is true, among the nodes checkrect reaches.
    // An empty or negative checkrect prunes nothing: the split tests cannot place it, so
    // every node is visited and the callback decides.
    template <class Callback>
    std::optional<T> FindObject(Callback&& callback, const TRectangle& checkrect)
    {
        return Find(callback, QueryBox(checkrect));
    }

    template <class Callback>
    std::optional<T> FindObjects(Callback&& callback, const TRectangle& checkrect)
    {
        SearchCounter() += 1;
        return Find(callback, QueryBox(checkrect));
    }

    // Puts this node into the pool first, then its children (recursively); drops its
    // objects and forgets its children. The node must not be used again by its owner.
    void Clear()
    {
        if (auto self = this->weak_from_this().lock())
            Pool().push_back(self);
        m_objects.reset();
        m_room = 0;
        Node tree1 = std::move(m_tree1);
        Node tree2 = std::move(m_tree2);
        if (tree1)
            tree1->Clear();
        if (tree2)
            tree2->Clear();
    }
    void Dispose() { Clear(); }

    const TBSPTree* Parent() const { return m_parent; }
    const Node& Tree1() const { return m_tree1; }
    const Node& Tree2() const { return m_tree2; }
    int32_t X() const { return m_x; }
    int32_t Y() const { return m_y; }
    int32_t W() const { return m_w; }
    int32_t H() const { return m_h; }
    bool Horiz() const { return m_horiz; }
    int64_t Mid() const { return m_mid; }
    // The objects filed here, or null while there are none.
    const std::vector<T>* Objects() const { return m_objects.get(); }
    // The room of the object list (0 while there is none).
    int32_t Room() const { return m_room; }

    static uint32_t SearchRound() { return SearchCounter(); }
    static size_t PoolSize() { return Pool().size(); }

private:
    struct Edges {
        int64_t left, top, right, bottom;
    };

    static Edges Box(const TRectangle& r)
    {
        return { r.point.x, r.point.y, int64_t(r.point.x) + r.extent.x, int64_t(r.point.y) + r.extent.y };
    }

    static Edges QueryBox(const TRectangle& r)
    {
        if (r.extent.x <= 0 || r.extent.y <= 0)
            return { INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX };
        return Box(r);
    }

    int64_t Right() const { return int64_t(m_x) + m_w; }
    int64_t Bottom() const { return int64_t(m_y) + m_h; }

    bool Covers(const Edges& r) const { return r.left <= m_x && Right() <= r.right && r.top <= m_y && Bottom() <= r.bottom; }
    bool ReachesLow(const Edges& r) const { return (m_horiz ? r.left : r.top) < m_mid; }
    bool ReachesHigh(const Edges& r) const { return (m_horiz ? r.right : r.bottom) > m_mid; }

    // Where the children end along the split axis; beyond it lies the strip of an odd extent.
    int64_t ChildrenEnd() const { return m_horiz ? int64_t(m_x) + 2 * (m_w / 2) : int64_t(m_y) + 2 * (m_h / 2); }
    bool HasStrip() const { return (m_horiz ? m_w : m_h) % 2 != 0; }
    bool ReachesStrip(const Edges& r) const { return HasStrip() && (m_horiz ? r.right : r.bottom) > ChildrenEnd(); }

    // At the node a public call is made on: empty rectangles and those not wholly inside it.
    bool FilesAtCallNode(const TRectangle& r) const
    {
        const Edges e = Box(r);
        if (r.extent.x <= 0 || r.extent.y <= 0 || m_w <= 0 || m_h <= 0)
            return true;
        return e.left < m_x || e.top < m_y || e.right > Right() || e.bottom > Bottom();
    }

    // Below the call node, for a rectangle that overlaps this node with a positive area.
    bool FilesHere(const Edges& r) const { return Covers(r) || ReachesStrip(r); }

    Node& Child(bool high)
    {
        Node& child = high ? m_tree2 : m_tree1;
        if (!child) {
            child = GetOne();
            if (m_horiz)
                child->Set(this, high ? static_cast<int32_t>(m_mid) : m_x, m_y, m_w / 2, m_h, false);
            else
                child->Set(this, m_x, high ? static_cast<int32_t>(m_mid) : m_y, m_w, m_h / 2, true);
        }
        return child;
    }

    void Append(const T& obj)
    {
        if (!m_objects) {
            m_objects = std::make_unique<std::vector<T>>();
            m_room = 16;
            m_objects->reserve(16);
        } else if (static_cast<int64_t>(m_objects->size()) + 1 >= m_room) {
            m_room += 16;
            m_objects->reserve(static_cast<size_t>(m_room));
        }
        m_objects->push_back(obj);
    }

    // Removes the first equal element; an emptied list is dropped.
    void Unlist(const T& obj)
    {
        if (!m_objects)
            return;
        for (auto it = m_objects->begin(); it != m_objects->end(); ++it) {
            if (*it == obj) {
                m_objects->erase(it);
                break;
            }
        }
        if (m_objects->empty()) {
            m_objects.reset();
            m_room = 0;
        }
    }

    bool IsBare() const { return !m_objects && !m_tree1 && !m_tree2; }

    void AddInside(const T& obj, const Edges& r)
    {
        if (FilesHere(r)) {
            Append(obj);
            return;
        }
        // No callback runs while filing, so the children cannot go away under us.
        if (ReachesLow(r))
            Child(false)->AddInside(obj, r);
        if (ReachesHigh(r))
            Child(true)->AddInside(obj, r);
    }

    void RemoveInside(const T& obj, const Edges& r)
    {
        if (FilesHere(r)) {
            Unlist(obj);
            return;
        }
        for (bool high : { false, true }) {
            Node& slot = high ? m_tree2 : m_tree1;
            if (!slot || !(high ? ReachesHigh(r) : ReachesLow(r)))
                continue;
            Node child = slot;
            child->RemoveInside(obj, r);
            if (child->IsBare() && slot == child) {
                slot.reset();
                child->Dispose();
            }
        }
    }

    void MoveInside(const T& obj, const Edges& oldr, const Edges& newr)
    {
        const bool oldHere = FilesHere(oldr);
        const bool newHere = FilesHere(newr);
        if (oldHere && newHere)
            return;
        if (oldHere) {
            Unlist(obj);
            AddInside(obj, newr);
            return;
        }
        if (newHere) {
            RemoveInside(obj, oldr);
            Append(obj);
            return;
        }
        for (bool high : { false, true }) {
            const bool oldReaches = high ? ReachesHigh(oldr) : ReachesLow(oldr);
            const bool newReaches = high ? ReachesHigh(newr) : ReachesLow(newr);
            TBSPTree* existing = (high ? m_tree2 : m_tree1).get();
            if (oldReaches && newReaches && existing)
                existing->MoveInside(obj, oldr, newr);
            else if (newReaches)
                Child(high)->AddInside(obj, newr);
            else if (oldReaches && existing)
                existing->RemoveInside(obj, oldr);
        }
    }

    template <class Callback>
    std::optional<T> Find(Callback& callback, const Edges& r)
    {
        // Last filed first. The list may change under the callback: re-read it each time.
        for (size_t i = m_objects ? m_objects->size() : 0; i-- > 0;) {
            if (!m_objects)
                break;
            if (i >= m_objects->size()) {
                i = m_objects->size();
                continue;
            }
            const T candidate = (*m_objects)[i];
            if (callback(candidate))
                return candidate;
        }
        if (Node low = m_tree1; low && ReachesLow(r)) {
            if (auto found = low->Find(callback, r))
                return found;
        }
        if (Node high = m_tree2; high && ReachesHigh(r)) {
            if (auto found = high->Find(callback, r))
                return found;
        }
        return std::nullopt;
    }

    static std::deque<Node>& Pool()
    {
        static std::deque<Node> pool;
        return pool;
    }

    static uint32_t& SearchCounter()
    {
        static uint32_t counter = 0;
        return counter;
    }

    const TBSPTree* m_parent = nullptr;
    Node m_tree1;
    Node m_tree2;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_w = 0;
    int32_t m_h = 0;
    bool m_horiz = false;
    int64_t m_mid = 0;
    std::unique_ptr<std::vector<T>> m_objects;
    int32_t m_room = 0;
};

} // namespace baselib
