#include "worldfiles/MathUtils2.h"

#include "lang/TextCodec.h"
#include "lang/TypeInfo.h"
#include "worldfiles/Tuple.h"

#include <charconv>
#include <cmath>

namespace worldfiles {

float MathUtils2::Getangle(platform::Vector2 v)
{
    const platform::Vector2 n = v.Normalized();
    const float angle = std::acos(n.x);
    return n.y < 0.0f ? -angle : angle;
}

std::vector<uint8_t> StringExtensions::ToByteArray(std::u16string_view text, TextEncoding encoding)
{
    std::string bytes;
    switch (encoding) {
    case TextEncoding::UTF8:
        bytes = lang::text::EncodeUtf8(text);
        break;
    case TextEncoding::Latin1:
        bytes = lang::text::EncodeLatin1(text);
        break;
    case TextEncoding::ASCII:
        bytes = lang::text::EncodeAscii(text);
        break;
    case TextEncoding::Unicode: {
        std::vector<uint8_t> out;
        out.reserve(text.size() * 2);
        for (char16_t u : text) {
            out.push_back(static_cast<uint8_t>(u & 0xFF));
            out.push_back(static_cast<uint8_t>(u >> 8));
        }
        return out;
    }
    }
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

namespace tuple_detail {

std::u16string Text(const lang::Ref<lang::Object>& v) { return v ? v->ToString() : std::u16string(); }

std::u16string Text(const platform::Vector3& v)
{
    auto one = [](float f) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed, 1);
        return lang::text::WidenAscii(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    };
    return u"(" + one(v.x) + u", " + one(v.y) + u", " + one(v.z) + u")";
}

const lang::TypeInfo& TupleType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "Tuple`2",
        .baseType = &lang::Object::StaticType() });
    return t;
}

} // namespace tuple_detail

} // namespace worldfiles
