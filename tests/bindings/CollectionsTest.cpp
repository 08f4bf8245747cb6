// Arrays, lists and enumerators of the element types, through their table entries.
#include "BindingTableFixture.h"

#include "bindings/runtime/StructStore.h"
#include "bindings/runtime/ops/CollectionFamilies.h"
#include "bindings/runtime/ops/ElementTypes.h"
#include "lang/Array.h"
#include "platform/math/Matrix4x4.h"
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

// A list keeps the element type it was made for: its typed enumerator is refused for
// another element type (a list of a type derived from T passes, as for arrays).
TEST_F(CollectionsTest, TypedEnumeratorsOfListsCheckTheListsElementType)
{
    using NewList = int32_t (*)();
    using GetEnumerator = int32_t (*)(int32_t);
    const NewList cameras = ENTRY(SystemCollectionsGenericListEngineEngine_CameraConstructor);
    const NewList components = ENTRY(SystemCollectionsGenericListEngineEngine_ComponentConstructor);
    const NewList strings = ENTRY(SystemCollectionsGenericListSystemSystem_StringConstructor);
    const NewList numbers = ENTRY(SystemCollectionsGenericListSystemSystem_UInt64Constructor);
    const NewList vectors = ENTRY(SystemCollectionsGenericListEngineEngine_Vector2Constructor);
    const GetEnumerator ofCamera = ENTRY(SystemCollectionsGenericIEnumerableEngineEngine_CameraMethodGetEnumerator);
    const GetEnumerator ofComponent = ENTRY(SystemCollectionsGenericIEnumerableEngineEngine_ComponentMethodGetEnumerator);
    const GetEnumerator ofGameObject = ENTRY(SystemCollectionsGenericIEnumerableEngineEngine_GameObjectMethodGetEnumerator);
    const GetEnumerator ofString = ENTRY(SystemCollectionsGenericIEnumerableSystemSystem_StringMethodGetEnumerator);
    const GetEnumerator ofNumber = ENTRY(SystemCollectionsGenericIEnumerableSystemSystem_UInt64MethodGetEnumerator);
    const GetEnumerator ofBoolean = ENTRY(SystemCollectionsGenericIEnumerableSystemSystem_BooleanMethodGetEnumerator);
    const GetEnumerator ofVector = ENTRY(SystemCollectionsGenericIEnumerableEngineEngine_Vector2MethodGetEnumerator);
    const GetEnumerator ofRect = ENTRY(SystemCollectionsGenericIEnumerableEngineEngine_RectMethodGetEnumerator);
    const struct {
        const char* name;
        NewList list;
        GetEnumerator enumerator;
        bool passes;
    } cases[] = {
        { "cameras as cameras", cameras, ofCamera, true },
        { "cameras as components", cameras, ofComponent, true },
        { "cameras as scene objects", cameras, ofGameObject, false },
        { "cameras as texts", cameras, ofString, false },
        { "components as cameras", components, ofCamera, false },
        { "texts as texts", strings, ofString, true },
        { "texts as scene objects", strings, ofGameObject, false },
        { "texts as numbers", strings, ofNumber, false },
        { "numbers as numbers", numbers, ofNumber, true },
        { "numbers as booleans", numbers, ofBoolean, false },
        { "numbers as texts", numbers, ofString, false },
        { "vectors as vectors", vectors, ofVector, true },
        { "vectors as rectangles", vectors, ofRect, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_firstRecord = m_core->CallCount();
        const int32_t list = c.list();
        ASSERT_NE(list, 0);
        LogCapture quiet;
        const int32_t enumerator = c.enumerator(list);
        EXPECT_EQ(enumerator != 0, c.passes);
        EXPECT_EQ(Reports(), c.passes ? std::vector<std::string> {} : std::vector<std::string> { kCast });
        if (enumerator != 0) {
            EXPECT_EQ(ENTRY(SystemCollectionsIEnumeratorMethodMoveNext)(enumerator), 0);
        }
    }
}

// Lengths whose elements, with the array itself, would take more than the limit (2 GiB unless
// set) are refused with an out-of-memory failure before anything is allocated.
TEST_F(CollectionsTest, ArrayLengthsBeyondTheMemoryLimitAreRefused)
{
    constexpr const char* kMemory = "_SetManagedException:System.OutOfMemoryException";
    using NewArray = int32_t (*)(int32_t);
    const int64_t reference = static_cast<int64_t>(sizeof(lang::Ref<lang::Object>));
    const struct {
        const char* name;
        NewArray make;
        int64_t elementBytes;
    } types[] = {
        { "boolean", ENTRY(SystemSystemBooleanArray1Constructor1), 1 },
        { "uint64", ENTRY(SystemSystemUInt64Array1Constructor1), 8 },
        { "vector2", ENTRY(EngineEngineVector2Array1Constructor1), static_cast<int64_t>(sizeof(platform::Vector2)) },
        { "matrix", ENTRY(EngineEngineMatrix4x4Array1Constructor1), static_cast<int64_t>(sizeof(platform::Matrix4x4)) },
        { "string", ENTRY(SystemSystemStringArray1Constructor1), reference },
        { "scene object", ENTRY(EngineEngineGameObjectArray1Constructor1), reference },
    };
    LogCapture quiet;
    for (const auto& t : types) {
        SCOPED_TRACE(t.name);
        m_firstRecord = m_core->CallCount();
        EXPECT_EQ(t.make(INT32_MAX), 0);
        EXPECT_EQ(t.make(static_cast<int32_t>(std::min<int64_t>((int64_t { 2 } << 30) / t.elementBytes, INT32_MAX))), 0);
        EXPECT_EQ(Reports(), (std::vector<std::string> { kMemory, kMemory }));
    }

    struct LimitBack {
        ~LimitBack() { ops::ArrayLimits::maxArrayBytes = int64_t { 2 } << 30; }
    } back;
    ops::ArrayLimits::maxArrayBytes = 2048;
    for (const auto& t : types) {
        SCOPED_TRACE(t.name);
        m_firstRecord = m_core->CallCount();
        const int32_t half = static_cast<int32_t>(1024 / t.elementBytes);
        const int32_t fits = t.make(half);
        ASSERT_NE(fits, 0);
        EXPECT_EQ(ENTRY(ArrayGetLength)(fits), half);
        EXPECT_NE(t.make(0), 0);
        EXPECT_EQ(t.make(static_cast<int32_t>(2048 / t.elementBytes)), 0);
        EXPECT_EQ(Reports(), std::vector<std::string> { kMemory });
    }
}

} // namespace
} // namespace bindings::tests
