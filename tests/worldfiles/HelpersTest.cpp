// Collection, pair and math helpers, with a scripted random source.
#include "worldfiles/EnumerableExtensions.h"
#include "worldfiles/MathUtils2.h"
#include "worldfiles/Tuple.h"

#include "lang/TextCodec.h"
#include "platform/audio/AudioSource.h"
#include "platform/lights/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ScriptComponent.h"
#include "platform/widgets/Text.h"
#include "worldfiles/decal/Decal.h"
#include "worldfiles/graphics/AnimatedTexture.h"
#include "worldfiles/mesh/MeshSplit.h"
#include "tests/worldfiles/ThrownMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>

using namespace worldfiles;
using E = EnumerableExtensions;

namespace {

using worldfiles_tests::Message;

// Answers scripted numbers and records every draw.
class ScriptedRandom final : public platform::Random::Source {
public:
    // Installs itself as the source behind platform::Random for as long as it lives, so a test
    // needs only a local variable. There is one source at a time; do not nest two of these.
    ScriptedRandom() { platform::Random::SetSource(this); }
    // Takes this object out as the source before it is gone, so later draws cannot reach a
    // destroyed one.
    ~ScriptedRandom() override { platform::Random::SetSource(nullptr); }
    // Returns the next scripted number as it is, without checking it against min and max, so a
    // test must script values the real range could give. With nothing scripted it answers min.
    int32_t Range(int32_t min, int32_t max) override
    {
        intDraws.push_back({ min, max });
        int32_t v = ints.empty() ? min : ints.front();
        if (!ints.empty())
            ints.pop_front();
        return v;
    }
    float Range(float min, float max) override
    {
        floatDraws.push_back({ min, max });
        float v = floats.empty() ? min : floats.front();
        if (!floats.empty())
            floats.pop_front();
        return v;
    }
    // Tests fill ints and floats before the call, and the numbers are used up front to back. The
    // draw lists keep the bounds of each request in order, which shows how often and over what
    // range the code drew.
    std::deque<int32_t> ints;
    std::deque<float> floats;
    std::vector<std::pair<int32_t, int32_t>> intDraws;
    std::vector<std::pair<float, float>> floatDraws;
};

TEST(EnumerableExtensions, SequenceQueries)
{
    const std::vector<int> none, one = { 4 }, two = { 4, 5 };
    EXPECT_TRUE(E::IsEmpty(none));
    EXPECT_FALSE(E::IsEmpty(one));
    EXPECT_EQ(E::Only(one), 4);
    EXPECT_EQ(Message([&] { E::Only(none); }), "Zero elements found in Only call");
    EXPECT_EQ(Message([&] { E::Only(two); }), "Multiple elements found in Only call");
    // No element gives the type's default, 0 for int and null for a Ref, but two elements still
    // fail: the default stands for absence, not for ambiguity.
    EXPECT_EQ(E::OnlyOrDefault(none), 0);
    EXPECT_EQ(E::OnlyOrDefault(std::vector<lang::Ref<lang::Object>> {}), nullptr);
    EXPECT_EQ(Message([&] { E::OnlyOrDefault(two); }), "Multiple elements found in OnlyOrDefault call");
    const std::vector<int> v = { 1, 8, 3, 8, 2 };
    // The value 8 sits at positions 1 and 3, so the searches from the front and from the back must
    // differ. Without a match both give -1.
    EXPECT_EQ(E::IndexWhere(v, [](int x) { return x == 8; }), 1);
    EXPECT_EQ(E::LastIndexWhere(v, [](int x) { return x == 8; }), 3);
    EXPECT_EQ(E::IndexWhere(v, [](int x) { return x > 9; }), -1);
    EXPECT_EQ(E::LastIndexWhere(v, [](int x) { return x > 9; }), -1);
    const auto list = E::ToArrayList(two);
    ASSERT_EQ(list->Count(), 2);
    // The list holds objects, so each int is boxed on the way in and has to be unboxed to be
    // compared.
    EXPECT_EQ(lang::Unbox<int>((*list)[1]), 5);
    // Duplicates are kept: 4 followed by 4, 5 gives three elements. The second sequence is passed
    // by pointer, which is why a null case exists below.
    EXPECT_EQ(E::Append(one, &two), (std::vector<int> { 4, 4, 5 }));
    EXPECT_EQ(Message([&] { E::Append<int>(one, nullptr); }), "The appended object cannot be null");
}

TEST(EnumerableExtensions, SentenceFragments)
{
    // The comma stands before "and" even with two items, giving "a, and b".
    const std::pair<std::vector<std::u16string>, std::u16string> cases[] = {
        { {}, u"nothing" },
        { { u"a" }, u"a" },
        { { u"a", u"b" }, u"a, and b" },
        { { u"a", u"b", u"c" }, u"a, b, and c" },
    };
    for (const auto& [items, text] : cases)
        EXPECT_EQ(E::ToSentenceFragment(items), text);
}

TEST(EnumerableExtensions, ShuffleDrawsFromIToCountAndSkipsSelfSwaps)
{
    // A single element leaves nothing to choose, so no number may be drawn.
    ScriptedRandom random;
    std::vector<int> single = { 7 };
    E::Shuffle(single);
    EXPECT_EQ(single, std::vector<int> { 7 });
    EXPECT_TRUE(random.intDraws.empty());

    std::vector<int> v = { 0, 1, 2, 3 };
    // Traced: at 0 the draw 2 swaps to { 2, 1, 0, 3 }; at 1 the draw 1 is the position itself and
    // changes nothing; at 2 the draw 3 swaps to { 2, 1, 3, 0 }. The last position needs no draw,
    // so four elements take three.
    random.ints = { 2, 1, 3 };
    E::Shuffle(v);
    EXPECT_EQ(random.intDraws, (std::vector<std::pair<int32_t, int32_t>> { { 0, 4 }, { 1, 4 }, { 2, 4 } }));
    EXPECT_EQ(v, (std::vector<int> { 2, 1, 3, 0 }));
}

TEST(EnumerableExtensions, RandomChoices)
{
    ScriptedRandom random;
    const std::vector<int> v = { 10, 20, 30 };
    random.ints = { 2 };
    EXPECT_EQ(E::SelectRandom(v), 30);
    // The upper bound is the count, 3, and is exclusive, so the largest index that can be drawn is
    // 2.
    EXPECT_EQ(random.intDraws.back(), (std::pair<int32_t, int32_t> { 0, 3 }));
    EXPECT_EQ(Message([] { E::SelectRandom(std::vector<int> {}); }), "No elements (Parameter 'self')");
    EXPECT_EQ(E::SelectRandomOrDefault(std::vector<int> {}), 0);

    struct Case {
        std::vector<float> weights;
        std::vector<float> draws;
        int32_t index;
    };
    // The draw r picks the first index whose running sum is greater than r. With { 1, 2, 3 } the
    // sums are 1, 3 and 6: 0.999 gives 0, while 1.0 is not below the first sum and gives 1. With {
    // 0, 5 } a draw of 0 passes over the zero weight. Weights that sum to zero give -1, even if
    // one of them is positive.
    const Case cases[] = {
        { { 0, 0 }, {}, -1 },
        { { -1, 1 }, {}, -1 },
        { {}, {}, -1 },
        { { 0, 5 }, { 0.0f }, 1 },
        { { 0, 5 }, { 5.0f }, 1 }, // r equal to the sum: the last index
        { { 1, 2, 3 }, { 0.999f }, 0 },
        { { 1, 2, 3 }, { 1.0f }, 1 },
        { { 1, 2, 3 }, { 6.0f }, 2 },
    };
    for (const auto& c : cases) {
        random.floats.assign(c.draws.begin(), c.draws.end());
        // Cleared for each case, so that the size check below counts this case's draws alone.
        random.floatDraws.clear();
        EXPECT_EQ(E::SelectRandomIndexWeighted(c.weights), c.index);
        if (c.index >= 0) {
            ASSERT_EQ(random.floatDraws.size(), 1u);
            // The range must end at the sum of the weights. The expression reads two or three
            // weights, so a new case that expects an index needs that many.
            EXPECT_EQ(random.floatDraws[0].second, c.weights[0] + c.weights[1] + (c.weights.size() > 2 ? c.weights[2] : 0.0f));
        } else
            EXPECT_TRUE(random.floatDraws.empty());
    }
    const std::vector<std::u16string> names = { u"a", u"bb" };
    // The weights are the text lengths 1 and 2. A draw of 1.5 is past the first running sum, 1,
    // and below the second, 3, so "bb" is chosen.
    random.floats = { 1.5f };
    EXPECT_EQ(E::SelectRandomWeighted(names, [](const std::u16string& s) { return s.size(); }), u"bb");
    const std::vector<std::u16string> zero = { u"", u"" };
    EXPECT_EQ(E::SelectRandomWeightedOrDefault(zero, [](const std::u16string& s) { return s.size(); }), u"");
    // Compares against the text for a call that did not fail, so the test asks for a failure
    // without fixing its wording.
    EXPECT_NE(Message([&] { E::SelectRandomWeighted(zero, [](const std::u16string& s) { return s.size(); }); }), "(no failure)");
}

TEST(Random, SharedGeneratorKeepsItsRanges)
{
    platform::Random::InitState(5);
    std::vector<int32_t> first;
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = platform::Random::Range(3, 6);
        // Integer ranges leave out the upper bound, while float ranges may return it.
        EXPECT_TRUE(v >= 3 && v < 6);
        first.push_back(v);
        const float f = platform::Random::Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
    }
    platform::Random::InitState(5);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(platform::Random::Range(3, 6), first[static_cast<size_t>(i)]);
        // The value is dropped but the draw is needed: the first loop took an integer and a float
        // in turn, and the replay must use up the sequence in the same order to meet the recorded
        // integers.
        platform::Random::Range(-1.0f, 1.0f);
    }
    // An empty integer range gives its lower bound and does not fail.
    EXPECT_EQ(platform::Random::Range(4, 4), 4);
}

