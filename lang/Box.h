// A boxed value: a primitive, an enumeration or a value type held as an object.
// Boxes compare and hash by type and value.
#pragma once

#include "lang/Cast.h"
#include "lang/Primitives.h"
#include "lang/TextCodec.h"

#include <cstring>
#include <functional>

namespace lang {

class BoxBase : public Object {
public:
    const TypeInfo& GetType() const override { return ValueType(); }
    virtual const TypeInfo& ValueType() const = 0;
    // The value's bytes as it lies in memory (what copying it to unmanaged memory copies).
    virtual const void* ValueAddress() const = 0;
    virtual size_t ValueSize() const = 0;
};

template <class T>
class Box final : public BoxBase {
public:
    explicit Box(T value) : m_value(value) {}

    const T& Value() const { return m_value; }
    const void* ValueAddress() const override { return &m_value; }
    size_t ValueSize() const override { return sizeof(T); }
    const TypeInfo& ValueType() const override
    {
        // Found once: the lookup of a primitive's descriptor takes a lock.
        static const TypeInfo& type = TypeOf<T>();
        return type;
    }

    bool Equals(const Object& other) const override
    {
        auto* b = dynamic_cast<const Box<T>*>(&other);
        if (!b)
            return false;
        if constexpr (std::is_floating_point_v<T>)
            return m_value == b->m_value || (m_value != m_value && b->m_value != b->m_value);
        else if constexpr (std::equality_comparable<T>)
            return m_value == b->m_value;
        else
            return std::memcmp(&m_value, &b->m_value, sizeof(T)) == 0;
    }

    int32_t GetHashCode() const override
    {
        if constexpr (std::is_enum_v<T>)
            return static_cast<int32_t>(static_cast<std::underlying_type_t<T>>(m_value));
        else if constexpr (requires { std::hash<T>()(m_value); })
            return static_cast<int32_t>(std::hash<T>()(m_value));
        else if constexpr (requires { m_value.GetHashCode(); })
            return m_value.GetHashCode();
        else
            return 0;
    }

    std::u16string ToString() const override
    {
        if constexpr (std::is_same_v<T, bool>)
            return m_value ? u"True" : u"False";
        else if constexpr (std::is_same_v<T, char16_t>)
            return std::u16string(1, m_value);
        else if constexpr (std::is_integral_v<T>)
            return text::WidenAscii(std::to_string(m_value));
        else if constexpr (std::is_enum_v<T>) {
            auto v = static_cast<int64_t>(m_value);
            auto name = TypeOf<T>().TryEnumMemberName(v);
            return name.empty() ? text::WidenAscii(std::to_string(v)) : text::WidenAscii(name);
        } else
            return Object::ToString();
    }

private:
    T m_value;
};

template <class T>
Ref<Object> BoxValue(T value)
{
    return MakeRef<Box<T>>(value);
}

// The value in a box: null raises NullReferenceException, another type InvalidCastException.
template <class T>
T Unbox(const Ref<Object>& boxed)
{
    if (!boxed)
        Throw<NullReferenceException>();
    return cast<Box<T>>(boxed)->Value();
}

} // namespace lang
