// The root of every reference instance: class instances, strings, boxes, arrays, lists,
// enumerators, exceptions and engine objects. Objects are held by Ref (shared ownership).
// Equality and hash are identity unless a type says otherwise; the two always agree.
#pragma once

#include "lang/Ref.h"
#include "lang/TypeInfo.h"

#include <cstdint>
#include <string>

namespace lang {

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const { return StaticType(); }
    virtual bool Equals(const Object& other) const { return this == &other; }
    virtual int32_t GetHashCode() const;
    // The type's full name unless a type gives a text of its own.
    virtual std::u16string ToString() const;

protected:
    Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
};

// Null-aware equality of two references: both null, or equal by the first one's Equals.
bool ObjectEquals(const Ref<Object>& a, const Ref<Object>& b);

// Hash and equality functors for maps keyed by objects under their own equality.
struct ObjectHash {
    size_t operator()(const Ref<Object>& o) const { return o ? static_cast<size_t>(static_cast<uint32_t>(o->GetHashCode())) : 0; }
};
struct ObjectEqual {
    bool operator()(const Ref<Object>& a, const Ref<Object>& b) const { return ObjectEquals(a, b); }
};

} // namespace lang

// Declares the descriptor of an object type: put it in the public part of the class
// and define Self::StaticType() in the .cpp with DefineType.
#define MORVANE_OBJECT_TYPE(Self)                                        \
public:                                                                  \
    static const ::lang::TypeInfo& StaticType();                         \
    const ::lang::TypeInfo& GetType() const override { return Self::StaticType(); }
