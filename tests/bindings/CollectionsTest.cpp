// Arrays, lists and enumerators of the element types, through their table entries.
#include "BindingTableFixture.h"

#include "bindings/runtime/StructStore.h"
#include "bindings/runtime/ops/ElementTypes.h"
#include "lang/Array.h"
#include "platform/math/Vector2.h"

namespace bindings::tests {
namespace {

using platform::LogCapture;

constexpr const char* kIndex = "_SetManagedException:System.IndexOutOfRangeException";
constexpr const char* kCast = "_SetManagedException:System.InvalidCastException";

using CollectionsTest = BindingTableFixture;

// A minimal engine object of a given descriptor, enough to put into reference arrays.
class Thing final : public lang::Object {
public:
    explicit Thing(const lang::TypeInfo& type) : m_type(type) {}
    const lang::TypeInfo& GetType() const override { return m_type; }

private:
    const lang::TypeInfo& m_type;
};

TEST_F(CollectionsTest, TheArrayTriplesStandInTheirOrderAtTheEndOfTheTable)
{
    EXPECT_EQ(MORVANE_ENTRY_EngineEngineGameObjectArray1Constructor1, 9877);
    EXPECT_EQ(MORVANE_ENTRY_SystemUInt64Array1GetItem1, 9881);
    EXPECT_EQ(MORVANE_ENTRY_ReliableUdpNetPeerArray1SetItem1, 9891);
    EXPECT_EQ(MORVANE_ENTRY_EngineUISelectableArray1SetItem1, 10026);
    EXPECT_EQ(MORVANE_ENTRY_BoxSystem_Boolean, 9853);
    EXPECT_EQ(MORVANE_ENTRY_UnboxSystem_Double, 9876);
    EXPECT_EQ(MORVANE_ENTRY_ReleaseEngineEngine_Vector2, 1071);
    EXPECT_EQ(MORVANE_ENTRY_ReleaseReliableUdpReliableUdp_DisconnectInfo, 2460);
    EXPECT_EQ(MORVANE_ENTRY_SystemExceptionConstructorSystemSystem_String, 918);
}

TEST_F(CollectionsTest, PrimitiveArrays)
{
    int32_t a = ENTRY(SystemSystemBooleanArray1Constructor1)(3);
    int32_t b = ENTRY(SystemSystemBooleanArray1Constructor1)(0);
    EXPECT_NE(a, b);
    EXPECT_EQ(ENTRY(ArrayGetLength)(a), 3);
    EXPECT_EQ(ENTRY(ArrayGetLength)(b), 0);
    ENTRY(SystemBooleanArray1SetItem1)(a, 1, 42); // any non-zero word is true
    EXPECT_EQ(ENTRY(SystemBooleanArray1GetItem1)(a, 1), 1);
    EXPECT_EQ(ENTRY(SystemBooleanArray1GetItem1)(a, 0), 0);
    int32_t u = ENTRY(SystemSystemUInt64Array1Constructor1)(2);
    ENTRY(SystemUInt64Array1SetItem1)(u, 1, UINT64_MAX);
    EXPECT_EQ(ENTRY(SystemUInt64Array1GetItem1)(u, 1), UINT64_MAX);
    EXPECT_TRUE(Reports().empty());

    LogCapture quiet;
    EXPECT_EQ(ENTRY(SystemBooleanArray1GetItem1)(b, 0), 0);
    EXPECT_EQ(ENTRY(SystemBooleanArray1GetItem1)(a, -1), 0);
    EXPECT_EQ(ENTRY(SystemBooleanArray1GetItem1)(a, 3), 0);
    ENTRY(SystemUInt64Array1SetItem1)(u, 2, 5);
    EXPECT_EQ(ENTRY(SystemBooleanArray1GetItem1)(u, 0), 0); // not an array of booleans
    EXPECT_EQ(ENTRY(SystemSystemBooleanArray1Constructor1)(-1), 0);
    EXPECT_EQ(Reports(), (std::vector<std::string>{ kIndex, kIndex, kIndex, kIndex, kCast,
                                                    "_SetManagedException:System.OverflowException" }));
}

TEST_F(CollectionsTest, StructArraysGiveANewHandleOnEveryRead)
{
    int32_t a = ENTRY(EngineEngineVector2Array1Constructor1)(2);
    int32_t v = StructStore<platform::Vector2>::Store({ 3, 4 });
    ENTRY(EngineVector2Array1SetItem1)(a, 0, v);
    int32_t first = ENTRY(EngineVector2Array1GetItem1)(a, 0);
    int32_t second = ENTRY(EngineVector2Array1GetItem1)(a, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(StructStore<platform::Vector2>::Get(first), (platform::Vector2{ 3, 4 }));
    EXPECT_EQ(StructStore<platform::Vector2>::Get(second), (platform::Vector2{ 3, 4 }));
    ENTRY(EngineVector2Array1SetItem1)(a, 0, 0); // handle 0 writes the zero value
    EXPECT_EQ(StructStore<platform::Vector2>::Get(ENTRY(EngineVector2Array1GetItem1)(a, 0)), platform::Vector2{});
}

TEST_F(CollectionsTest, ReferenceArraysCheckTheirElementTypes)
{
    int32_t components = ENTRY(EngineEngineComponentArray1Constructor1)(2);
    int32_t camera = ObjectStore::Store(lang::MakeRef<Thing>(ops::CameraType()));
    int32_t mesh = ObjectStore::Store(lang::MakeRef<Thing>(ops::MeshType()));
    ENTRY(EngineComponentArray1SetItem1)(components, 0, camera); // a derived type fits
    EXPECT_EQ(ENTRY(EngineComponentArray1GetItem1)(components, 0), camera); // the element keeps its handle
    EXPECT_EQ(ENTRY(EngineComponentArray1GetItem1)(components, 0), camera);
    {
        LogCapture quiet;
        EXPECT_EQ(ENTRY(EngineComponentArray1GetItem1)(components, 1), 0); // a null element
    }
    ENTRY(EngineComponentArray1SetItem1)(components, 1, mesh); // not a component
    ENTRY(EngineComponentArray1SetItem1)(components, 0, 0);    // null is allowed
    {
        LogCapture quiet;
        EXPECT_EQ(ENTRY(EngineComponentArray1GetItem1)(components, 0), 0);
    }
    // An array of cameras passes where components are read, but a plain component cannot be
    // written into it.
    int32_t cameras = ENTRY(EngineEngineCameraArray1Constructor1)(1);
    int32_t component = ObjectStore::Store(lang::MakeRef<Thing>(ops::ComponentType()));
    ENTRY(EngineComponentArray1SetItem1)(cameras, 0, component);
    {
        LogCapture quiet;
        EXPECT_EQ(ENTRY(EngineComponentArray1GetItem1)(cameras, 0), 0);
    }
    EXPECT_EQ(ENTRY(EngineGameObjectArray1GetItem1)(cameras, 0), 0); // cameras are not scene objects
    EXPECT_EQ(Reports(), (std::vector<std::string>{ kCast, "_SetManagedException:System.ArrayTypeMismatchException", kCast }));

    int32_t strings = ENTRY(SystemSystemStringArray1Constructor1)(1);
    int32_t text = NewString("t");
    ENTRY(SystemStringArray1SetItem1)(strings, 0, text);
    EXPECT_EQ(ENTRY(SystemStringArray1GetItem1)(strings, 0), text);
}

TEST_F(CollectionsTest, WalkingAnArrayAndAListWithEnumerators)
{
    int32_t a = ENTRY(SystemSystemUInt64Array1Constructor1)(3);
    for (int32_t i = 0; i < 3; ++i)
        ENTRY(SystemUInt64Array1SetItem1)(a, i, 10u * static_cast<uint64_t>(i + 1));
    auto moveNext = ENTRY(SystemCollectionsIEnumeratorMethodMoveNext);
    auto current = ENTRY(SystemCollectionsGenericIEnumeratorSystemSystem_UInt64PropertyGet_Current);
    for (int32_t enumerator : { ENTRY(EnumerableGetEnumerator)(a),
                                ENTRY(SystemCollectionsGenericIEnumerableSystemSystem_UInt64MethodGetEnumerator)(a) }) {
        SCOPED_TRACE(enumerator);
        std::vector<uint64_t> seen;
        while (moveNext(enumerator) == 1)
            seen.push_back(current(enumerator));
        EXPECT_EQ(seen, (std::vector<uint64_t>{ 10, 20, 30 }));
        EXPECT_EQ(current(enumerator), 0u); // past the end: the enumerator's own failure
        ENTRY(ReleaseObject)(enumerator);
    }
    EXPECT_EQ(Reports(), (std::vector<std::string>{ "_SetManagedException:System.InvalidOperationException",
                                                    "_SetManagedException:System.InvalidOperationException" }));

    // The general current element is a boxed copy of a value element.
    int32_t e = ENTRY(EnumerableGetEnumerator)(a);
    moveNext(e);
    EXPECT_EQ(ENTRY(UnboxSystem_UInt64)(ENTRY(SystemCollectionsIEnumeratorPropertyGet_Current)(e)), 10u);

    // An array of another element type is not an enumerable of this one.
    EXPECT_EQ(ENTRY(SystemCollectionsGenericIEnumerableSystemSystem_BooleanMethodGetEnumerator)(a), 0);

    int32_t list = ENTRY(SystemCollectionsGenericListSystemSystem_StringConstructor)();
    int32_t other = ENTRY(SystemCollectionsGenericListSystemSystem_StringConstructor)();
    EXPECT_NE(list, other);
    int32_t listEnumerator = ENTRY(SystemCollectionsGenericIEnumerableSystemSystem_StringMethodGetEnumerator)(list);
    EXPECT_NE(listEnumerator, 0);
    EXPECT_EQ(moveNext(listEnumerator), 0);
}

} // namespace
} // namespace bindings::tests
