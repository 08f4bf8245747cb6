// The world code's pair of two values (first, second), used as a pair of object references
// and as the chunk grid's pair of window corners. Equality is by the values' own equality
// (null-aware for references, exact components for vectors); the hash is
// 23 * hash(first) + hash(second) + 8993 in 32-bit wrap-around. One thread at a time.
#pragma once

#include "lang/Object.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string>

namespace worldfiles {

namespace tuple_detail {
std::u16string Text(const lang::Ref<lang::Object>& v);
std::u16string Text(const platform::Vector3& v);
inline int32_t Hash(const lang::Ref<lang::Object>& v) { return v ? v->GetHashCode() : 0; }
inline int32_t Hash(const platform::Vector3& v) { return v.GetHashCode(); }
inline bool Same(const lang::Ref<lang::Object>& a, const lang::Ref<lang::Object>& b) { return lang::ObjectEquals(a, b); }
inline bool Same(const platform::Vector3& a, const platform::Vector3& b) { return a == b; }
const lang::TypeInfo& TupleType();
} // namespace tuple_detail

template <class T1, class T2>
class Tuple final : public lang::Object {
public:
    T1 first;
    T2 second;

    Tuple(T1 first, T2 second) : first(std::move(first)), second(std::move(second)) {}

    const lang::TypeInfo& GetType() const override { return tuple_detail::TupleType(); }
    // "<first, second>".
    std::u16string ToString() const override { return u"<" + tuple_detail::Text(first) + u", " + tuple_detail::Text(second) + u">"; }
    bool Equals(const lang::Object& other) const override
    {
        auto* t = dynamic_cast<const Tuple*>(&other);
        return t && tuple_detail::Same(first, t->first) && tuple_detail::Same(second, t->second);
    }
    int32_t GetHashCode() const override
    {
        return static_cast<int32_t>(23u * static_cast<uint32_t>(tuple_detail::Hash(first)) + static_cast<uint32_t>(tuple_detail::Hash(second))
                                    + 8993u);
    }

    // Both none: equal; one none: not equal; else the pairs' values.
    static bool AreEqual(const lang::Ref<Tuple>& a, const lang::Ref<Tuple>& b)
    {
        if (!a || !b)
            return !a && !b;
        return a->Equals(*b);
    }
    static bool AreNotEqual(const lang::Ref<Tuple>& a, const lang::Ref<Tuple>& b) { return !AreEqual(a, b); }
    static bool IsNull(const lang::Ref<lang::Object>& o) { return o == nullptr; }
};

} // namespace worldfiles
