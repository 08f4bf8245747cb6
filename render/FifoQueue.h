// A first-in first-out queue over one growable ring of slots: taking and putting back never
// allocate once the ring has held its largest count (the pools rely on that). Main thread.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace render {

template <class T>
class FifoQueue {
public:
    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    void push(T value)
    {
        if (m_count == m_slots.size())
            Grow();
        m_slots[(m_head + m_count) % m_slots.size()] = std::move(value);
        ++m_count;
    }
    // The oldest element; the queue must not be empty.
    T pop()
    {
        T value = std::move(m_slots[m_head]);
        m_slots[m_head] = T {};
        m_head = (m_head + 1) % m_slots.size();
        --m_count;
        return value;
    }
    template <class F>
    void ForEach(F&& visit) const
    {
        for (size_t i = 0; i < m_count; ++i)
            visit(m_slots[(m_head + i) % m_slots.size()]);
    }
    void clear()
    {
        while (!empty())
            pop();
    }

private:
    void Grow()
    {
        std::vector<T> bigger(m_slots.empty() ? 8 : m_slots.size() * 2);
        for (size_t i = 0; i < m_count; ++i)
            bigger[i] = std::move(m_slots[(m_head + i) % m_slots.size()]);
        m_slots = std::move(bigger);
        m_head = 0;
    }

    std::vector<T> m_slots;
    size_t m_head = 0;
    size_t m_count = 0;
};

} // namespace render