// Opts in to copying by overriding CopyDeclaredFieldsFrom; Other, below, does not.
struct Copyable final : platform::ScriptComponent {
    int a = 0;
    std::u16string b;
    void CopyDeclaredFieldsFrom(const platform::Component& other) override
    {
        // The cast is unchecked, so this may be called only with another Copyable. The test below
        // expects GetCopyOf to answer null for a source of a different type.
        const auto& o = static_cast<const Copyable&>(other);
        a = o.a;
        b = o.b;
    }
};

struct Other final : platform::ScriptComponent {};

TEST(EnumerableExtensions, GetCopyOfCopiesOptedInFieldsOfTheSameType)
{
    auto go = platform::GameObject::Create(u"holder");
    auto source = go->AddComponent<Copyable>();
    source->a = 4;
    source->b = u"x";
    auto other = go->AddComponent<Other>();
    // Adds a second Copyable to the same object, which must be a new component and not the source
    // handed back.
    auto added = E::AddComponent<Copyable>(go, source);
    ASSERT_TRUE(added);
    EXPECT_NE(added, source);
    EXPECT_EQ(added->a, 4);
    EXPECT_EQ(added->b, u"x");
    // A source of another type gives null, whereas a null target is treated as an error and
    // throws.
    EXPECT_EQ(E::GetCopyOf<Copyable>(added, other), nullptr);
    EXPECT_THROW(E::GetCopyOf<Copyable>(nullptr, source), lang::ThrownException);
    platform::EngineObject::DestroyImmediate(go);
}

