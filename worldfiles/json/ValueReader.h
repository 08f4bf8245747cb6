// The reading side of the world-data serializer. A text is read by the JSON library's SAX
// parser, or a node of the object model is replayed as the same events, straight into the
// target: each JSON value goes to the ValueReader of its target's type, objects ask it where
// each member goes, arrays where each element goes. Members a record does not read are
// skipped whole. A reader raises on a value of the wrong JSON type (JsonReadException) or an
// unusable value (the reason's exception); the driver adds the member path and the file
// name. Readers are stateless singletons; a frame carries the per-value state of converters
// that read by position. One thread per read.
#pragma once

#include "worldfiles/json/JsonConverter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace worldfiles {

class ValueReader;

// Where the next value goes: a reader and the address of a value of its type. A null reader
// skips the value.
struct ReadTarget {
    const ValueReader* reader = nullptr;
    void* target = nullptr;
};

// One scalar kept as text, for converters that read an object's values in document order.
// The key and the text are views of the text being read while it stays in place, else of the
// copies kept here (a frame never moves while a read lasts).
struct PositionalValue {
    std::string_view key;
    std::string_view text;
    bool isNull = false;
    std::string keptKey;
    std::string keptText;
};

// Per-depth storage a reader keeps across the values it reads at that depth (a list's
// elements while its array is read); `owner` names the reader that made it.
struct FrameScratch {
    virtual ~FrameScratch() = default;
    const void* owner = nullptr;
};

// The state of one object or array being read. A frame serves every value read at its depth
// in turn, so what it holds keeps its capacity from one value to the next.
struct ReadFrame {
    static constexpr size_t kPositions = 4;
    int32_t count = 0; // members or elements begun so far
    int64_t knownCount = -1; // the elements of the array, when known as it begins
    int32_t positionalCount = 0;
    std::array<PositionalValue, kPositions> positional;
    std::unique_ptr<FrameScratch> scratch;
};

class ReadContext {
public:
    explicit ReadContext(const ConverterList& converters) : m_converters(converters) {}
    // The list's reading converter of the type, looked up once per type and read.
    const JsonConverter* ConverterFor(const lang::TypeInfo& type)
    {
        for (const Found& f : m_found)
            if (f.type == &type)
                return f.converter;
        const JsonConverter* converter = FindConverter(m_converters, type, true);
        m_found[m_next] = { &type, converter };
        m_next = (m_next + 1) % m_found.size();
        return converter;
    }
    // The texts and keys handed to the readers (not the numbers' texts made from values) stay
    // in place while the read lasts: readers may keep views of them.
    bool textsStayInPlace = false;

private:
    struct Found {
        const lang::TypeInfo* type = nullptr;
        const JsonConverter* converter = nullptr;
    };
    const ConverterList& m_converters;
    std::array<Found, 4> m_found {};
    size_t m_next = 0;
};

class ValueReader {
public:
    virtual ~ValueReader() = default;
    // What the reader takes, for error texts ("a number", "a Vector3 object").
    virtual std::string_view Expected() const = 0;

    virtual void Null(void* target, ReadContext& ctx) const;
    virtual void Bool(void* target, bool value, ReadContext& ctx) const;
    virtual void Integer(void* target, int64_t value, ReadContext& ctx) const;
    // Integers above the signed 64-bit range; the default fails as out of range.
    virtual void Unsigned(void* target, uint64_t value, ReadContext& ctx) const;
    // `raw` is the number as written.
    virtual void Float(void* target, float value, std::string_view raw, ReadContext& ctx) const;
    virtual void Text(void* target, std::string_view utf8, ReadContext& ctx) const;

    // An object or array begins: where its members or elements and its end go (this reader and
    // target, a converter's reader, or the value inside an optional).
    virtual ReadTarget BeginObject(void* target, ReadFrame& frame, ReadContext& ctx) const;
    virtual ReadTarget Member(void* target, std::string_view key, ReadFrame& frame, ReadContext& ctx) const;
    virtual void EndObject(void* target, ReadFrame& frame, ReadContext& ctx) const;
    virtual ReadTarget BeginArray(void* target, ReadFrame& frame, ReadContext& ctx) const;
    virtual ReadTarget Element(void* target, ReadFrame& frame, ReadContext& ctx) const;
    virtual void EndArray(void* target, ReadFrame& frame, ReadContext& ctx) const;
    // Member is PositionalMember and nothing else: an object of scalar members with distinct
    // keys may be handed over whole, as if each member had come as an event.
    virtual bool ReadsByPosition() const { return false; }

protected:
    // Raises JsonReadException "expected <Expected()>, found <found>".
    [[noreturn]] void Mismatch(std::string_view found) const;
};

// Takes the values of an object as texts by position (texts, numbers, booleans; null is
// marked): a repeated key replaces the value at its first position, values past kPositions
// are counted but not kept. Nested objects and arrays fail. Converters use it for Member.
ReadTarget PositionalMember(std::string_view key, ReadFrame& frame, const ReadContext& ctx);

} // namespace worldfiles
