// The compact transform text, its number text and the named binary form.
#include "worldfiles/VectorApproximation.h"
#include "worldfiles/VellJSONTemplates.h"
#include "worldfiles/WorldNumberText.h"

#include "lang/Exception.h"
#include "platform/scene/GameObject.h"
#include "tests/baselib/PythonTool.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>

using namespace worldfiles;
using platform::Vector3;

namespace {

struct EncodeCase {
    Vector3 position, scale, rotation;
    const char* text;
};

TEST(CompactTransform, EncodesTheEdgeCases)
{
    const EncodeCase cases[] = {
        { { 0, 0, 0 }, { 1, 1, 1 }, { 0, 0, 0 }, "pos:0|scale:1|rot:0" },
        { { 1.5f, 0, -2 }, { 2, 2, 2 }, { 0, 90, 0 }, "pos:x!1.5?z!-2|scale:x!2?y!2?z!2|rot:y!90" },
        { { 0.000009f, 0, 0 }, { 1, 1, 1.000001f }, { 0, 0, 0 }, "pos:0|scale:1|rot:0" },
        // 1E-05 squared is exactly the threshold in 32-bit floats: not below it.
        { { 0.00001f, 0, 0 }, { 1, 1, 1 }, { 0, 0, 0 }, "pos:x!1E-05|scale:1|rot:0" },
        { { 0.0001f, 0, 0 }, { 1, 1, 1 }, { 0, 0, 0 }, "pos:x!0.0001|scale:1|rot:0" },
        { { 1234.5678f, 0, 0 }, { 1, 1, 1 }, { 0, 0, 0 }, "pos:x!1234.568|scale:1|rot:0" },
        { { -0.0f, 0, 0 }, { 1, 1, 1 }, { 0, 0, 0 }, "pos:0|scale:1|rot:0" },
        { { 12345678.0f, -0.5f, 0 }, { 1, 1, 1 }, { 0, 0, 0.25f }, "pos:x!1.234568E+07?y!-0.5|scale:1|rot:z!0.25" },
        { { 0, 0, 1234567.0f }, { 0, 0, 3 }, { 1e-6f, 0, 0 }, "pos:z!1234567|scale:z!3|rot:0" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VellJSONTemplates::CompressTransformData(c.position, c.scale, c.rotation), c.text) << c.text;
}

TEST(CompactTransform, ThresholdIsTheLiteralSquareOfOneE5)
{
    EXPECT_EQ(kApproximateEqualityThreshold, 1e-5f * 1e-5f);
    EXPECT_FALSE(ApproximatelyEqual({ 0.00001f, 0, 0 }, Vector3::Zero()));
    EXPECT_TRUE(ApproximatelyEqual({ 0.0000099f, 0, 0 }, Vector3::Zero()));
    // The order dz² + (dx² + dy²) in 32-bit floats.
    const Vector3 d { 3e-6f, 4e-6f, 8.6e-6f };
    const float xy = d.x * d.x + d.y * d.y;
    const float expected = d.z * d.z + xy;
    EXPECT_EQ(DifferenceSquaredLength(d, Vector3::Zero()), expected);
}

struct DecodeCase {
    const char* text;
    Vector3 position, rotation, scale;
};

TEST(CompactTransform, DecodesPartsInAnyOrderWithDefaults)
{
    const DecodeCase cases[] = {
        { "rot:y!45", { 0, 0, 0 }, { 0, 45, 0 }, { 1, 1, 1 } },
        { "pos:x!1.5?z!-2|scale:x!2?y!2?z!2|rot:y!90", { 1.5f, 0, -2 }, { 0, 90, 0 }, { 2, 2, 2 } },
        { "scale:0|pos:1", { 1, 1, 1 }, { 0, 0, 0 }, { 0, 0, 0 } },
        { "other:zz|pos:y!1E-05", { 0, 1e-5f, 0 }, { 0, 0, 0 }, { 1, 1, 1 } },
        { "pos:x!1,234.5?q!9", { 1234.5f, 0, 0 }, { 0, 0, 0 }, { 1, 1, 1 } },
        { "pos:x!+2e1?y! -3 ", { 20, -3, 0 }, { 0, 0, 0 }, { 1, 1, 1 } },
    };
    for (const auto& c : cases) {
        const JSONTransform t = VellJSONTemplates::DecompressTransformData(c.text, false);
        EXPECT_EQ(t.position, c.position) << c.text;
        EXPECT_EQ(t.rotationEuler, c.rotation) << c.text;
        EXPECT_EQ(t.scale, c.scale) << c.text;
    }
}

TEST(CompactTransform, MalformedTextsFail)
{
    for (const char* bad : { "", "pos", "pos:0|", "pos:x1", "pos:x!", "pos:x!abc", "pos:x!1.2.3", "rot:y!,5", "pos:x!1,5" }) {
        if (std::string_view(bad) == "pos:x!1,5")
            continue; // a group separator after a digit is a valid number (15)
        EXPECT_THROW(VellJSONTemplates::DecompressTransformData(bad, false), lang::ThrownException) << bad;
    }
    EXPECT_EQ(VellJSONTemplates::DecompressTransformData("pos:x!1,5", false).position.x, 15.0f);
}

// The written form decodes in one pass; any other text by the general rule. A ':' after the
// value of each part that has one leaves the text's meaning as it is (a value ends at its
// first ':') and sends it to the general rule: both give the same vectors or the same failure,
// for written texts and for each of them with a byte deleted or replaced.
std::string Decoded(const std::string& text)
{
    try {
        Vector3 p { 7, 7, 7 }, r {}, s {};
        VellJSONTemplates::DecodeCompactText(text, p, r, s);
        std::ostringstream out;
        for (float v : { p.x, p.y, p.z, r.x, r.y, r.z, s.x, s.y, s.z })
            out << std::hexfloat << v << ' ';
        return out.str();
    } catch (const lang::ThrownException&) {
        return "failed";
    }
}

std::string ThroughTheGeneralRule(const std::string& text)
{
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('|', start);
        const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        out += part + (part.find(':') != std::string::npos ? ":" : "");
        if (end == std::string::npos)
            return out;
        out += '|';
        start = end + 1;
    }
}

TEST(CompactTransform, TheWrittenFormDecodesAsTheGeneralRuleDoes)
{
    std::mt19937 random(11u);
    std::uniform_real_distribution<float> any(-3000.0f, 3000.0f);
    const float odd[] = { 0.0f, 1.0f, -0.5f, 1e-5f, 12345678.0f, 90.0f, 0.25f };
    std::vector<std::string> texts = { "pos:0|scale:1|rot:0", "rot:y!45", "scale:0|pos:1", "other:zz|pos:y!1E-05", "pos:x!+2e1?y! -3 " };
    for (int i = 0; i < 60; ++i) {
        const auto value = [&](int k) { return (i + k) % 3 == 0 ? odd[(i + k) % 7] : any(random); };
        texts.push_back(VellJSONTemplates::CompressTransformData({ value(0), value(1), value(2) }, { value(3), 1, value(4) }, { 0, value(5), 0 }));
    }
    const std::string replacements[] = { "", ":", "|", "?", "!", "x", "y", "q", "0", "-", ".", ",", "e", " " };
    int compared = 0;
    for (const std::string& text : texts) {
        ASSERT_EQ(Decoded(text), Decoded(ThroughTheGeneralRule(text))) << text;
        ASSERT_NE(Decoded(text), "failed") << text;
        for (size_t i = 0; i < text.size(); ++i)
            for (const std::string& r : replacements) {
                const std::string mutated = text.substr(0, i) + r + text.substr(i + 1);
                ASSERT_EQ(Decoded(mutated), Decoded(ThroughTheGeneralRule(mutated))) << mutated;
                ++compared;
            }
    }
    EXPECT_GT(compared, 10000);
}

// The short texts of the mesh lists are read without the general parser: every value must be
// the one from_chars gives (correctly rounded), for digits around the 2^24 and 10^10 limits.
TEST(WorldNumberText, ShortTextsReadAsTheGeneralParserReadsThem)
{
    std::mt19937 random(24);
    auto expectSame = [](const std::string& text) {
        float general = 0.0f;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), general);
        ASSERT_EQ(r.ec, std::errc()) << text;
        const auto read = TryParseFloatText(text);
        ASSERT_TRUE(read) << text;
        uint32_t a = 0, b = 0;
        std::memcpy(&a, &general, 4);
        std::memcpy(&b, &*read, 4);
        ASSERT_EQ(a, b) << text;
    };
    for (int i = 0; i < 60000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 9);
        std::string text = random() % 2 ? "-" : "";
        std::string body;
        for (int d = 0; d < digits; ++d)
            body.push_back(static_cast<char>('0' + random() % 10));
        if (digits >= 8 && random() % 2)
            body = std::to_string(16777216 + static_cast<int>(random() % 5) - 2).substr(0, static_cast<size_t>(digits));
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 4)) - 2;
        if (point <= 0)
            text += body;
        else if (point >= digits)
            text += "." + std::string(static_cast<size_t>(point - digits), '0') + body;
        else
            text += body.substr(0, static_cast<size_t>(digits - point)) + "." + body.substr(static_cast<size_t>(digits - point));
        expectSame(text);
    }
    // Texts the mesh writer makes, read back.
    for (int i = 0; i < 60000; ++i) {
        uint32_t bits = static_cast<uint32_t>(random());
        float value = 0.0f;
        std::memcpy(&value, &bits, 4);
        if (!std::isfinite(value))
            continue;
        std::string text;
        AppendNumberText(value, text);
        expectSame(text);
    }
    EXPECT_TRUE(std::signbit(*TryParseFloatText("-0")));
    EXPECT_EQ(TryParseFloatText("16777215"), 16777215.0f);
    EXPECT_EQ(TryParseFloatText("0.0000000001"), 1e-10f);
}