// Adds a T to a second object, copied from a T set up on a first one, and checks the copy.
template <class T>
void ExpectDeclaredCopy(const std::function<void(T&)>& set, const std::function<void(const T& copy, const T& source)>& same)
{
    // Two objects are used so that the check on copy->gameObject() can tell the copy's owner from
    // the source's.
    auto from = platform::GameObject::Create(u"from");
    auto to = platform::GameObject::Create(u"to");
    auto source = from->AddComponent<T>();
    set(*source);
    // The source must be fully set up by now, because its fields are taken over during this call.
    // Both objects are destroyed only after same has compared the two components.
    auto copy = E::AddComponent<T>(to, source);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, source);
    EXPECT_EQ(copy->gameObject(), to);
    same(*copy, *source);
    platform::EngineObject::DestroyImmediate(from);
    platform::EngineObject::DestroyImmediate(to);
}

TEST(EnumerableExtensions, GetCopyOfCopiesTheDeclaredFieldsOfEveryKindOfComponent)
{
    // material and receiver are captured by reference in the cases below, so they must outlive the
    // loop that runs them.
    auto material = lang::MakeRef<platform::Material>(u"m", u"Vell/Ground");
    auto receiver = platform::GameObject::Create(u"receiver");
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        { "AnimatedTexture", [&] {
             ExpectDeclaredCopy<AnimatedTexture>(
                 [](AnimatedTexture& t) {
                     t.numberOfHorizontalTilesInTexture = 4;
                     t.numberOfVerticalTilesInTexture = 2;
                     t.firstTileOffset = 1;
                     t.lastTileOffset = 6;
                     t.timeForTileSwitchInMs = 100;
                     t._size = { 0.25f, 0.5f };
                     t.textureparams = u"grass_ANIMATED-X4-Y2-B1-E6-S100_";
                     // The renderer is added to the source's object, so after copying, the copy
                     // refers to a component on a different object.
                     t.meshRenderer = t.gameObject()->AddComponent<platform::MeshRenderer>();
                     t.parametersOk = true;
                     t.alreadyInitialized = true;
                 },
                 [](const AnimatedTexture& c, const AnimatedTexture& s) {
                     // Literals are used for most fields, so a setup value that never took effect
                     // would fail too; comparing the copy with the source alone would miss that.
                     EXPECT_EQ(c.numberOfHorizontalTilesInTexture, 4);
                     EXPECT_EQ(c.numberOfVerticalTilesInTexture, 2);
                     EXPECT_EQ(c.firstTileOffset, 1);
                     EXPECT_EQ(c.lastTileOffset, 6);
                     EXPECT_EQ(c.timeForTileSwitchInMs, 100);
                     EXPECT_EQ(c._size, s._size);
                     EXPECT_EQ(c.textureparams, s.textureparams);
                     EXPECT_EQ(c.meshRenderer, s.meshRenderer); // the same renderer, not a copy
                     EXPECT_TRUE(c.parametersOk);
                     EXPECT_TRUE(c.alreadyInitialized);
                 });
         } },
        { "Decal", [&] {
             ExpectDeclaredCopy<Decal>(
                 [&](Decal& d) {
                     d.material = material;
                     d.maxAngle = 45;
                     d.pushDistance = 0.5f;
                     d.affectedLayers = 5;
                     d.affectedObjects = { receiver };
                     d.scaleX = 2;
                     d.scaleZ = 3;
                     d.inEditor = true;
                 },
                 [&](const Decal& c, const Decal& s) {
                     EXPECT_EQ(c.material, material);
                     EXPECT_EQ(c.maxAngle, 45.0f);
                     EXPECT_EQ(c.pushDistance, 0.5f);
                     EXPECT_EQ(c.affectedLayers, 5);
                     EXPECT_EQ(c.affectedObjects, s.affectedObjects);
                     EXPECT_EQ(c.scaleX, 2.0f);
                     EXPECT_EQ(c.scaleZ, 3.0f);
                     EXPECT_TRUE(c.inEditor);
                 });
         } },
        { "MeshSplit", [&] {
             ExpectDeclaredCopy<MeshSplit>(
                 [](MeshSplit& m) {
                     m.size = 2;
                     m.secondaryAxis = MeshSplit::Axis::z;
                     m.renderLayerIndex = 3;
                     m.renderLayerName = u"Top";
                     m.useSortingLayerFromThisMesh = false;
                     m.baseTriangles = { 0, 1, 2 };
                     m.childen = { platform::GameObject::Create(u"cell") };
                 },
                 [](const MeshSplit& c, const MeshSplit& s) {
                     EXPECT_EQ(c.size, 2.0f);
                     EXPECT_EQ(c.secondaryAxis, MeshSplit::Axis::z);
                     EXPECT_EQ(c.renderLayerIndex, 3);
                     EXPECT_EQ(c.renderLayerName, u"Top");
                     EXPECT_FALSE(c.useSortingLayerFromThisMesh);
                     EXPECT_EQ(c.baseTriangles, s.baseTriangles);
                     // The lists must hold the same objects; cells are not duplicated for the
                     // copy.
                     EXPECT_EQ(c.childen, s.childen);
                 });
         } },
        // The engine's types copy what their own setters keep; what a base declares (the
        // enabled flag of every behaviour) stays the copy's own.
        { "Light", [&] {
             ExpectDeclaredCopy<platform::Light>(
                 [](platform::Light& l) {
                     l.SetType(platform::LightType::Spot);
                     l.SetRange(25);
                     l.SetSpotAngle(60);
                     l.SetIntensity(3);
                     l.SetColor({ 1, 0, 0, 1 });
                     l.SetCullingMask(6);
                     l.SetShadowStrength(0.5f);
                     // Switched off on the source only, to show that the flag stays behind: the
                     // copy is still enabled below.
                     l.SetEnabled(false);
                 },
                 [](const platform::Light& c, const platform::Light&) {
                     EXPECT_EQ(c.type(), platform::LightType::Spot);
                     EXPECT_EQ(c.range(), 25.0f);
                     EXPECT_EQ(c.spotAngle(), 60.0f);
                     EXPECT_EQ(c.intensity(), 3.0f);
                     EXPECT_EQ(c.color(), (platform::Color { 1, 0, 0, 1 }));
                     EXPECT_EQ(c.cullingMask(), 6);
                     EXPECT_EQ(c.shadowStrength(), 0.5f);
                     EXPECT_TRUE(c.enabled());
                 });
         } },
        { "MeshRenderer", [&] {
             ExpectDeclaredCopy<platform::MeshRenderer>(
                 [&](platform::MeshRenderer& r) {
                     r.SetSharedMaterial(material);
                     r.SetSortingLayerName(u"Floor");
                     r.SetSortingOrder(7);
                     r.SetReceiveShadows(false);
                 },
                 [&](const platform::MeshRenderer& c, const platform::MeshRenderer&) {
                     EXPECT_EQ(c.sharedMaterial(), material);
                     EXPECT_EQ(c.sortingLayerName(), u"Floor");
                     EXPECT_EQ(c.sortingOrder(), 7);
                     EXPECT_FALSE(c.receiveShadows());
                 });
         } },
        { "AudioSource", [&] {
             ExpectDeclaredCopy<platform::AudioSource>(
                 [](platform::AudioSource& a) {
                     a.SetLoop(true);
                     a.SetVolume(0.25f);
                     a.SetMaxDistance(40);
                 },
                 [](const platform::AudioSource& c, const platform::AudioSource&) {
                     EXPECT_TRUE(c.loop());
                     EXPECT_EQ(c.volume(), 0.25f);
                     EXPECT_EQ(c.maxDistance(), 40.0f);
                 });
         } },
        { "Text", [&] {
             ExpectDeclaredCopy<platform::Text>(
                 [](platform::Text& t) {
                     t.SetText(u"hello");
                     t.SetFontSize(20);
                 },
                 [](const platform::Text& c, const platform::Text&) {
                     EXPECT_EQ(c.text(), u"hello");
                     EXPECT_EQ(c.fontSize(), 20);
                 });
         } },
    };
    for (const auto& [name, run] : cases) {
        // The checks sit in shared lambdas, so the trace tells which component type a failure
        // belongs to.
        SCOPED_TRACE(name);
        run();
    }
    // Comes after the loop because the Decal case refers to this object.
    platform::EngineObject::DestroyImmediate(receiver);
}

