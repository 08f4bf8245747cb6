/*
 * Binds the immutable string object to the codec: the byte factories decode into a fresh UTF-16
 * buffer and hand it to FromUtf16, and the conversions encode m_units back out. Equality and
 * hashing both work on the raw units, so equal strings hash alike. The hash is filled in on first
 * use and cached in one atomic word.
 */
#include "lang/String.h"

#include "lang/TextCodec.h"

#include <functional>

namespace lang {

const TypeInfo& String::StaticType()
{
    // The argument is evaluated before DefineType is entered, so the base descriptor is obtained
    // before the registry's non-recursive mutex is taken.
    static const TypeInfo& type = DefineType({ .kind = TypeKind::Class, .ns = "System", .name = "String",
                                               .baseType = &Object::StaticType() });
    return type;
}

Ref<String> String::FromUtf8Strict(std::string_view bytes)
{
    auto decoded = text::TryDecodeUtf8Strict(bytes);
    return FromUtf16(decoded ? std::move(*decoded) : std::u16string());
}

Ref<String> String::FromUtf8Lossy(std::string_view bytes)
{
    return FromUtf16(text::DecodeUtf8Lossy(bytes));
}

Ref<String> String::FromLatin1(std::string_view bytes)
{
    return FromUtf16(text::DecodeLatin1(bytes));
}

Ref<String> String::FromAscii(std::string_view bytes)
{
    return FromUtf16(text::DecodeAscii(bytes));
}

std::string String::ToUtf8() const { return text::EncodeUtf8(m_units); }
std::string String::ToLatin1() const { return text::EncodeLatin1(m_units); }
std::string String::ToAscii() const { return text::EncodeAscii(m_units); }

bool String::Equals(const Object& other) const
{
    auto* s = dynamic_cast<const String*>(&other);
    return s && s->m_units == m_units;
}

int32_t String::GetHashCode() const
{
    // Bit 32 lies above the 32-bit hash, so a computed hash of 0 is stored as 0x100000000 and
    // differs from the initial 0.
    constexpr uint64_t kSet = uint64_t(1) << 32;
    // Flag and hash share one word, so relaxed order is enough: no other memory is published with
    // them.
    const uint64_t kept = m_hash.load(std::memory_order_relaxed);
    if (kept & kSet)
        return static_cast<int32_t>(static_cast<uint32_t>(kept));
    // The standard library's hash of the units (a fixed-seed word-at-a-time hash): stable
    // across runs, agrees with Equals, and fast on the long texts results can be.
    const size_t full = std::hash<std::u16string_view> {}(std::u16string_view(m_units));
    // Folds a 64-bit hash in half: 0x0000000100000003 gives 1 ^ 3 = 2.
    const uint32_t h = static_cast<uint32_t>(full) ^ static_cast<uint32_t>(static_cast<uint64_t>(full) >> 32);
    m_hash.store(kSet | h, std::memory_order_relaxed); // any thread computes the same value
    return static_cast<int32_t>(h);
}

std::string ToUtf8(const Ref<String>& s)
{
    return s ? s->ToUtf8() : std::string();
}

} // namespace lang