TEST(WorldNumberText, ParsesTheCultureRule)
{
    EXPECT_EQ(TryParseFloatText("1.5"), 1.5f);
    EXPECT_EQ(TryParseFloatText("-1E-05"), -1e-5f);
    EXPECT_EQ(TryParseFloatText(".5"), 0.5f);
    EXPECT_EQ(TryParseFloatText("5."), 5.0f);
    EXPECT_EQ(TryParseFloatText("1,000,000"), 1e6f);
    EXPECT_EQ(TryParseFloatText("1,5."), 15.0f);
    EXPECT_FALSE(TryParseFloatText(",5"));
    EXPECT_FALSE(TryParseFloatText("1.2,5"));
    EXPECT_FALSE(TryParseFloatText("0x10"));
    EXPECT_FALSE(TryParseFloatText("1e"));
    EXPECT_TRUE(std::isinf(*TryParseFloatText("1e40")));
    EXPECT_TRUE(std::isnan(*TryParseFloatText("NaN")));
    EXPECT_EQ(TryParseFloatText("-Infinity"), -INFINITY);
    EXPECT_EQ(TryParseInt32Text(" -2147483648"), INT32_MIN);
    EXPECT_FALSE(TryParseInt32Text("2147483648"));
    EXPECT_FALSE(TryParseInt32Text("1.0"));
    EXPECT_THROW(ParseInt32Text("4294967296"), lang::ThrownException);
    try {
        ParseInt32Text("99999999999");
    } catch (const lang::ThrownException& e) {
        EXPECT_EQ(e.Object()->GetType().Name(), "OverflowException");
    }
}

