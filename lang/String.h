// Immutable UTF-16 text, the host's one string type. Lengths, hashes and character codes
// count UTF-16 units. There is no implicit conversion from narrow text: every factory and
// conversion names its encoding policy. Immutable, so safe to share between threads.
#pragma once

#include "lang/Object.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace lang {

class String final : public Object {
    MORVANE_OBJECT_TYPE(String)
public:
    explicit String(std::u16string units) : m_units(std::move(units)) {}

    static Ref<String> FromUtf16(std::u16string units) { return MakeRef<String>(std::move(units)); }
    // Invalid UTF-8 gives the empty string.
    static Ref<String> FromUtf8Strict(std::string_view bytes);
    // Invalid UTF-8 sequences become U+FFFD.
    static Ref<String> FromUtf8Lossy(std::string_view bytes);
    static Ref<String> FromLatin1(std::string_view bytes);
    static Ref<String> FromAscii(std::string_view bytes);

    const std::u16string& Units() const { return m_units; }
    int32_t LengthInUnits() const { return static_cast<int32_t>(m_units.size()); }
    bool IsEmpty() const { return m_units.empty(); }

    std::string ToUtf8() const;
    std::string ToLatin1() const;
    std::string ToAscii() const;

    bool Equals(const Object& other) const override;
    int32_t GetHashCode() const override;
    std::u16string ToString() const override { return m_units; }

private:
    std::u16string m_units;
    // The hash, computed once (texts handed to the native core can be long): bit 32 marks it set.
    mutable std::atomic<uint64_t> m_hash { 0 };
};

// A string object for a UTF-16 literal or value: Str(u"text").
inline Ref<String> Str(std::u16string units) { return String::FromUtf16(std::move(units)); }

// UTF-8 for logs and messages; a null string gives "".
std::string ToUtf8(const Ref<String>& s);

} // namespace lang
