// A growable list of values or references, enumerable as objects.
// Not synchronised: one thread at a time.
#pragma once

#include "lang/Array.h"

#include <vector>

namespace lang {

template <class T>
class List final : public Object, public IEnumerable {
public:
    static const TypeInfo& StaticType()
    {
        static const TypeInfo& type = DefineType({ .kind = TypeKind::Class, .ns = "System.Collections.Generic",
                                                   .name = "List`1", .baseType = &Object::StaticType() });
        return type;
    }
    const TypeInfo& GetType() const override { return StaticType(); }

    List() = default;
    explicit List(std::vector<T> items) : m_items(std::move(items)) {}

    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    void Add(T item) { m_items.push_back(std::move(item)); }
    void Clear() { m_items.clear(); }
    // ArgumentOutOfRangeException outside 0..Count-1.
    T& operator[](int32_t index) { return m_items[Checked(index)]; }
    const T& operator[](int32_t index) const { return m_items[Checked(index)]; }
    void RemoveAt(int32_t index) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }
    void Insert(int32_t index, T item)
    {
        if (index < 0 || index > Count())
            Throw<ArgumentOutOfRangeException>();
        m_items.insert(m_items.begin() + index, std::move(item));
    }
    std::vector<T>& Items() { return m_items; }
    const std::vector<T>& Items() const { return m_items; }

    Ref<Enumerator> GetEnumerator() override
    {
        return MakeRef<IndexEnumerator>(
            shared_from_this(),
            [](const Ref<Object>& s) { return static_cast<const List&>(*s).m_items.size(); },
            [](const Ref<Object>& s, size_t i) -> Ref<Object> {
                const T& item = static_cast<const List&>(*s).m_items[i];
                if constexpr (std::is_convertible_v<T, Ref<Object>>)
                    return item;
                else
                    return BoxValue<T>(item);
            });
    }

private:
    size_t Checked(int32_t index) const
    {
        if (index < 0 || index >= Count())
            Throw<ArgumentOutOfRangeException>(u"Index was out of range. Must be non-negative and less than the size of the collection.");
        return static_cast<size_t>(index);
    }

    std::vector<T> m_items;
};

} // namespace lang
