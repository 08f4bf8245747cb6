#include "lang/Array.h"
#include "lang/Box.h"
#include "lang/Cast.h"
#include "lang/List.h"
#include "lang/String.h"

#include <gtest/gtest.h>

#include <functional>
#include <ios>
#include <system_error>

using namespace lang;

namespace {

template <class E>
Ref<Exception> Caught(auto&& f)
{
    try {
        f();
    } catch (...) {
        auto e = CurrentExceptionObject();
        EXPECT_NE(TryCast<E>(e), nullptr) << text::EncodeUtf8(e->ToString());
        return e;
    }
    ADD_FAILURE() << "nothing thrown";
    return nullptr;
}

} // namespace

TEST(ObjectModel, CastAndDerefRaiseExceptionObjects)
{
    Ref<Object> s = Str(u"x");
    EXPECT_EQ(cast<String>(Ref<Object>()), nullptr);
    EXPECT_NE(cast<String>(s), nullptr);
    Caught<InvalidCastException>([&] { cast<Exception>(s); });
    Caught<NullReferenceException>([&] { deref(Ref<String>()); });
}

TEST(ObjectModel, BoxesCompareByTypeAndValue)
{
    EXPECT_TRUE(ObjectEquals(BoxValue<int32_t>(5), BoxValue<int32_t>(5)));
    EXPECT_FALSE(ObjectEquals(BoxValue<int32_t>(5), BoxValue<int64_t>(5)));
    EXPECT_EQ(BoxValue<int32_t>(5)->GetHashCode(), BoxValue<int32_t>(5)->GetHashCode());
    EXPECT_EQ(Unbox<int32_t>(BoxValue<int32_t>(7)), 7);
    Caught<InvalidCastException>([] { Unbox<float>(BoxValue<int32_t>(7)); });
    Caught<NullReferenceException>([] { Unbox<float>(nullptr); });
    EXPECT_EQ(BoxValue<int32_t>(1)->GetType().FullName(), "System.Int32");
}

TEST(ObjectModel, ArraysCheckBoundsAndElementTypes)
{
    auto values = ValueArray<int32_t>::Make(3);
    values->At(2) = 9;
    EXPECT_EQ(Unbox<int32_t>(values->GetBoxed(2)), 9);
    Caught<IndexOutOfRangeException>([&] { values->At(3); });
    Caught<IndexOutOfRangeException>([&] { values->At(-1); });
    Caught<OverflowException>([] { ValueArray<int32_t>::Make(-1); });
    EXPECT_EQ(values->GetType().FullName(), "System.Int32[]");

    auto grid = MakeRef<ValueArray<uint8_t>>(std::vector<int32_t>{ 2, 3 });
    EXPECT_EQ(grid->Length(), 6);
    EXPECT_EQ(grid->FlatIndex({ 1, 2 }), 5u);
    Caught<IndexOutOfRangeException>([&] { grid->FlatIndex({ 2, 0 }); });
    EXPECT_EQ(grid->GetType().FullName(), "System.Byte[,]");

    auto strings = RefArray::Make(String::StaticType(), 2);
    strings->Set(0, Str(u"a"));
    strings->Set(1, nullptr);
    Caught<ArrayTypeMismatchException>([&] { strings->Set(1, BoxValue<int32_t>(1)); });
    auto objects = RefArray::Make(Object::StaticType(), 1);
    objects->Set(0, BoxValue<int32_t>(1));
}

TEST(ObjectModel, EnumeratorsWalkOnceAndRefuseCurrentOutsideRange)
{
    auto list = MakeRef<List<int32_t>>(std::vector<int32_t>{ 4, 5 });
    auto e = list->GetEnumerator();
    Caught<InvalidOperationException>([&] { e->Current(); });
    std::vector<int32_t> seen;
    while (e->MoveNext())
        seen.push_back(Unbox<int32_t>(e->Current()));
    EXPECT_EQ(seen, (std::vector<int32_t>{ 4, 5 }));
    EXPECT_FALSE(e->MoveNext());
    Caught<ArgumentOutOfRangeException>([&] { (*list)[2]; });
}

TEST(ObjectModel, ExceptionsChainAndMapFromCpp)
{
    auto inner = MakeRef<ArgumentException>(u"bad");
    auto outer = MakeRef<Exception>(u"outer", inner);
    EXPECT_EQ(outer->ToString(), u"System.Exception: outer ---> System.ArgumentException: bad");
    auto same = Caught<ArgumentException>([&] { Throw(inner); });
    EXPECT_EQ(same, inner);
    Caught<OutOfMemoryException>([] { throw std::bad_alloc(); });
    Caught<ArgumentOutOfRangeException>([] { throw std::out_of_range("x"); });
    auto other = Caught<Exception>([] { throw 42; });
    EXPECT_EQ(other->Message(), u"Unknown failure.");
}

TEST(ObjectModel, EncodedNamesDropThePlatformRoot)
{
    const TypeInfo& t = DefineType({ .ns = "Engine.UI", .name = "Button" });
    EXPECT_EQ(t.EncodedName(), "UI.Button");
    const TypeInfo& outer = DefineType({ .ns = "NativeScript", .name = "Bindings" });
    const TypeInfo& nested = DefineType({ .name = "ObjectStore", .declaringType = &outer });
    EXPECT_EQ(nested.FullName(), "NativeScript.Bindings+ObjectStore");
    EXPECT_EQ(TypeRegistry::Instance().TryFind("NativeScript.Bindings+ObjectStore"), &nested);
}

// Catching maps each kind of C++ exception in place to the object ToExceptionObject gives.
TEST(ObjectModel, CatchingMapsLikeToExceptionObject)
{
    auto carried = MakeRef<FormatException>(u"carried");
    const struct {
        const char* what;
        std::function<void()> raise;
        std::string type;
        std::u16string message;
    } cases[] = {
        { "carrier", [&] { Throw(carried); }, "System.FormatException", u"carried" },
        { "bad_alloc", [] { throw std::bad_alloc(); }, "System.OutOfMemoryException", u"Insufficient memory to continue the execution of the program." },
        { "out_of_range", [] { throw std::out_of_range("past the end"); }, "System.ArgumentOutOfRangeException", u"past the end" },
        { "invalid_argument", [] { throw std::invalid_argument("bad \xC3\xA9"); }, "System.ArgumentException", u"bad \u00e9" },
        { "ios failure", [] { throw std::ios_base::failure("io"); }, "System.IO.IOException", u"" },
        { "system_error", [] { throw std::system_error(std::make_error_code(std::errc::io_error), "sys"); }, "System.IO.IOException", u"" },
        { "other std", [] { throw std::runtime_error("runtime"); }, "System.Exception", u"runtime" },
        { "anything else", [] { throw 42; }, "System.Exception", u"Unknown failure." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Exception> mapped = Catching([&]() -> Ref<Exception> { c.raise(); return nullptr; },
                                         [](const Ref<Exception>& e) { return e; });
        ASSERT_TRUE(mapped);
        EXPECT_EQ(mapped->GetType().FullName(), c.type);
        Ref<Exception> reference;
        try {
            c.raise();
        } catch (...) {
            reference = CurrentExceptionObject();
        }
        EXPECT_EQ(reference->GetType().FullName(), c.type);
        EXPECT_EQ(mapped->Message(), reference->Message());
        if (!c.message.empty()) {
            EXPECT_EQ(mapped->Message(), c.message);
        }
    }
    EXPECT_EQ(Catching([] { return 5; }, [](const Ref<Exception>&) { return 0; }), 5);
}
