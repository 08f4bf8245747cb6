// The enumerable and enumerator interfaces. An enumerator hands out its elements as objects
// (values boxed). Enumerators are objects themselves, so they can be held by handle.
#pragma once

#include "lang/Object.h"

namespace lang {

class Enumerator;

class IEnumerable {
public:
    virtual ~IEnumerable() = default;
    virtual Ref<Enumerator> GetEnumerator() = 0;
    // The declared type of the elements, for collections that have one (arrays and lists);
    // null for collections that only hand out objects.
    virtual const TypeInfo* TryElementType() const { return nullptr; }
};

class Enumerator : public Object {
    MORVANE_OBJECT_TYPE(Enumerator)
public:
    virtual bool MoveNext() = 0;
    // The element at the current position; InvalidOperationException before the first
    // MoveNext and after the last.
    virtual Ref<Object> Current() const = 0;
    virtual void Reset() = 0;
};

// An enumerator over positions 0..count-1 of a source that boxes the element at a position.
// The source is kept alive by the enumerator.
class IndexEnumerator final : public Enumerator {
public:
    using Getter = Ref<Object> (*)(const Ref<Object>& source, size_t index);
    using Counter = size_t (*)(const Ref<Object>& source);

    IndexEnumerator(Ref<Object> source, Counter count, Getter get)
        : m_source(std::move(source)), m_count(count), m_get(get) {}

    bool MoveNext() override;
    Ref<Object> Current() const override;
    void Reset() override { m_position = -1; }

private:
    Ref<Object> m_source;
    Counter m_count;
    Getter m_get;
    int64_t m_position = -1;
};

} // namespace lang
