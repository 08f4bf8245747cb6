// A dictionary that keeps its keys in the order they were added: a key whose value changes
// keeps its place, the others keep theirs when one is removed, and a key added again goes
// last. Lookups go through a hash index over a list of the entries, so adding, finding and
// removing cost the same as in a hash map. Main thread only, like its users.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Morvane3D::Tiles {

template <class Key, class Value, class Hash = std::hash<Key>>
class InsertionOrderedMap {
public:
    using value_type = std::pair<const Key, Value>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(const InsertionOrderedMap& other) : m_entries(other.m_entries) { Reindex(); }
    InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
    InsertionOrderedMap& operator=(const InsertionOrderedMap& other)
    {
        if (this != &other) {
            std::list<value_type> entries(other.m_entries); // the keys are const: no element-wise assignment
            m_entries.swap(entries);
            Reindex();
        }
        return *this;
    }
    InsertionOrderedMap& operator=(InsertionOrderedMap&&) noexcept = default;

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear()
    {
        m_index.clear();
        m_entries.clear();
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    iterator find(const Key& key)
    {
        const auto at = m_index.find(key);
        return at == m_index.end() ? m_entries.end() : at->second;
    }
    const_iterator find(const Key& key) const
    {
        const auto at = m_index.find(key);
        return at == m_index.end() ? m_entries.cend() : const_iterator(at->second);
    }
    bool contains(const Key& key) const { return m_index.contains(key); }

    Value& at(const Key& key) { return Found(key)->second; }
    const Value& at(const Key& key) const { return Found(key)->second; }

    // The key's value, a default one added last when the key is new.
    Value& operator[](const Key& key) { return emplace(key, Value {}).first->second; }

    // Adds the pair last unless the key is there already (its value then stays).
    template <class K, class V>
    std::pair<iterator, bool> emplace(K&& key, V&& value)
    {
        if (const auto at = m_index.find(key); at != m_index.end())
            return { at->second, false };
        m_entries.emplace_back(std::forward<K>(key), std::forward<V>(value));
        const auto added = std::prev(m_entries.end());
        try {
            m_index.emplace(added->first, added);
        } catch (...) {
            m_entries.pop_back();
            throw;
        }
        return { added, true };
    }

    size_t erase(const Key& key)
    {
        const auto at = m_index.find(key);
        if (at == m_index.end())
            return 0;
        const auto entry = at->second;
        m_index.erase(at);
        m_entries.erase(entry);
        return 1;
    }

    friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) { return a.m_entries == b.m_entries; }

private:
    iterator Found(const Key& key) const
    {
        const auto at = m_index.find(key);
        if (at == m_index.end())
            throw std::out_of_range("InsertionOrderedMap::at: no such key");
        return at->second;
    }
    void Reindex()
    {
        m_index.clear();
        m_index.reserve(m_entries.size());
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            m_index.emplace(it->first, it);
    }

    std::list<value_type> m_entries;
    std::unordered_map<Key, iterator, Hash> m_index;
};

} // namespace Morvane3D::Tiles