// python's '%.7G' of the value rounded to a 32-bit float is the oracle of the number text;
// every text must also read back within the 7-digit rounding.
TEST(WorldNumberText, AgreesWithPythonG7)
{
    std::mt19937 rng(11);
    std::vector<float> values = { 0.0f, -0.0f, 1e-5f, 9.999999e-6f, 1e-4f, 0.5f, 1234567.0f, 9999999.0f, 1e7f, 123456.78f,
                                  -3.4028235e38f, 1.17549435e-38f, 1e-45f };
    for (int i = 0; i < 300; ++i) {
        const float mantissa = std::uniform_real_distribution<float>(-10.0f, 10.0f)(rng);
        const int exponent = std::uniform_int_distribution<int>(-12, 12)(rng);
        values.push_back(mantissa * std::pow(10.0f, static_cast<float>(exponent)));
    }
    std::ostringstream input;
    std::vector<std::string> ours;
    for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        input << bits << "\n";
        char buf[32];
        ours.emplace_back(buf, WriteNumberText(v, buf));
    }
    const auto out = baselib_tests::RunPython(R"(
import struct, sys
for line in sys.stdin:
    v = struct.unpack('<f', struct.pack('<I', int(line)))[0]
    print('%.7G' % v)
)", input.str());
    if (!out)
        GTEST_SKIP() << "python3 not available";
    std::istringstream lines(*out);
    std::string line;
    for (size_t i = 0; i < values.size(); ++i) {
        ASSERT_TRUE(std::getline(lines, line));
        // python writes -0 for negative zero; the culture's format drops the sign of zero.
        if (line == "-0")
            line = "0";
        EXPECT_EQ(ours[i], line) << values[i];
        const auto back = TryParseFloatText(ours[i]);
        ASSERT_TRUE(back) << ours[i];
        EXPECT_LE(std::fabs(*back - values[i]), std::fabs(values[i]) * 1e-6f) << ours[i];
    }
}

