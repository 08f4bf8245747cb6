#include "baselib/THashList.h"
#include "lang/TextCodec.h"

#include "PythonTool.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <unordered_set>

using namespace baselib;

namespace {

lang::Ref<THashIntVar> Var(std::u16string name, int32_t v) { return lang::MakeRef<THashIntVar>(std::move(name), v); }

template <class E>
bool ThrowsExceptionOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const lang::ThrownException& e) {
        return lang::TryCast<E>(e.Object()) != nullptr;
    }
    return false;
}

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

    const std::u16string names[] = { u"Caf\u00e9.PNG", u"\u00c9t\u00e9", u"\U0001F600x", u"ZZZ[@]", u"textures/Grass_01.png",
                                     // the units around 'A'..'Z', and high units whose low bits read as letters
                                     u"@AZ[`az{\u8041\u805A\uFFFF\u0141\u4100\u5A5A\uC15A" };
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

// Every length up to 40 units, so each block and tail of the hash and of the key comparison
// is reached: the hash against the unit-at-a-time rule, and lookups of names that differ
// from a stored one in a single unit (by case only, or by a letter) at each position.
TEST(THashList, NamesOfEveryLengthHashAndCompareUnitByUnit)
{
    const std::u16string text = u"Textures/Grass_01-\u00c9t\u00e9.PNG@[`{zZaA/\u8041\u5A5Aend!?";
    ASSERT_GE(text.size(), 40u);
    for (size_t length = 0; length <= 40; ++length) {
        const std::u16string name = text.substr(0, length);
        uint32_t expected = kEmptyNameHash;
        for (char16_t c : name)
            expected = (expected * 17u) ^ static_cast<uint32_t>(c >= u'A' && c <= u'Z' ? c + 32 : c);
        ASSERT_EQ(NameHash(name), expected) << length;
        if (length == 0)
            continue; // an empty name is kept as no name

        THashList<THashIntVar> list;
        const auto stored = Var(name, static_cast<int32_t>(length));
        list.AddObject(stored);
        EXPECT_EQ(list.TryGetObject(NullableText(name)), stored.get()) << length;
        EXPECT_EQ(list.TryGetObjectIgnoreCase(NullableText(name)), stored.get()) << length;
        for (size_t at = 0; at < length; ++at) {
            std::u16string other = name;
            const char16_t c = other[at];
            const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            other[at] = letter ? static_cast<char16_t>(c ^ 0x20) : static_cast<char16_t>(c + 1);
            const uint32_t hash = NameHash(name);  // forced onto the stored entry's chain
            EXPECT_EQ(list.TryGetObject(hash, NullableText(other)), nullptr) << length << " at " << at;
            EXPECT_EQ(list.TryGetObjectIgnoreCase(hash, NullableText(other)), letter ? stored.get() : nullptr) << length << " at " << at;
            // By the name alone, through the name index: case folds there exactly as in the hash.
            EXPECT_EQ(list.TryGetObject(NullableText(other)), nullptr) << length << " at " << at;
            EXPECT_EQ(list.TryGetObjectIgnoreCase(NullableText(other)), letter ? stored.get() : nullptr) << length << " at " << at;
        }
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

// Units that differ only in bit 5 without being a case pair ('@' and '`', '[' and '{', '_' and
// DEL, two letters of another script) stay distinct names, in every lookup form, at lengths
// that reach each way a name is read.
TEST(THashList, NamesDifferingInBitFiveOnlyStayDistinct)
{
    const std::pair<char16_t, char16_t> pairs[] = { { u'@', u'`' }, { u'[', u'{' }, { u'_', u'\x7f' }, { u'\u0410', u'\u0430' }, { u'A', u'a' } };
    for (size_t length : { 1u, 3u, 6u, 8u, 11u, 16u, 23u, 40u }) {
        for (const auto& [first, second] : pairs) {
            std::u16string one(length, u'x'), other(length, u'x');
            one[length / 2] = first;
            other[length / 2] = second;
            const bool casePair = first == u'A';
            THashList<THashIntVar> list;
            const auto a = Var(one, 1);
            list.AddObject(a);
            EXPECT_EQ(list.TryGetObject(NullableText(one)), a.get());
            EXPECT_EQ(list.TryGetObject(NullableText(other)), nullptr) << length;
            EXPECT_EQ(list.TryGetObjectIgnoreCase(NullableText(other)), casePair ? a.get() : nullptr) << length;
            const auto b = Var(other, 2);
            list.AddObject(b);
            EXPECT_EQ(list.TryGetObject(NullableText(one)), a.get()) << length;
            EXPECT_EQ(list.TryGetObject(NullableText(other)), b.get()) << length;
            EXPECT_EQ(list.TryGetObjectIgnoreCase(NullableText(one)), casePair ? b.get() : a.get()) << length;
            list.RemoveObject(b);
            EXPECT_EQ(list.TryGetObjectIgnoreCase(NullableText(other)), casePair ? a.get() : nullptr) << length;
        }
    }
}

TEST(THashList, GrowthByPrimesAndBoundedTableUnderChurn)
{
    THashList<THashIntVar> list;
    for (int i = 0; i < 23; ++i)
        list.AddObject(Var(std::u16string(u"n").append(1, static_cast<char16_t>(u'A' + i)), i));
    EXPECT_EQ(list.TableLength(), 23);
    list.AddObject(Var(u"x24", 24));
    EXPECT_EQ(list.TableLength(), 89);
    for (int i = 25; i <= 90; ++i)
        list.AddObject(Var(std::u16string(u"y").append(lang::text::WidenAscii(std::to_string(i))), i));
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

// A plain model of the table: the live entries in slot order; a lookup takes the newest match.
struct ModelEntry {
    uint32_t hash;
    std::optional<std::u16string> key;
    lang::Ref<THashIntVar> value;
};

lang::Ref<THashIntVar> ModelFind(const std::vector<ModelEntry>& model, uint32_t hash, const NullableText& key, bool ignoreCase)
{
    for (auto e = model.rbegin(); e != model.rend(); ++e) {
        const NullableText stored = e->key ? NullableText(*e->key) : std::nullopt;
        if (e->hash == hash && (ignoreCase ? TString::FastEgalLower(stored, key) : stored == key))
            return e->value;
    }
    return nullptr;
}

// Random adds (case variants, null and empty names, forced hash collisions including 0),
// replacements and removals through many growths and compactions, checked after every step
// against the model, with every lookup form.
TEST(THashList, AgreesWithAPlainModelUnderRandomChurn)
{
    const std::vector<std::optional<std::u16string>> pool = [] {
        std::vector<std::optional<std::u16string>> names = { std::nullopt, u"", u"Abc.PNG", u"abc.png", u"ABC.png", u"\u00c9t\u00e9", u"\u00e9t\u00e9" };
        for (int i = 0; i < 300; ++i)
            names.push_back(u"Tex/" + lang::text::WidenAscii(std::to_string(i)) + (i % 2 ? u".PNG" : u".png"));
        return names;
    }();
    std::mt19937 rng(20240611);
    THashList<THashIntVar> list;
    std::vector<ModelEntry> model;
    int32_t serial = 0;
    int32_t largestTable = 0;
    size_t mostLive = 0;
    for (int step = 0; step < 10000; ++step) {
        const auto& name = pool[rng() % pool.size()];
        const NullableText key = name ? NullableText(*name) : std::nullopt;
        const int action = static_cast<int>(rng() % 10);
        if (action < 6 || model.empty()) {
            auto v = lang::MakeRef<THashIntVar>(std::nullopt, serial++);
            v->Name(name);
            // Some adds under a forced hash: 0, or a value shared by unrelated names.
            const uint32_t hash = action == 0 ? 0u : action == 1 ? 77u : NameHashOf(key);
            list.AddObject(v, hash);
            auto same = std::find_if(model.begin(), model.end(), [&](const ModelEntry& e) { return e.hash == hash && e.key == name; });
            if (same != model.end())
                same->value = v;
            else
                model.push_back({ hash, name, v });
        } else {
            const ModelEntry victim = model[rng() % model.size()];
            // Half the time a stranger of the same name, which must change nothing.
            const auto target = action < 8 ? victim.value : lang::MakeRef<THashIntVar>(victim.key, -1);
            if (victim.key && victim.key->empty())
                target->Name(u"");
            list.RemoveObject(target, victim.hash);
            if (target == victim.value)
                std::erase_if(model, [&](const ModelEntry& e) { return e.value == victim.value; });
        }
        largestTable = std::max(largestTable, list.TableLength());
        mostLive = std::max(mostLive, model.size());

        ASSERT_EQ(list.Count(), static_cast<int32_t>(model.size())) << "step " << step;
        const uint32_t hash = NameHashOf(key);
        ASSERT_EQ(list.GetObject(hash, key), ModelFind(model, hash, key, false)) << "step " << step;
        ASSERT_EQ(list.GetObjectIgnoreCase(key), ModelFind(model, hash, key, true)) << "step " << step;
        ASSERT_EQ(list.TryGetObjectIgnoreCase(key), ModelFind(model, hash, key, true).get()) << "step " << step;
        ASSERT_EQ(list.TryGetObject(key), ModelFind(model, hash, key, false).get()) << "step " << step;
        ASSERT_EQ(list.TryGetObject(0u, key), ModelFind(model, 0u, key, false).get()) << "step " << step;
        if (name) {
            ASSERT_EQ(list.GetObjectIgnoreCase(StringReference(*name)), ModelFind(model, hash, key, true)) << "step " << step;
        }
        if (step % 97 == 0) {
            std::vector<lang::Ref<THashIntVar>> expected;
            for (const auto& e : model)
                expected.push_back(e.value);
            ASSERT_EQ(list.GetArray(), expected) << "step " << step;
            ASSERT_EQ(list.HasKey(77u), ModelFind(model, 77u, std::nullopt, false) != nullptr
                                            || std::any_of(model.begin(), model.end(), [](const ModelEntry& e) { return e.hash == 77u; }));
        }
    }
    EXPECT_TRUE(std::find(kHashListPrimeSizes.begin(), kHashListPrimeSizes.end(), static_cast<uint32_t>(largestTable)) != kHashListPrimeSizes.end());
    // Removed slots are compacted away: the table follows the live count, not the adds.
    EXPECT_LE(static_cast<size_t>(largestTable), 5 * mostLive + 23);
}

TEST(THashList, EnumeratesLiveValuesInSlotOrder)
{
    auto list = lang::MakeRef<THashList<THashIntVar>>();
    auto a = Var(u"a", 1), b = Var(u"b", 2), c = Var(u"c", 3);
    list->AddObject(a);
    list->AddObject(b);
    list->AddObject(c);
    list->RemoveObject(b);

    // What the binding runtime does with an object held by handle.
    lang::Ref<lang::Object> held = list;
    auto* enumerable = dynamic_cast<lang::IEnumerable*>(held.get());
    ASSERT_NE(enumerable, nullptr);
    auto e = enumerable->GetEnumerator();
    EXPECT_TRUE(ThrowsExceptionOf<lang::InvalidOperationException>([&] { e->Current(); }));
    ASSERT_TRUE(e->MoveNext());
    EXPECT_EQ(e->Current(), a);
    // A list owned by a reference is walked in place: a value added meanwhile is seen.
    auto d = Var(u"d", 4);
    list->AddObject(d);
    ASSERT_TRUE(e->MoveNext());
    EXPECT_EQ(e->Current(), c);
    ASSERT_TRUE(e->MoveNext());
    EXPECT_EQ(e->Current(), d);
    EXPECT_FALSE(e->MoveNext());
    EXPECT_FALSE(e->MoveNext());
    EXPECT_TRUE(ThrowsExceptionOf<lang::InvalidOperationException>([&] { e->Current(); }));
    EXPECT_TRUE(ThrowsExceptionOf<lang::NotSupportedException>([&] { e->Reset(); }));

    // The enumerator keeps its list alive.
    auto kept = list->GetEnumerator();
    list.reset();
    held.reset();
    ASSERT_TRUE(kept->MoveNext());
    EXPECT_EQ(kept->Current(), a);

    // A list held by value is enumerated from a copy taken when the enumerator is made.
    THashList<THashIntVar> local;
    local.AddObject(a);
    auto copy = local.GetEnumerator();
    local.Clear(false);
    ASSERT_TRUE(copy->MoveNext());
    EXPECT_EQ(copy->Current(), a);
    EXPECT_FALSE(copy->MoveNext());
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


TEST(TList, AFailedSortLeavesEveryItemInItsOrderThenReportsTheFailure)
{
    const struct {
        const char* what;
        std::vector<int> items; // -1 for a null, else the value of an object without an ordering
    } cases[] = {
        { "a null and two objects", { -1, 1, 2 } },
        { "two objects and a null", { 1, 2, -1 } },
        { "twenty objects", [] { std::vector<int> v; for (int i = 0; i < 20; ++i) v.push_back((i * 7) % 20); return v; }() },
        { "twenty with nulls", [] { std::vector<int> v; for (int i = 0; i < 20; ++i) v.push_back(i % 5 == 0 ? -1 : (i * 7) % 20); return v; }() },
    };
    for (const auto& c : cases) {
        TList<lang::Ref<THashIntVar>> list;
        for (int v : c.items)
            list.Add(v < 0 ? nullptr : lang::MakeRef<THashIntVar>(u"v", v));
        const std::vector<lang::Ref<THashIntVar>> before = list.Items();
        EXPECT_THROW(list.Sort(), lang::ThrownException) << c.what;
        EXPECT_EQ(list.Items(), before) << c.what;
        // The same through a comparison of one's own that fails midway.
        int calls = 0;
        EXPECT_THROW(list.Sort([&](const auto& a, const auto& b) {
            if (++calls == 3)
                lang::Throw<lang::InvalidOperationException>(u"no order");
            return (a ? a->value : -1) - (b ? b->value : -1);
        }), lang::ThrownException) << c.what;
        EXPECT_EQ(list.Items(), before) << c.what;
    }
}

TEST(TList, SortOrdersObjectsByTheirOwnComparisonNotTheirAddresses)
{
    // Texts made so that their addresses run against their order.
    std::vector<lang::Ref<TString>> made;
    for (const char16_t* text : { u"delta", u"Alpha", u"charlie", u"bravo" })
        made.push_back(lang::MakeRef<TString>(std::u16string(text)));
    TList<lang::Ref<TString>> list;
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        list.Add(*it);
    list.Add(nullptr);
    list.Sort();
    std::vector<std::u16string> order;
    for (const auto& item : list.Items())
        order.push_back(item ? std::u16string(item->Text().value_or(u"?")) : std::u16string(u"(null)"));
    EXPECT_EQ(order, (std::vector<std::u16string>{ u"(null)", u"Alpha", u"bravo", u"charlie", u"delta" }));

    // Objects without an ordering of their own cannot be sorted, as in the managed sort;
    // a single one needs no comparison.
    TList<lang::Ref<THashIntVar>> plain;
    plain.Add(lang::MakeRef<THashIntVar>(u"a", 1));
    plain.Sort();
    plain.Add(lang::MakeRef<THashIntVar>(u"b", 2));
    try {
        plain.Sort();
        ADD_FAILURE() << "sorted objects without an ordering";
    } catch (const lang::ThrownException& e) {
        EXPECT_EQ(e.Object()->Message(), u"Failed to compare two elements in the array.");
        ASSERT_TRUE(e.Object()->InnerException());
        EXPECT_EQ(e.Object()->InnerException()->Message(), u"At least one object must implement IComparable.");
    }
    EXPECT_EQ(plain.Count(), 2);
}

} // namespace
