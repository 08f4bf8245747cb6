// A growable list of values or references, enumerable as objects. A list keeps its element
// type as an array does: a value list the type of T, a reference list the type it was made
// for (the type behind Ref<U> unless another is given, e.g. a list of cameras held as objects).
// Not synchronised: one thread at a time.
#pragma once

#include "lang/Array.h"

#include <vector>

namespace lang {

template <class T>
class List final : public Object, public IEnumerable {
    static constexpr bool IsReference = std::is_convertible_v<T, Ref<Object>>;

public:
    static const TypeInfo& StaticType()
    {
        static const TypeInfo& type = DefineType({ .kind = TypeKind::Class, .ns = "System.Collections.Generic",
                                                   .name = "List`1", .baseType = &Object::StaticType() });
        return type;
    }
    const TypeInfo& GetType() const override { return StaticType(); }

    List() : m_elementType(&DefaultElementType()) {}
    explicit List(std::vector<T> items) : m_items(std::move(items)), m_elementType(&DefaultElementType()) {}
    // A reference list of a declared element type.
    explicit List(const TypeInfo& elementType) requires IsReference : m_elementType(&elementType) {}

    const TypeInfo& ElementType() const { return *m_elementType; }
    const TypeInfo* TryElementType() const override { return m_elementType; }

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
                if constexpr (IsReference)
                    return item;
                else
                    return BoxValue<T>(item);
            });
    }

private:
    static const TypeInfo& DefaultElementType()
    {
        if constexpr (IsReference)
            return T::element_type::StaticType();
        else
            return TypeOf<T>();
    }

    size_t Checked(int32_t index) const
    {
        if (index < 0 || index >= Count())
            Throw<ArgumentOutOfRangeException>(u"Index was out of range. Must be non-negative and less than the size of the collection.");
        return static_cast<size_t>(index);
    }

    std::vector<T> m_items;
    const TypeInfo* m_elementType;
};

} // namespace lang