TEST(Tuple, EqualityHashAndText)
{
    using VPair = Tuple<platform::Vector3, platform::Vector3>;
    // Separate objects with the same contents, so equality and hash must come from the values and
    // not from identity.
    auto p1 = lang::MakeRef<VPair>(platform::Vector3 { 1, 2, 3 }, platform::Vector3 { 4, 5, 6 });
    auto p2 = lang::MakeRef<VPair>(platform::Vector3 { 1, 2, 3 }, platform::Vector3 { 4, 5, 6 });
    auto p3 = lang::MakeRef<VPair>(platform::Vector3 { 1, 2, 3 }, platform::Vector3 { 4, 5, 6.0001f });
    EXPECT_TRUE(VPair::AreEqual(p1, p2));
    EXPECT_EQ(p1->GetHashCode(), p2->GetHashCode());
    EXPECT_TRUE(VPair::AreNotEqual(p1, p3));
    EXPECT_TRUE(VPair::AreEqual(nullptr, nullptr));
    EXPECT_FALSE(VPair::AreEqual(p1, nullptr));
    EXPECT_EQ(p1->ToString(), u"<(1.0, 2.0, 3.0), (4.0, 5.0, 6.0)>");
    // The hash is (17 * 23 + h1) * 23 + h2, which is 8993 + 23 * h1 + h2. It is worked out in
    // uint32_t because overflow wraps there, while signed overflow is undefined in C++.
    const uint32_t h1 = static_cast<uint32_t>(p1->first.GetHashCode()), h2 = static_cast<uint32_t>(p1->second.GetHashCode());
    EXPECT_EQ(p1->GetHashCode(), static_cast<int32_t>((17u * 23u + h1) * 23u + h2));

    using OPair = Tuple<lang::Ref<lang::Object>, lang::Ref<lang::Object>>;
    // Two boxes holding the same number: the pair must compare its elements by value, not by
    // reference. The null second element is allowed and prints as nothing.
    auto a = lang::BoxValue(3), b = lang::BoxValue(3);
    auto o1 = lang::MakeRef<OPair>(a, nullptr), o2 = lang::MakeRef<OPair>(b, nullptr);
    EXPECT_TRUE(OPair::AreEqual(o1, o2));
    EXPECT_EQ(o1->GetHashCode(), o2->GetHashCode());
    EXPECT_EQ(o1->ToString(), u"<3, >");
    EXPECT_TRUE(OPair::IsNull(nullptr));
}

