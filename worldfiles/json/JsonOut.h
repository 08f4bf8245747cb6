// The writing side of the world-data serializer: field tables, value traits and converters
// write one JSON value through these events (objects keep the order their members are
// written in). The serializer's own writer builds the JSON library's object model and prints
// it; floats print as the shortest text that reads back as the same 32-bit float, and
// non-finite floats as the texts "NaN", "Infinity" and "-Infinity". One thread.
#pragma once

#include "worldfiles/json/JsonConverter.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace worldfiles {

class JsonOut {
public:
    explicit JsonOut(const ConverterList& converters) : m_converters(converters) {}
    virtual ~JsonOut() = default;

    virtual void BeginObject() = 0;
    virtual void Key(std::string_view name) = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;
    virtual void Null() = 0;
    virtual void Bool(bool value) = 0;
    virtual void Integer(int64_t value) = 0;
    virtual void Float(float value) = 0;
    // UTF-8 text.
    virtual void Text(std::string_view utf8) = 0;
    void Text(std::u16string_view text);

    const JsonConverter* ConverterFor(const lang::TypeInfo& type) const { return FindConverter(m_converters, type, false); }

private:
    const ConverterList& m_converters;
};

} // namespace worldfiles
