// The small utilities: the n-th occurrence of a text, the one-byte length-prefixed net text
// (the 223-unit limit on both sides), the example counter.
#include "world/utilities/TextUtilities.h"

#include "lang/Exception.h"

#include <gtest/gtest.h>

namespace {

using lang::String;
using world::Extensions;
using world::MyPublicRuntimeExampleClass;
using world::TOrvelConnection;

// These tests check static helpers that keep no state between calls: a search for the n-th
// occurrence, a length prefix for net texts and a wrapping counter. Inputs are wrapped as String
// references by this helper, so a null reference can be passed as a case of its own.
lang::Ref<String> S(std::u16string text) { return String::FromUtf16(std::move(text)); }

TEST(TextUtilitiesTest, IndexOfNthFindsEachNextOccurrenceOneUnitAfterThePrevious)
{
    // nth counts from 0, and a search that runs out gives -1. For "aaaa" and "aa" the finds are at
    // 0, 1 and 2, so nth 3 fails.
    struct Row {
        std::u16string str, value;
        int32_t nth, expected;
    } rows[] = {
        { u"a,b,c", u",", 0, 1 },
        { u"a,b,c", u",", 1, 3 },
        { u"a,b,c", u",", 2, -1 },
        { u"a,b,c", u";", 0, -1 },
        { u"aaaa", u"aa", 1, 1 }, // overlapping finds: the next search starts one unit on
        { u"aaaa", u"aa", 2, 2 },
        { u"aaaa", u"aa", 3, -1 },
        { u"", u",", 0, -1 },
        { u"ab", u"", 0, 0 },
        { u"ab", u"", 2, 2 }, // the empty text is found at the end too
        { u"ab", u"", 3, -1 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.str.begin(), row.str.end()) + " nth " + std::to_string(row.nth));
        EXPECT_EQ(Extensions::IndexOfNth(S(row.str), S(row.value), row.nth), row.expected);
    }
}

TEST(TextUtilitiesTest, IndexOfNthOfNullIsANullReference)
{
    // Either argument being null throws, even with nth 0.
    EXPECT_THROW(Extensions::IndexOfNth(nullptr, S(u","), 0), lang::ThrownException);
    EXPECT_THROW(Extensions::IndexOfNth(S(u"a"), nullptr, 0), lang::ThrownException);
}

TEST(TextUtilitiesTest, NetStringPrefixesLengthPlus32AndCutsPast223Units)
{
    // The prefix is the kept length plus 32. 223 + 32 = 255 is the largest value one byte holds,
    // so longer texts are cut to 223 units without an error.
    struct Row {
        size_t length;
        char16_t code;
        size_t kept;
    } rows[] = {
        { 0, 32, 0 },
        { 3, 35, 3 },
        { 222, 254, 222 },
        { 223, 255, 223 },
        { 224, 255, 223 },
        { 1000, 255, 223 },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.length);
        std::u16string text;
        // Changing letters make a shifted or wrongly cut copy visible, which one repeated letter
        // would hide.
        for (size_t i = 0; i < row.length; ++i)
            text.push_back(static_cast<char16_t>(u'a' + i % 26));
        const std::u16string out = TOrvelConnection::Get1PlusTextNetString(S(text))->Units();
        ASSERT_EQ(out.size(), row.kept + 1);
        EXPECT_EQ(out[0], row.code);
        EXPECT_EQ(out.substr(1), text.substr(0, row.kept));
    }
    // 3 + 32 = 35, the code of '#'.
    EXPECT_EQ(TOrvelConnection::Get1PlusTextNetString(S(u"abc"))->Units(), u"#abc");
    EXPECT_THROW(TOrvelConnection::Get1PlusTextNetString(nullptr), lang::ThrownException);
}

TEST(TextUtilitiesTest, CountThingsAddsOrSubtractsWrapping)
{
    EXPECT_EQ(MyPublicRuntimeExampleClass::CountThingsAndDoStuff(7, 3, true), 10);
    EXPECT_EQ(MyPublicRuntimeExampleClass::CountThingsAndDoStuff(7, 3, false), 4);
    // Passing either end of the range wraps round to the other and does not throw.
    EXPECT_EQ(MyPublicRuntimeExampleClass::CountThingsAndDoStuff(INT32_MAX, 1, true), INT32_MIN);
    EXPECT_EQ(MyPublicRuntimeExampleClass::CountThingsAndDoStuff(INT32_MIN, 1, false), INT32_MAX);
}

} // namespace
