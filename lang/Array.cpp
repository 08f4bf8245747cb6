#include "lang/Array.h"

#include <limits>

namespace lang {

const TypeInfo& Array::StaticType()
{
    static const TypeInfo& type = DefineType({ .kind = TypeKind::Class, .ns = "System", .name = "Array",
                                               .baseType = &Object::StaticType() });
    return type;
}

Array::Array(const TypeInfo& elementType, std::vector<int32_t> lengths)
    : m_arrayType((StaticType(), &TypeRegistry::Instance().ArrayTypeOf(elementType, static_cast<int32_t>(lengths.size()))))
    , m_lengths(std::move(lengths))
{
    if (m_lengths.empty())
        Throw<ArgumentException>(u"An array needs at least one dimension.");
    int64_t count = 1;
    for (int32_t length : m_lengths) {
        if (length < 0)
            Throw<OverflowException>();
        count *= length;
        if (count > std::numeric_limits<int32_t>::max())
            Throw<OutOfMemoryException>(u"Array dimensions exceeded supported range.");
    }
    m_count = static_cast<int32_t>(count);
}

int32_t Array::GetLength(int32_t dimension) const
{
    if (dimension < 0 || dimension >= Rank())
        Throw<IndexOutOfRangeException>();
    return m_lengths[static_cast<size_t>(dimension)];
}

size_t Array::FlatIndex(std::span<const int32_t> indices) const
{
    if (indices.size() != m_lengths.size())
        Throw<IndexOutOfRangeException>();
    size_t flat = 0;
    for (size_t d = 0; d < indices.size(); ++d) {
        if (indices[d] < 0 || indices[d] >= m_lengths[d])
            Throw<IndexOutOfRangeException>();
        flat = flat * static_cast<size_t>(m_lengths[d]) + static_cast<size_t>(indices[d]);
    }
    return flat;
}

size_t Array::CheckedIndex(int64_t flat) const
{
    if (flat < 0 || flat >= m_count)
        Throw<IndexOutOfRangeException>();
    return static_cast<size_t>(flat);
}

Ref<Enumerator> Array::GetEnumerator()
{
    return MakeRef<IndexEnumerator>(
        shared_from_this(),
        [](const Ref<Object>& s) { return static_cast<size_t>(static_cast<const Array&>(*s).Length()); },
        [](const Ref<Object>& s, size_t i) { return static_cast<const Array&>(*s).GetBoxed(i); });
}

RefArray::RefArray(const TypeInfo& elementType, std::vector<int32_t> lengths)
    : Array(elementType, std::move(lengths))
    , m_items(static_cast<size_t>(Length()))
{
}

void RefArray::Set(int64_t flat, Ref<Object> value)
{
    size_t index = CheckedIndex(flat);
    // Every object goes into an array of objects.
    if (value && &ElementType() != &Object::StaticType() && !value->GetType().IsAssignableTo(ElementType()))
        Throw<ArrayTypeMismatchException>();
    m_items[index] = std::move(value);
}

std::span<Ref<Object>> RefArray::ItemsOfObjects()
{
    if (&ElementType() != &Object::StaticType())
        Throw<ArrayTypeMismatchException>();
    return m_items;
}

} // namespace lang