TEST(NamedTransform, MatchesPythonStructAndBase64)
{
    const std::string text = VellJSONTemplates::CompressTransformData(u"Caf\u00e9", { 1.5f, -2, 3 }, { 2, 2, 2 }, { 0, 90, 0 });
    const auto expected = baselib_tests::RunPython(R"(
import base64, struct
name = 'Caf\u00e9'
b = struct.pack('<i', len(name)) + bytes(ord(c) & 0xFF for c in name)
b += struct.pack('<??', True, True) + struct.pack('<3f', 1.5, -2, 3) + struct.pack('<3f', 0, 90, 0) + struct.pack('<3f', 2, 2, 2)
print(base64.b64encode(b).decode(), end='')
)");
    if (!expected)
        GTEST_SKIP() << "python3 not available";
    EXPECT_EQ(text, *expected);
    const JSONTransform t = VellJSONTemplates::DecompressTransformData(text, true);
    EXPECT_EQ(t.name, u"Caf\u00e9");
    EXPECT_EQ(t.position, (Vector3 { 1.5f, -2, 3 }));
    EXPECT_EQ(t.rotationEuler, (Vector3 { 0, 90, 0 }));
    EXPECT_EQ(t.scale, (Vector3 { 2, 2, 2 }));

    // Scale one and rotation zero are left out and read back as one and zero.
    const std::string plain = VellJSONTemplates::CompressTransformData(u"a", { 0, 1, 0 }, { 1, 1, 1 }, { 0, 0, 0 });
    const auto plainExpected = baselib_tests::RunPython(R"(
import base64, struct
b = struct.pack('<i', 1) + b'a' + struct.pack('<??', False, False) + struct.pack('<3f', 0, 1, 0)
print(base64.b64encode(b).decode(), end='')
)");
    ASSERT_TRUE(plainExpected);
    EXPECT_EQ(plain, *plainExpected);
    const JSONTransform p = VellJSONTemplates::DecompressTransformData(plain, true);
    EXPECT_EQ(p.scale, Vector3::One());
    EXPECT_EQ(p.rotationEuler, Vector3::Zero());
}

TEST(NamedTransform, DamagedFormsFailAndAssignNothing)
{
    JSONTransform t;
    t.name = u"kept";
    // Not Base64; a count beyond the bytes; a form cut before its position.
    for (const char* bad : { "%%%", "/////w==", "AQAAAGEAAAAAgD8=" })
        EXPECT_THROW(t.Deserialize(bad, true), lang::ThrownException) << bad;
    EXPECT_EQ(t.name, u"kept");
}

TEST(NamedTransform, AddTransformDataUsesWorldPositionLocalScaleAndWorldEuler)
{
    auto parent = platform::GameObject::Create(u"parent");
    auto child = platform::GameObject::Create(u"child");
    child->transform()->SetParent(parent->transform());
    parent->transform()->SetPosition({ 10, 0, 0 });
    child->transform()->SetLocalPosition({ 1, 2, 3 });
    child->transform()->SetLocalScale({ 2, 2, 2 });
    const JSONTransform t = VellJSONTemplates::DecompressTransformData(VellJSONTemplates::AddTransformData(child->transform()), true);
    EXPECT_EQ(t.name, u"child");
    EXPECT_EQ(t.position, (Vector3 { 11, 2, 3 }));
    EXPECT_EQ(t.scale, (Vector3 { 2, 2, 2 }));
    EXPECT_THROW(VellJSONTemplates::AddTransformData(nullptr), lang::ThrownException);
    platform::EngineObject::DestroyImmediate(parent);
    platform::EngineObject::DestroyImmediate(child);
}

} // namespace
