// Arrays of any rank with a known element type. ValueArray<T> holds values (primitives,
// enumerations, value types) inline; RefArray holds references and refuses, on write, an
// element whose type does not fit (ArrayTypeMismatchException). Every index is checked.
#pragma once

#include "lang/Box.h"
#include "lang/Enumerable.h"

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace lang {

class Array : public Object, public IEnumerable {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& GetType() const override { return *m_arrayType; }

    const TypeInfo& ElementType() const { return *m_arrayType->ElementType(); }
    int32_t Rank() const { return static_cast<int32_t>(m_lengths.size()); }
    // Length of one dimension; IndexOutOfRangeException for a dimension the array lacks.
    int32_t GetLength(int32_t dimension) const;
    // The number of elements: the product of the lengths.
    int32_t Length() const { return m_count; }

    // Row-major position of an element; IndexOutOfRangeException when any index is out of bounds
    // or the number of indices is not the rank.
    size_t FlatIndex(std::span<const int32_t> indices) const;
    size_t FlatIndex(std::initializer_list<int32_t> indices) const { return FlatIndex(std::span(indices.begin(), indices.size())); }
    size_t CheckedIndex(int64_t flat) const;

    // Element as an object (values boxed) and element write from an object (values unboxed).
    virtual Ref<Object> GetBoxed(size_t flat) const = 0;
    virtual void SetBoxed(size_t flat, const Ref<Object>& value) = 0;

    Ref<Enumerator> GetEnumerator() override;
    const TypeInfo* TryElementType() const override { return &ElementType(); }

protected:
    Array(const TypeInfo& elementType, std::vector<int32_t> lengths);

private:
    const TypeInfo* m_arrayType;
    std::vector<int32_t> m_lengths;
    int32_t m_count = 0;
};

template <class T>
class ValueArray final : public Array {
public:
    explicit ValueArray(std::vector<int32_t> lengths)
        : Array(TypeOf<T>(), lengths), m_items(std::make_unique<T[]>(static_cast<size_t>(Length()))) {}

    static Ref<ValueArray<T>> Make(int32_t length) { return MakeRef<ValueArray<T>>(std::vector<int32_t>{ length }); }
    static Ref<ValueArray<T>> From(std::span<const T> values)
    {
        auto a = Make(static_cast<int32_t>(values.size()));
        std::copy(values.begin(), values.end(), a->m_items.get());
        return a;
    }

    T& At(int64_t flat) { return m_items[CheckedIndex(flat)]; }
    const T& At(int64_t flat) const { return m_items[CheckedIndex(flat)]; }
    std::span<T> Items() { return { m_items.get(), static_cast<size_t>(Length()) }; }
    std::span<const T> Items() const { return { m_items.get(), static_cast<size_t>(Length()) }; }

    Ref<Object> GetBoxed(size_t flat) const override { return BoxValue<T>(At(static_cast<int64_t>(flat))); }
    void SetBoxed(size_t flat, const Ref<Object>& value) override { At(static_cast<int64_t>(flat)) = Unbox<T>(value); }

private:
    // A plain array rather than a vector, so that booleans are addressable elements too.
    std::unique_ptr<T[]> m_items;
};

class RefArray final : public Array {
public:
    RefArray(const TypeInfo& elementType, std::vector<int32_t> lengths);
    static Ref<RefArray> Make(const TypeInfo& elementType, int32_t length)
    {
        return MakeRef<RefArray>(elementType, std::vector<int32_t>{ length });
    }

    const Ref<Object>& At(int64_t flat) const { return m_items[CheckedIndex(flat)]; }
    // ArrayTypeMismatchException when the object's type does not fit the element type.
    void Set(int64_t flat, Ref<Object> value);
    std::span<const Ref<Object>> Items() const { return m_items; }
    // The items to write in place, without Set's type test: only for an array whose element
    // type is Object, which every object fits.
    // ArrayTypeMismatchException for any other array.
    std::span<Ref<Object>> ItemsOfObjects();

    Ref<Object> GetBoxed(size_t flat) const override { return At(static_cast<int64_t>(flat)); }
    void SetBoxed(size_t flat, const Ref<Object>& value) override { Set(static_cast<int64_t>(flat), value); }

private:
    std::vector<Ref<Object>> m_items;
};

} // namespace lang
