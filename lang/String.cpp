#include "lang/String.h"

#include "lang/TextCodec.h"

namespace lang {

const TypeInfo& String::StaticType()
{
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
    // FNV-1a over the units: stable across runs, agrees with Equals.
    uint32_t h = 2166136261u;
    for (char16_t u : m_units) {
        h = (h ^ (u & 0xFF)) * 16777619u;
        h = (h ^ (u >> 8)) * 16777619u;
    }
    return static_cast<int32_t>(h);
}

std::string ToUtf8(const Ref<String>& s)
{
    return s ? s->ToUtf8() : std::string();
}

} // namespace lang
