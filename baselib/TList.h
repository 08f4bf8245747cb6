// A thin growable list whose capacity grows by 32 items at a time. Reads out of range give
// the default value; writes and inserts out of range raise ArgumentOutOfRangeException.
// Not synchronised: one thread at a time.
#pragma once

#include "lang/Exception.h"
#include "lang/Object.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

namespace baselib {

template <class T>
class TList {
public:
    TList() { m_liste.reserve(32); m_capacity = 32; }
    explicit TList(std::vector<T> list) : m_liste(std::move(list)), m_capacity(m_liste.capacity()) {}

    int32_t Count() const { return static_cast<int32_t>(m_liste.size()); }
    int32_t Size() const { return Count(); }
    int32_t Capacity() const { return static_cast<int32_t>(m_capacity); }
    void Add(T p)
    {
        if (m_liste.size() == m_capacity)
            SetCapacityUnchecked(m_capacity + 32);
        m_liste.push_back(std::move(p));
    }
    void PushBack(T p) { Add(std::move(p)); }
    void Insert(int32_t index, T p)
    {
        Check(index >= 0 && index <= Count());
        if (m_liste.size() == m_capacity)
            SetCapacityUnchecked(m_capacity + 32);
        m_liste.insert(m_liste.begin() + index, std::move(p));
    }
    void Replace(int32_t index, T p)
    {
        Check(index >= 0 && index < Count());
        m_liste[static_cast<size_t>(index)] = std::move(p);
    }
    T operator[](int32_t index) const { return (index >= 0 && index < Count()) ? m_liste[static_cast<size_t>(index)] : T{}; }
    void Remove(const T& p) { std::erase_if(m_liste, [&](const T& item) { return Same(item, p); }); }
    void Delete(int32_t index)
    {
        if (index >= 0 && index < Count())
            m_liste.erase(m_liste.begin() + index);
    }
    int32_t IndexOf(const T& p) const
    {
        for (int32_t i = Count() - 1; i >= 0; --i)
            if (Same(m_liste[static_cast<size_t>(i)], p))
                return i;
        return -1;
    }
    void Clear() { m_liste.clear(); }
    void Assign(const std::vector<T>& list)
    {
        if (&list == &m_liste)
            return;
        m_liste.clear();
        if (!list.empty()) {
            SetCapacityUnchecked(list.size());
            m_liste.insert(m_liste.end(), list.begin(), list.end());
        }
    }
    void Assign(const TList& list) { Assign(list.m_liste); }
    void AddList(const std::vector<T>* list)
    {
        if (list != nullptr)
            AddList(*list, 0, static_cast<int32_t>(list->size()));
    }
    void AddList(const TList* list) { AddList(list ? &list->m_liste : nullptr); }
    void AddList(const std::vector<T>& list, int32_t start, int32_t end)
    {
        const std::vector<T> items(list);  // the source may be this list
        for (int32_t i = std::max(start, 0); i < std::min<int32_t>(end, static_cast<int32_t>(items.size())); ++i)
            Add(items[static_cast<size_t>(i)]);
    }
    // The default ordering: values by operator<; objects by their own CompareTo, null first.
    // Objects of a type without CompareTo cannot be ordered: sorting two or more of them
    // raises InvalidOperationException (inner: ArgumentException), as the managed sort does.
    // A failed comparison leaves every item where it was before the sort, then propagates.
    void Sort()
    {
        if constexpr (IsObjectRef<T>::value) {
            SortBy([](const T& a, const T& b) { return CompareObjects(a, b) < 0; });
        } else {
            SortBy([](const T& a, const T& b) { return a < b; });
        }
    }
    // comparison(a, b) < 0 when a sorts first.
    void Sort(const std::function<int(const T&, const T&)>& comparison)
    {
        SortBy([&](const T& a, const T& b) { return comparison(a, b) < 0; });
    }
    void SetCapacity(int32_t newcount)
    {
        Check(newcount >= Count());
        SetCapacityUnchecked(static_cast<size_t>(newcount));
    }
    void Dispose() { m_liste.clear(); m_liste.shrink_to_fit(); m_capacity = 0; }
    const std::vector<T>& Items() const { return m_liste; }

private:
    template <class U>
    struct IsObjectRef : std::false_type {};
    template <class U>
    struct IsObjectRef<lang::Ref<U>> : std::is_base_of<lang::Object, U> {};

    // Sorts a copy: a comparison that throws midway would leave moved-out items behind.
    template <class Less>
    void SortBy(Less less)
    {
        std::vector<T> sorted = m_liste;
        std::stable_sort(sorted.begin(), sorted.end(), less);
        std::move(sorted.begin(), sorted.end(), m_liste.begin());
    }
    static int CompareObjects(const T& a, const T& b)
    {
        if (!a || !b)
            return !a ? (!b ? 0 : -1) : 1;
        if constexpr (requires { a->CompareTo(*b); }) {
            return a->CompareTo(*b);
        } else {
            lang::Throw(lang::MakeRef<lang::InvalidOperationException>(u"Failed to compare two elements in the array.",
                lang::MakeRef<lang::ArgumentException>(u"At least one object must implement IComparable.")));
        }
    }
    static bool Same(const T& a, const T& b)
    {
        if constexpr (std::is_convertible_v<T, lang::Ref<lang::Object>>)
            return lang::ObjectEquals(a, b);
        else
            return a == b;
    }
    static void Check(bool ok)
    {
        if (!ok)
            lang::Throw<lang::ArgumentOutOfRangeException>(u"Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    void SetCapacityUnchecked(size_t capacity)
    {
        std::vector<T> grown;
        grown.reserve(capacity);
        std::move(m_liste.begin(), m_liste.end(), std::back_inserter(grown));
        m_liste = std::move(grown);
        m_capacity = capacity;
    }

    std::vector<T> m_liste;
    size_t m_capacity = 0;
};

} // namespace baselib
