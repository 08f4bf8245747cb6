#include "baselib/THashList.h"
#include "lang/TextCodec.h"

#include "PythonTool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

using namespace baselib;

namespace {

lang::Ref<THashIntVar> Var(std::u16string name, int32_t v) { return lang::MakeRef<THashIntVar>(std::move(name), v); }

TEST(NameHash, KnownValuesAndPython)
{
    EXPECT_EQ(NameHash(u""), 5381u);
    EXPECT_EQ(NameHashOf(std::nullopt), 5381u);
    EXPECT_EQ(NameHash(u"a"), 91444u);
    EXPECT_EQ(NameHash(u"A"), 91444u);
    EXPECT_EQ(NameHash(u"ABC"), 26425621u);
    EXPECT_EQ(NameHash(u"Abc.PNG"), 3775909058u);
    EXPECT_EQ(NameHash(StringReference(u"abc.png")), 3775909058u);
    EXPECT_EQ(NameHash(StringReference()), 5381u);

    const std::u16string names[] = { u"Caf\u00e9.PNG", u"\u00c9t\u00e9", u"\U0001F600x", u"ZZZ[@]", u"textures/Grass_01.png" };
    std::ostringstream input;
    for (const auto& n : names) {
        for (char16_t c : n)
            input << static_cast<int>(c) << ' ';
        input << '\n';
    }
    const auto out = baselib_tests::RunPython(R"(
import sys
for line in sys.stdin:
    h = 5381
    for u in map(int, line.split()):
        if 65 <= u <= 90: u += 32
        h = ((h * 17) ^ u) & 0xFFFFFFFF
    print(h)
)", input.str());
    if (!out)
        GTEST_SKIP() << "python3 not available";
    std::istringstream lines(*out);
    for (const auto& n : names) {
        uint32_t expected = 0;
        lines >> expected;
        EXPECT_EQ(NameHash(n), expected) << lang::text::EncodeUtf8(n);
    }
}

TEST(THashList, CaseVariantsReplacementAndRemoval)
{
    THashList<THashIntVar> list;
    auto first = Var(u"Abc.PNG", 1);
    auto second = Var(u"abc.png", 2);
    list.AddObject(first);
    list.AddObject(second);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetObjectIgnoreCase(NullableText(u"ABC.PNG")), second);
    EXPECT_EQ(list.GetObject(NullableText(u"Abc.PNG")), first);
    EXPECT_EQ(list.GetObject(NullableText(u"ABC.PNG")), nullptr);
    EXPECT_EQ(list.GetObjectIgnoreCase(StringReference(u"aBc.png")), second);

    // Same name again: the value is replaced in place.
    auto replacement = Var(u"Abc.PNG", 3);
    list.AddObject(replacement);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetArray(), (std::vector<lang::Ref<THashIntVar>>{ replacement, second }));

    // Removing with another object of the same name does nothing (identity equality).
    list.RemoveObject(Var(u"Abc.PNG", 3));
    EXPECT_EQ(list.Count(), 2);
    list.RemoveObject(replacement);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetObject(NullableText(u"Abc.PNG")), nullptr);
    auto third = Var(u"third", 4);
    list.AddObject(third);
    EXPECT_EQ(list.NextFree(), 3);
    EXPECT_EQ(list.GetArray(), (std::vector<lang::Ref<THashIntVar>>{ second, third }));
    EXPECT_EQ(list.GetList().Count(), 2);
    EXPECT_TRUE(list.Contains(third));
    EXPECT_TRUE(list.HasKey(NameHash(u"third")));
}

TEST(THashList, GrowthByPrimesAndBoundedTableUnderChurn)
{
    THashList<THashIntVar> list;
    for (int i = 0; i < 23; ++i)
        list.AddObject(Var(u"n" + std::u16string(1, static_cast<char16_t>(u'A' + i)), i));
    EXPECT_EQ(list.TableLength(), 23);
    list.AddObject(Var(u"x24", 24));
    EXPECT_EQ(list.TableLength(), 89);
    for (int i = 25; i <= 90; ++i)
        list.AddObject(Var(u"y" + lang::text::WidenAscii(std::to_string(i)), i));
    EXPECT_EQ(list.TableLength(), 179);
    EXPECT_EQ(list.Count(), 90);

    // Adds and removes in a loop keep the table bounded and every live entry findable.
    THashList<THashIntVar> churn;
    auto keep = Var(u"keep", 0);
    churn.AddObject(keep);
    for (int i = 0; i < 100000; ++i) {
        auto v = Var(u"tmp" + lang::text::WidenAscii(std::to_string(i)), i);
        churn.AddObject(v);
        churn.RemoveObject(v);
    }
    EXPECT_EQ(churn.Count(), 1);
    EXPECT_LE(churn.TableLength(), 89);
    EXPECT_EQ(churn.GetObject(NullableText(u"keep")), keep);
    EXPECT_EQ(churn.GetArray().front(), keep);
}

TEST(THashList, EntryWhoseHashIsZeroIsEnumerated)
{
    THashList<THashIntVar> list;
    auto zero = Var(u"zero", 0);
    list.AddObject(zero, 0);
    list.AddObject(Var(u"other", 1));
    EXPECT_EQ(list.GetArray().size(), 2u);
    EXPECT_EQ(list.GetArray().front(), zero);
    EXPECT_EQ(list.GetObject(0u, NullableText(u"zero")), zero);
}

TEST(THashList, TStringsFindEachOtherByText)
{
    THashStrings strings;
    auto a = lang::MakeRef<TString>(std::u16string(u"Hello"));
    strings.AddObject(a);
    EXPECT_EQ(strings.GetObjectIgnoreCase(NullableText(u"hello")), a);
    // A different TString with the same text removes it: TString equality is by text.
    strings.RemoveObject(lang::MakeRef<TString>(std::u16string(u"Hello")));
    EXPECT_EQ(strings.Count(), 0);
    std::unordered_set<lang::Ref<lang::Object>, lang::ObjectHash, lang::ObjectEqual> set;
    set.insert(lang::MakeRef<TString>(std::u16string(u"k")));
    EXPECT_EQ(set.count(lang::MakeRef<TString>(std::u16string(u"k"))), 1u);
}

TEST(THashList, ClearDisposesAndEncodeSimpleRoundTrips)
{
    THashList<THashIntVar> list;
    auto v = Var(u"v", 1);
    list.AddObject(v);
    list.Clear(true);
    EXPECT_TRUE(v->isDiposed());
    EXPECT_FALSE(v->Name().has_value());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.TableLength(), 23);
    for (std::u16string text : { u"", u"secret", u"\u00e9\u20ac\U0001F600" })
        EXPECT_EQ(THashList<THashIntVar>::DecodeSimple(THashList<THashIntVar>::EncodeSimple(text)), text);
    EXPECT_EQ(THashList<THashIntVar>::DecodeSimple(std::nullopt), u"");
}

TEST(TList, GrowsBy32AndSearchesBackwards)
{
    TList<int> list;
    for (int i = 0; i < 33; ++i)
        list.Add(i % 2);
    EXPECT_EQ(list.Capacity(), 64);
    for (int i = 33; i < 65; ++i)
        list.Add(7);
    EXPECT_EQ(list.Capacity(), 96);
    EXPECT_EQ(list.IndexOf(0), 32);
    list.Remove(7);
    EXPECT_EQ(list.Count(), 33);
    EXPECT_EQ(list[100], 0);
    list.Delete(100);
    EXPECT_THROW(list.Replace(100, 1), lang::ThrownException);
    list.AddList(list.Items(), -5, 2);
    EXPECT_EQ(list.Count(), 35);
}

} // namespace
