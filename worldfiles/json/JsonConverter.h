// A custom converter of the world-data serializer: it says which declared types it takes (the
// world's converters take exactly one type, never a subtype), writes a value of that type and
// reads one back. The serializer asks its list in order and the first converter that takes a
// value's declared type handles it; values of other types are written and read by their field
// tables. Converters are stateless and shared; main thread.
#pragma once

#include "lang/TypeInfo.h"

#include <string_view>
#include <vector>

namespace worldfiles {

class JsonOut;
class ValueReader;

class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    virtual std::string_view Name() const = 0;
    virtual bool CanConvert(const lang::TypeInfo& declaredType) const = 0;
    virtual bool CanRead() const { return true; }
    // `value` points to a value of a type that CanConvert accepted.
    virtual void WriteJson(JsonOut& out, const void* value) const = 0;
    // Takes over the events of the value's JSON object once it has begun.
    virtual const ValueReader& ObjectReader() const = 0;
};

using ConverterList = std::vector<const JsonConverter*>;

// The first converter of the list that takes the type (and reads, when `reading`); null when none.
const JsonConverter* FindConverter(const ConverterList& list, const lang::TypeInfo& type, bool reading);

} // namespace worldfiles
