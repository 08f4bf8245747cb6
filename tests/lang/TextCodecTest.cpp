#include "lang/String.h"
#include "lang/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace lang;

TEST(TextCodec, StrictUtf8RefusesEveryInvalidForm)
{
    struct Case { const char* bytes; bool valid; };
    const Case cases[] = {
        { "plain", true },
        { "\xC3\xA9", true },                 // é
        { "\xF0\x9F\x98\x80", true },         // astral
        { "\xC0\xAF", false },                // overlong '/'
        { "\xE0\x80\xAF", false },            // overlong
        { "\xED\xA0\x80", false },            // surrogate
        { "\xF4\x90\x80\x80", false },        // past U+10FFFF
        { "\xC3", false },                    // truncated
        { "\xFF", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(text::TryDecodeUtf8Strict(c.bytes).has_value(), c.valid) << c.bytes;
}

TEST(TextCodec, LossyReplacesEachMaximalInvalidPrefixOnce)
{
    EXPECT_EQ(text::DecodeUtf8Lossy("a\xE2\x82z"), u"a\uFFFDz");
    EXPECT_EQ(text::DecodeUtf8Lossy("\xFF\xFE"), u"\uFFFD\uFFFD");
}

TEST(TextCodec, Utf8RoundTripAndLoneSurrogate)
{
    std::u16string s = u"A\u00E9\u4E2D\U0001F600";
    EXPECT_EQ(text::EncodeUtf8(s), "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
    EXPECT_EQ(*text::TryDecodeUtf8Strict(text::EncodeUtf8(s)), s);
    EXPECT_EQ(text::EncodeUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(TextCodec, Latin1AndAsciiUseQuestionMark)
{
    EXPECT_EQ(text::EncodeLatin1(u"\u00E9\u20AC"), "\xE9?");
    EXPECT_EQ(text::DecodeLatin1("\xE9"), u"\u00E9");
    EXPECT_EQ(text::EncodeAscii(u"a\u00E9"), "a?");
    EXPECT_EQ(text::DecodeAscii("a\xE9"), u"a?");
}

TEST(String, LengthCountsUtf16UnitsAndEqualityAgreesWithHash)
{
    EXPECT_EQ(String::FromUtf8Strict("\xC3\xA9")->LengthInUnits(), 1);
    EXPECT_EQ(String::FromUtf8Strict("\xF0\x9F\x98\x80")->LengthInUnits(), 2);
    EXPECT_EQ(String::FromUtf8Strict("\xC0\xAF")->LengthInUnits(), 0);
    auto a = Str(u"same"), b = Str(u"same");
    EXPECT_TRUE(a->Equals(*b));
    EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    EXPECT_FALSE(a->Equals(*Str(u"other")));
}

// One non-ASCII character (or none) at every place of ASCII texts of 0 to 40 units, appended
// after a prefix, against python's UTF-8: the ASCII runs go many units a step and must stop at
// the first unit of any other character, wherever it falls.
TEST(TextCodec, AppendUtf8MatchesPythonAtEveryPlaceOfOneCharacter)
{
    const char* const script = "import sys\n"
                               "for n in range(41):\n"
                               "    for c in ['', '\\x7f', '\\x80', '\\xff', '\\u0100', '\\u07ff', '\\u0800', '\\uffff', '\\U0001F600']:\n"
                               "        for k in range(n + 1):\n"
                               "            t = ''.join(chr(97 + (i * 7) % 26) for i in range(k)) + c + 'Z' * (n - k)\n"
                               "            print(t.encode('utf-16-le').hex(), t.encode('utf-8').hex())\n";
    FILE* pipe = popen(("python3 -c \"" + std::string(script) + "\" 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string lines;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        lines.append(buffer, n);
    if (pclose(pipe) != 0 || lines.empty())
        GTEST_SKIP() << "python3 missing";
    const auto bytes = [](std::string_view hex) {
        std::string out;
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
        return out;
    };
    size_t checked = 0;
    for (size_t at = 0; at < lines.size();) {
        const size_t end = lines.find('\n', at);
        const std::string_view line(lines.data() + at, end - at);
        at = end + 1;
        const size_t space = line.find(' ');
        const std::string utf16 = bytes(line.substr(0, space));
        std::u16string units(utf16.size() / 2, u'\0');
        std::memcpy(units.data(), utf16.data(), utf16.size());
        std::string out = "prefix\xC3\xA9";
        text::AppendUtf8(out, units);
        ASSERT_EQ(out, "prefix\xC3\xA9" + bytes(line.substr(space + 1))) << line;
        ++checked;
    }
    EXPECT_GT(checked, 7000u);
}
