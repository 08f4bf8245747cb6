/*
 * Computes angles, canvas positions and frustum tests, turns text into bytes, and supplies the
 * text and type descriptor that the Tuple template needs. The three frustum tests all start from
 * the camera's planes as they are at the call and keep nothing between calls. A point is measured
 * against each plane, while renderers are tested by their world boxes. The tuple helpers live here
 * so that the template header need not include the text codec.
 */
#include "worldfiles/MathUtils2.h"

#include "lang/TextCodec.h"
#include "lang/TypeInfo.h"
#include "platform/render/Camera.h"
#include "platform/render/GeometryUtility.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "worldfiles/Tuple.h"

#include <charconv>
#include <cmath>

namespace worldfiles {

float MathUtils2::Getangle(platform::Vector2 v)
{
    const platform::Vector2 n = v.Normalized();
    // acos covers only 0 to pi, so the sign of y tells the lower half from the upper: (0, -2)
    // normalises to (0, -1), acos(0) is about 1.571, and the result is about -1.571.
    const float angle = std::acos(n.x);
    return n.y < 0.0f ? -angle : angle;
}

platform::Vector3 MathUtils2::GetPosition3DToCanvas(platform::Vector3 position, const platform::Canvas& canvas, const platform::Camera& camera,
    int32_t screenWidth, int32_t screenHeight)
{
    const platform::Vector3 s = camera.WorldToScreenPoint(position);
    const auto rect = canvas.GetComponent<platform::RectTransform>();
    const platform::Rect r = rect ? rect->rect() : platform::Rect {};
    // With a screen 1920 wide, s.x = 1440 and a canvas 800 wide, x is (0.75 - 0.5) * 800 = 200.
    // Both screen sizes must be non-zero, as they are divisors.
    return { (s.x / static_cast<float>(screenWidth) - 0.5f) * r.width, (s.y / static_cast<float>(screenHeight) - 0.5f) * r.height, 0.0f };
}

bool MathUtils2::IsInFrustrum(platform::Vector3 position, const platform::Camera& camera)
{
    for (const platform::Plane& plane : platform::GeometryUtility::CalculateFrustumPlanes(camera))
        if (plane.GetDistanceToPoint(position) < 0.0f)
            return false;
    return true;
}

bool MathUtils2::IsInFrustrum(const platform::MeshRenderer& renderer, const platform::Camera& camera)
{
    return platform::GeometryUtility::TestPlanesAABB(platform::GeometryUtility::CalculateFrustumPlanes(camera), renderer.bounds());
}

bool MathUtils2::IsInFrustrum(const platform::GameObject& object, const platform::Camera& camera)
{
    // The planes are computed once and reused for the whole tree.
    const auto planes = platform::GeometryUtility::CalculateFrustumPlanes(camera);
    for (const auto& member : object.Hierarchy()) {
        // Hierarchy() also yields inactive members; skipping them keeps a hidden part from failing
        // the object.
        if (!member->activeInHierarchy())
            continue;
        for (const auto& renderer : member->GetComponents<platform::MeshRenderer>())
            if (!platform::GeometryUtility::TestPlanesAABB(planes, renderer->bounds()))
                return false;
    }
    return true;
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
    // Returns from inside the switch because it builds its bytes directly. The low byte goes
    // first, so U+20AC becomes AC 20; surrogates are copied unit by unit and no byte order mark is
    // added.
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

// A null reference gives empty text, so a pair of two nulls prints as "<, >".
std::u16string Text(const lang::Ref<lang::Object>& v) { return v ? v->ToString() : std::u16string(); }

std::u16string Text(const platform::Vector3& v)
{
    auto one = [](float f) {
        char buf[64];
        // The longest finite float takes 42 characters in this form (sign, 39 digits, point, one
        // decimal), so 64 always suffice. The vector (1, 2.5, -3) gives "(1.0, 2.5, -3.0)".
        auto r = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed, 1);
        return lang::text::WidenAscii(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
    };
    return u"(" + one(v.x) + u", " + one(v.y) + u", " + one(v.z) + u")";
}

// Every Tuple instantiation shares this one descriptor, so GetType does not tell their element
// types apart; Equals relies on dynamic_cast for that.
const lang::TypeInfo& TupleType()
{
    static const lang::TypeInfo& t = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "Tuple`2",
        .baseType = &lang::Object::StaticType() });
    return t;
}

} // namespace tuple_detail

} // namespace worldfiles
