#include "lang/String.h"
#include "lang/TextCodec.h"

#include <gtest/gtest.h>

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