TEST(MathUtils2, AnglesAndComparisons)
{
    // The comparison has a tolerance: 0.9995 still counts as superior to 1, though it is 0.0005
    // below, but 0.998 is 0.002 below and does not.
    EXPECT_TRUE(MathUtils2::IsSuperior(0.9995f, 1.0f));
    EXPECT_FALSE(MathUtils2::IsSuperior(0.998f, 1.0f));
    // A zero vector gives a quarter turn, pi / 2, where std::atan2(0, 0) would give 0.
    EXPECT_FLOAT_EQ(MathUtils2::Getangle({ 0, 0 }), 1.5707964f);
    EXPECT_FLOAT_EQ(MathUtils2::Getangle({ 0, -2 }), -1.5707964f);
    EXPECT_FLOAT_EQ(MathUtils2::Getangle({ -3, 0 }), 3.1415927f);
    EXPECT_TRUE(MathUtils2::isEqual(platform::Vector3 { 1, 2, 3 }, platform::Vector3 { 1, 2, 3 }));
    // 3.0000002f is the next float after 3, so this pins an exact comparison without tolerance.
    EXPECT_FALSE(MathUtils2::isEqual(platform::Vector3 { 1, 2, 3 }, platform::Vector3 { 1, 2, 3.0000002f }));
    // Both quaternions describe the same rotation, but the comparison goes by components and finds
    // w different.
    EXPECT_FALSE(MathUtils2::isEqual(platform::Quaternion { 0, 0, 0, 1 }, platform::Quaternion { 0, 0, 0, -1 }));
    EXPECT_EQ(StringExtensions::ToByteArray(u"\u00e9A", TextEncoding::UTF8), (std::vector<uint8_t> { 0xC3, 0xA9, 'A' }));
    // Latin-1 ends at U+00FF, so U+0141 becomes '?' and the call does not fail.
    EXPECT_EQ(StringExtensions::ToByteArray(u"\u00e9\u0141", TextEncoding::Latin1), (std::vector<uint8_t> { 0xE9, '?' }));
    // Unicode here means UTF-16 with the low byte first: U+0141 becomes 0x41, 0x01.
    EXPECT_EQ(StringExtensions::ToByteArray(u"\u0141", TextEncoding::Unicode), (std::vector<uint8_t> { 0x41, 0x01 }));
}

} // namespace
