// The wrapper template's crossing rules and its one failure path, through table entries.
#include "BindingTableFixture.h"

#include "bindings/runtime/StructStore.h"
#include "bindings/runtime/Wrapper.h"
#include "lang/Box.h"
#include "platform/math/Color32.h"
#include "platform/math/Rect.h"
#include "platform/values/Plane.h"
#include "platform/values/Ray.h"
#include "platform/values/TimeSpan.h"

#include <cmath>
#include <functional>

namespace bindings::tests {
namespace {

using platform::LogCapture;
using platform::LogType;

// The text before the colon is the name of the core call that received the report, the text after
// it the exception type. A null reference has a core call of its own; the other two types go
// through the general one.
constexpr const char* kNull = "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException";
constexpr const char* kCast = "_SetManagedException:System.InvalidCastException";
constexpr const char* kIndex = "_SetManagedException:System.IndexOutOfRangeException";

// The helpers fill the object store or a struct store, so that a test can pass plain integer
// handles as the native core does.
class WrapperTemplateTest : public BindingTableFixture {
protected:
    // The box is a live object of the wrong type wherever an entry wants a string, which separates
    // a failed cast from a null handle.
    int32_t Boxed(int32_t v) { return ObjectStore::Store(lang::BoxValue<int32_t>(v)); }
    // Struct handles are numbers in the store of their own struct type, apart from object handles,
    // so storing one leaves ObjectStore::Count() unchanged.
    int32_t RectHandle(platform::Rect r) { return StructStore<platform::Rect>::Store(r); }
};

// Each case calls one entry as the native core would and names the result and the reports.
TEST_F(WrapperTemplateTest, CrossingRulesAndFailureReports)
{
    int32_t text = NewString("hello");
    int32_t ell = NewString("ell");
    int32_t boxed = Boxed(7);
    int32_t rect = RectHandle({ 1, 2, 10, 20 });
    const struct {
        const char* what;
        std::function<int64_t()> call;
        // Wide enough for the integer, boolean and character results alike. Example for a
        // character: the upper case of 0xFF is U+0178, of which the low byte 0x78 crosses.
        int64_t expected;
        std::vector<std::string> reports;
    } cases[] = {
        { "instance handle 0 is a null reference", [&] { return ENTRY(SystemStringPropertyGet_Length)(0); }, 0, { kNull } },
        { "instance of another type is an invalid cast", [&] { return ENTRY(SystemStringPropertyGet_Length)(boxed); }, 0, { kCast } },
        { "argument of another type is an invalid cast",
          [&] { return ENTRY(SystemStringMethodContains_valueSystemSystem_String)(text, boxed); }, 0, { kCast } },
        { "null argument reaches the operation, which refuses it",
          [&] { return ENTRY(SystemStringMethodContains_valueSystemSystem_String)(text, 0); }, 0,
          { "_SetManagedException:System.ArgumentNullException" } },
        { "primitive result", [&] { return ENTRY(SystemStringPropertyGet_Length)(text); }, 5, {} },
        { "true result is 1", [&] { return ENTRY(SystemStringMethodContains_valueSystemSystem_String)(text, ell); }, 1, {} },
        { "boolean word 2 is true", [&] { return ENTRY(SystemConvertMethodToInt32_valueSystemSystem_Boolean)(2); }, 1, {} },
        { "boolean word -1 is true", [&] { return ENTRY(SystemConvertMethodToInt32_valueSystemSystem_Boolean)(-1); }, 1, {} },
        { "character argument keeps its low byte",
          [&] {
              // Called as a native core that passes a wider value in the byte's register would.
              auto wide = reinterpret_cast<int32_t (*)(int32_t)>(
                  reinterpret_cast<void*>(ENTRY(SystemConvertMethodToInt32_valueSystemSystem_Char)));
              // Calling through the entry's own type would narrow the argument to a byte at the
              // call, and the wrapper would never meet the extra bits. 0x141 is 0x100 + 0x41, so
              // 0x41 must remain.
              return wide(0x141);
          },
          0x41, {} },
        { "character result keeps its low byte", [&] { return ENTRY(SystemConvertMethodToChar_valueSystemSystem_Int32)(0x141); }, 0x41, {} },
        { "character result above Latin-1 loses its high byte", [&] { return ENTRY(SystemCharMethodToUpper_cSystemSystem_Char)(0xFF); }, 0x78, {} },
        { "failure of the operation", [&] { return ENTRY(SystemBooleanMethodParse_valueSystemSystem_String)(text); }, 0,
          { "_SetManagedException:System.FormatException" } },
        { "struct handle above the store", [&] { return ENTRY(EngineRectMethodContains_pointEngineEngine_Vector2)(rect, 501); }, 0, { kIndex } },
        { "negative struct handle", [&] { return ENTRY(EngineRectMethodContains_pointEngineEngine_Vector2)(-1, 0); }, 0, { kIndex } },
        { "struct handle 0 is the zero value", [&] { return ENTRY(EngineRectMethodContains_pointEngineEngine_Vector2)(rect, 0); }, 0, {} },
        { "unbox of another type", [&] { return ENTRY(UnboxSystem_Int64)(boxed); }, 0, { kCast } },
        { "unbox of handle 0", [&] { return ENTRY(UnboxSystem_Int32)(0); }, 0, { kNull } },
        { "unbox of the right type", [&] { return ENTRY(UnboxSystem_Int32)(boxed); }, 7, {} },
        { "release of struct handle 0 does nothing", [&] { ENTRY(ReleaseEngineEngine_Rect)(0); return 0; }, 0, {} },
        { "release of a struct handle out of range", [&] { ENTRY(ReleaseEngineEngine_Rect)(501); return 0; }, 0, { kIndex } },
        { "slot without an operation", [&] { return ENTRY(ReservedMethod1918)(); }, 0, { "_SetManagedException:System.NotImplementedException" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Moves the start of the examined records past all earlier calls; otherwise a case would
        // also see the reports of the cases before it.
        m_firstRecord = m_core->CallCount();
        // No case returns a new object handle on success, so any growth of the store during the
        // call comes from exceptions.
        int32_t heldBefore = ObjectStore::Count();
        LogCapture capture;
        // The entry runs inside this expectation, so the reports, the store count and the log can
        // be read only after it.
        EXPECT_EQ(c.call(), c.expected);
        // Compares the whole list: a second report for one failure fails the case, and so does any
        // report where the list is empty.
        EXPECT_EQ(Reports(), c.reports);
        // Every failure takes one new object handle, for its exception, and logs it.
        EXPECT_EQ(ObjectStore::Count() - heldBefore, static_cast<int32_t>(c.reports.size()));
        EXPECT_EQ(capture.Texts(LogType::Exception).size(), c.reports.size());
    }
}

// A method of an instance with scalar arguments: its own short entry, which must answer,
// report, log and count exactly as the generic wrapper does, also when it hands over to it.
int32_t g_nestedInstance = 0;

// The mode chooses the path: negative throws, 0 and 1 multiply the length, and anything above 1
// calls the entry again.
int32_t LengthTimes(lang::String& s, int32_t mode)
{
    // This is the exception type of a failed instance cast too, so the report reads as kCast
    // although the instance was valid.
    if (mode < 0)
        lang::Throw<lang::InvalidCastException>(u"refused by the method");
    // The inner call passes mode 1 and therefore takes the multiplying path, which ends the
    // recursion after one level.
    if (mode > 1) // calls an entry again while its own instance is pinned
        return Wrapper<&LengthTimes>::Call(g_nestedInstance, 1) + mode;
    return s.LengthInUnits() * mode;
}
// If the short entry inherited from the generic wrapper, both Call names could mean the same
// function and the comparison below would prove nothing.
static_assert(!std::is_base_of_v<GenericWrapper<&LengthTimes>, Wrapper<&LengthTimes>>, "the short entry is the one tested");

// Runs the same operation through both wrappers with the same handle and mode, and compares
// everything that can be observed from outside.
TEST_F(WrapperTemplateTest, AnInstanceMethodsShortEntryAnswersAsTheGenericWrapper)
{
    int32_t text = NewString("hello");
    // Set before any case runs, because mode 3 reads it. It is the same string the outer call
    // uses, so one object is pinned by two calls at once.
    g_nestedInstance = text;
    int32_t released = NewString("gone");
    ObjectStore::Remove(released);
    int32_t boxed = Boxed(7);
    // The cases carry no expected values: the generic wrapper's answer is the expectation. Two
    // absolute checks after the loop keep both wrappers from being wrong in the same way.
    const struct {
        const char* what;
        int32_t handle, mode;
    } cases[] = {
        { "an instance", text, 1 },      { "a method that throws", text, -1 }, { "a nested call", text, 3 },
        { "handle 0", 0, 1 },            { "a released handle", released, 1 }, { "a handle above the store", 1 << 20, 1 },
        { "a negative handle", -1, 1 },  { "another type", boxed, 1 },
    };
    struct Seen {
        int32_t result;
        std::vector<std::string> reports, lines;
        // The number of store lookups and the net change in held objects, both as differences.
        // They show a lookup done twice or an exception object left out even when the result and
        // reports agree.
        int32_t gets, held;
    };
    // Takes the entry as a parameter so that both wrappers are measured by the same steps. The
    // counters are read before the call, since the two runs share one store and earlier runs have
    // already changed its totals.
    const auto run = [&](auto entry, int32_t handle, int32_t mode) {
        m_firstRecord = m_core->CallCount();
        const int32_t getsBefore = ObjectStore::DebugCounters().get, heldBefore = ObjectStore::Count();
        LogCapture capture;
        // The call has to finish before the reports, log lines and counters are collected for
        // Seen.
        const int32_t result = entry(handle, mode);
        return Seen{ result, Reports(), capture.Texts(), ObjectStore::DebugCounters().get - getsBefore, ObjectStore::Count() - heldBefore };
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Seen shortEntry = run(&Wrapper<&LengthTimes>::Call, c.handle, c.mode);
        const Seen generic = run(&GenericWrapper<&LengthTimes>::Call, c.handle, c.mode);
        EXPECT_EQ(shortEntry.result, generic.result);
        EXPECT_EQ(shortEntry.reports, generic.reports);
        EXPECT_EQ(shortEntry.lines, generic.lines);
        EXPECT_EQ(shortEntry.gets, generic.gets);
        EXPECT_EQ(shortEntry.held, generic.held);
    }
    // For "hello" the inner call gives 5 * 1 and the outer one adds its mode: 5 + 3 = 8.
    EXPECT_EQ(run(&Wrapper<&LengthTimes>::Call, text, 3).result, 8);
    EXPECT_EQ(run(&Wrapper<&LengthTimes>::Call, text, -1).reports, std::vector<std::string>{ kCast });
}

TEST_F(WrapperTemplateTest, TheFailureIsLoggedAndItsObjectHandedOver)
{
    LogCapture capture;
    EXPECT_EQ(ENTRY(SystemStringPropertyGet_Length)(0), 0);
    EXPECT_EQ(capture.Texts(LogType::Exception),
              std::vector<std::string>{ "System.NullReferenceException: Object reference not set to an instance of an object." });
    // The report is searched by the core call's name, from the first record of this test on. The
    // assertion below stops the test before a negative index is used to read an argument.
    int32_t report = m_core->FindCall("_SetManagedExceptionSystemNullReferenceException", m_firstRecord);
    ASSERT_GE(report, 0);
    // The first argument of the report is an object handle. It still resolves after the entry has
    // returned, so the failure path must leave the exception in the store for the receiver.
    auto exception = lang::cast<lang::Exception>(ObjectStore::GetObject(static_cast<int32_t>(m_core->CallInt(report, 0))));
    EXPECT_EQ(exception->Message(), u"Object reference not set to an instance of an object.");
}

TEST_F(WrapperTemplateTest, StructResultsAreAlwaysNewHandles)
{
    int32_t a = ENTRY(EngineRectPropertyGet_Zero)();
    int32_t b = ENTRY(EngineRectPropertyGet_Zero)();
    // Handle 0 already reads as the zero value, yet a zero rectangle as a result still gets a
    // handle of its own.
    EXPECT_NE(a, 0);
    EXPECT_NE(a, b);
    // Two handles, equal contents: results are not shared, even for a constant property.
    EXPECT_EQ(StructStore<platform::Rect>::Get(a), StructStore<platform::Rect>::Get(b));
}

TEST_F(WrapperTemplateTest, StructInstancesAreWrittenBackAfterSettersAndMethods)
{
    int32_t rect = RectHandle({ 1, 2, 10, 20 });
    // The setter changes the value behind the handle; the handle itself stays the same, as the
    // following reads through it show.
    ENTRY(EngineRectPropertySet_X)(rect, 5.5f);
    EXPECT_EQ(ENTRY(EngineRectPropertyGet_X)(rect), 5.5f);
    int32_t text = ENTRY(EngineRectMethodToString)(rect);
    EXPECT_EQ(TextOf(text), u"(x:5.50, y:2.00, width:10.00, height:20.00)");
    // Read from the store after ToString as well: a method's write-back must keep the earlier X of
    // 5.5 and leave the other three fields alone.
    EXPECT_EQ(StructStore<platform::Rect>::Get(rect), (platform::Rect{ 5.5f, 2, 10, 20 }));
}

TEST_F(WrapperTemplateTest, OutputAndByReferenceParameters)
{
    auto tryParseInt = ENTRY(SystemInt32MethodTryParse_s_resultSystemSystem_String_SystemSystem_Int32);
    int32_t number = -5;
    EXPECT_EQ(tryParseInt(NewString("42"), &number), 1);
    EXPECT_EQ(number, 42);
    // A value that neither success nor zeroing would leave, so an output that was not touched can
    // be told from one set to 0.
    number = -5;
    EXPECT_EQ(tryParseInt(Boxed(1), &number), 0); // invalid cast: the output is zeroed
    EXPECT_EQ(number, 0);

    // Struct-store output: a new handle after success; 0 after a failure, even when the failure
    // is the variable's own handle (it is read also for an output).
    auto tryParseSpan = ENTRY(SystemTimeSpanMethodTryParse_s_resultSystemSystem_String_SystemSystem_TimeSpan);
    int32_t span = 0;
    EXPECT_EQ(tryParseSpan(NewString("1.02:03:04"), &span), 1);
    ASSERT_NE(span, 0);
    // 1 day, 2 hours, 3 minutes and 4 seconds: 86400 + 7200 + 180 + 4 = 93784 seconds. At ten
    // million ticks a second this is the tick count checked below.
    EXPECT_EQ(ENTRY(SystemTimeSpanPropertyGet_TotalSeconds)(span), 93784.0);
    int32_t first = span;
    EXPECT_EQ(tryParseSpan(NewString("00:00:01"), &span), 1);
    EXPECT_NE(span, first); // the old handle stays allocated; the native core owns both
    EXPECT_EQ(StructStore<platform::TimeSpan>::Get(first).ticks, 937840000000);
    // The text is valid here, so the only thing that can fail is reading the variable's old
    // handle, which lies above the store.
    span = 501;
    EXPECT_EQ(tryParseSpan(NewString("00:00:01"), &span), 0);
    EXPECT_EQ(span, 0);

    // Struct-store by reference: a new handle after success, unchanged after a failure.
    auto smoothDamp = ENTRY(EngineVector2MethodSmoothDamp_current_target_currentVelocity_smoothTime_maxSpeed_deltaTimeEngineEngine_Vector2_EngineEngine_Vector2_EngineEngine_Vector2_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single);
    int32_t target = StructStore<platform::Vector2>::Store({ 10, 0 });
    int32_t velocity = StructStore<platform::Vector2>::Store({ 0, 0 });
    int32_t oldVelocity = velocity;
    // The current position is handle 0, thus (0, 0), and the target is (10, 0), so both the new
    // position and the new velocity must have a positive x.
    int32_t moved = smoothDamp(0, target, &velocity, 0.3f, INFINITY, 0.02f);
    EXPECT_NE(velocity, oldVelocity);
    EXPECT_GT(StructStore<platform::Vector2>::Get(moved).x, 0.0f);
    EXPECT_GT(StructStore<platform::Vector2>::Get(velocity).x, 0.0f);
    int32_t kept = velocity;
    // The failing handle is the first argument, while the velocity is valid. A by-reference
    // variable keeps its handle on failure, unlike an output, which is zeroed.
    EXPECT_EQ(smoothDamp(501, target, &velocity, 0.3f, INFINITY, 0.02f), 0);
    EXPECT_EQ(velocity, kept);

    // Class by reference: the variable receives the resulting object's handle.
    auto exchange = ENTRY(SystemThreadingInterlockedMethodExchange_location1_valueSystemSystem_String_SystemSystem_StringSystemSystem_String);
    int32_t oldText = NewString("old");
    int32_t newText = NewString("new");
    int32_t location = oldText;
    // The returned object is the old string, and it comes back under the handle it already had.
    // Struct results differ: they get a new handle each time.
    EXPECT_EQ(exchange(&location, newText), oldText);
    EXPECT_EQ(location, newText);
    // A boxed integer is no string, so reading the variable fails before anything is exchanged.
    location = Boxed(3);
    int32_t before = location;
    EXPECT_EQ(exchange(&location, newText), 0);
    EXPECT_EQ(location, before);

    // Primitive output beside a struct argument.
    auto raycast = ENTRY(EnginePlaneMethodRaycast_ray_enterEngineEngine_Ray_SystemSystem_Single);
    // The plane is y = 0 with its normal upwards; the ray starts at y = 5 and points straight
    // down, so it enters after a distance of 5.
    int32_t plane = StructStore<platform::Plane>::Store({ { 0, 1, 0 }, 0 });
    int32_t ray = StructStore<platform::Ray>::Store({ { 0, 5, 0 }, { 0, -1, 0 } });
    float enter = -1;
    EXPECT_EQ(raycast(plane, ray, &enter), 1);
    EXPECT_EQ(enter, 5.0f);
    enter = -1;
    EXPECT_EQ(raycast(plane, 501, &enter), 0);
    EXPECT_EQ(enter, 0.0f);
}

TEST_F(WrapperTemplateTest, FullStructsCrossByPointerAndByValue)
{
    // These structs need no store: arguments and instances cross as pointers to the caller's
    // memory, and results come back by value.
    MorvaneVector3 a{ 1, 2, 3 }, b{ 10, 20, 30 };
    MorvaneVector3 sum = ENTRY(EngineVector3MethodOp_Addition_a_bEngineEngine_Vector3_EngineEngine_Vector3)(&a, &b);
    EXPECT_EQ(sum.x, 11);
    EXPECT_EQ(sum.z, 33);
    MorvaneVector3 v{ 3, 0, 4 };
    EXPECT_EQ(ENTRY(EngineVector3PropertyGet_Magnitude)(&v), 5.0f);
    // The length of (3, 0, 4) is 5, so the fields become 3 / 5 and 4 / 5.
    ENTRY(EngineVector3MethodNormalize)(&v); // changed in place
    EXPECT_FLOAT_EQ(v.x, 0.6f);
    EXPECT_FLOAT_EQ(v.z, 0.8f);

    auto toAngleAxis = ENTRY(EngineQuaternionMethodToAngleAxis_angle_axisSystemSystem_Single_EngineEngine_Vector3);
    // A quaternion holds the sine and cosine of half the angle, hence 0.5 for one radian, which
    // the entry gives back as about 57.3 degrees.
    MorvaneQuaternion q{ 0, std::sin(0.5f), 0, std::cos(0.5f) }; // one radian about y
    float angle = 0;
    MorvaneVector3 axis{};
    toAngleAxis(&q, &angle, &axis);
    EXPECT_NEAR(angle, 57.29578f, 1e-3);
    EXPECT_NEAR(axis.y, 1.0f, 1e-5);
    // A null pointer is a null reference; the outputs get zero values.
    angle = 9;
    // Filled with nonzero values first, so that the zeros below prove a write.
    axis = { 9, 9, 9 };
    toAngleAxis(nullptr, &angle, &axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis.x, 0.0f);
    EXPECT_EQ(axis.y, 0.0f);
    // One null operand is enough for a zero result, although the other holds (10, 20, 30).
    MorvaneVector3 zero = ENTRY(EngineVector3MethodOp_Addition_a_bEngineEngine_Vector3_EngineEngine_Vector3)(nullptr, &b);
    EXPECT_EQ(zero.x, 0.0f);
    // One report for each of the two calls with a null pointer; the calls before them must have
    // added none.
    EXPECT_EQ(Reports(), (std::vector<std::string>{ kNull, kNull }));
}

TEST_F(WrapperTemplateTest, AFullStructColourBecomesANewColourOfFourBytes)
{
    auto toColor32 = ENTRY(EngineColor32MethodOp_Implicit_cEngineEngine_Color);
    const MorvaneColor orange{ 1.0f, 0.5f, 0.0f, 1.0f }, outOfRange{ 2.0f, -1.0f, 0.25f, 0.0f };
    const int32_t first = toColor32(&orange);
    const int32_t second = toColor32(&orange);
    EXPECT_NE(first, second); // a new struct handle every call
    const platform::Color32 a = bindings::StructStore<platform::Color32>::Get(first);
    EXPECT_EQ(a, (platform::Color32{ 255, 128, 0, 255 })); // 127.5 rounds to even
    // Channels are clamped before scaling: 2.0 gives 255 and -1.0 gives 0. 0.25 * 255 is 63.75,
    // which rounds to 64.
    EXPECT_EQ(bindings::StructStore<platform::Color32>::Get(toColor32(&outOfRange)), (platform::Color32{ 255, 0, 64, 0 }));
    EXPECT_EQ(toColor32(nullptr), 0);
    EXPECT_EQ(Reports(), (std::vector<std::string>{ kNull }));
}

TEST_F(WrapperTemplateTest, BoxAndUnboxOfPrimitivesStructsAndFullStructs)
{
    // The box holds a boolean, not the word passed in: 5 goes in and 1 comes out.
    int32_t b = ENTRY(BoxSystem_Boolean)(5);
    EXPECT_EQ(ENTRY(UnboxSystem_Boolean)(b), 1);
    EXPECT_NE(ENTRY(BoxSystem_Int32)(7), ENTRY(BoxSystem_Int32)(7)); // every box is a new object
    EXPECT_EQ(ENTRY(UnboxSystem_Double)(ENTRY(BoxSystem_Double)(2.5)), 2.5);
    EXPECT_EQ(ENTRY(UnboxSystem_Char)(ENTRY(BoxSystem_Char)(0xE9)), 0xE9);
    // The largest value has all 64 bits set, so a path through a narrower type or a double would
    // change it.
    EXPECT_EQ(ENTRY(UnboxSystem_UInt64)(ENTRY(BoxSystem_UInt64)(UINT64_MAX)), UINT64_MAX);

    int32_t rect = RectHandle({ 1, 2, 3, 4 });
    int32_t boxedRect = ENTRY(BoxEngine_Rect)(rect);
    // Unboxing a struct stores a copy under a new struct handle, which is independent of the one
    // that was boxed.
    int32_t copy = ENTRY(UnboxEngine_Rect)(boxedRect);
    EXPECT_NE(copy, rect);
    EXPECT_EQ(StructStore<platform::Rect>::Get(copy), (platform::Rect{ 1, 2, 3, 4 }));
    // The object is a boxed rectangle, so this fails with handle 0 and causes the single cast
    // report expected at the end.
    EXPECT_EQ(ENTRY(UnboxEngine_Vector2)(boxedRect), 0);

    MorvaneQuaternion q{ 1, 2, 3, 4 };
    MorvaneQuaternion back = ENTRY(UnboxEngine_Quaternion)(ENTRY(BoxEngine_Quaternion)(&q));
    EXPECT_EQ(back.w, 4);
    EXPECT_EQ(Reports(), std::vector<std::string>{ kCast });
}

} // namespace
} // namespace bindings::tests

namespace bindings::tests {
namespace {

TEST_F(WrapperTemplateTest, EnumerationsCrossAsTheirUnderlyingValue)
{
    int32_t boxed = ENTRY(BoxEngine_ScreenOrientation)(3);
    // The box remembers which enumeration it holds, not just the number 3; that is why ToString
    // gives the member's name.
    auto object = lang::cast<lang::BoxBase>(ObjectStore::GetObject(boxed));
    EXPECT_EQ(object->ValueType().Name(), "ScreenOrientation");
    EXPECT_EQ(object->ToString(), u"LandscapeLeft");
    EXPECT_EQ(ENTRY(UnboxEngine_ScreenOrientation)(boxed), 3);
    // The held type decides, not the number: the same box gives 3 above and a cast failure here.
    EXPECT_EQ(ENTRY(UnboxEngine_RuntimePlatform)(boxed), 0); // a box of another enumeration
    EXPECT_EQ(Reports(), std::vector<std::string>{ "_SetManagedException:System.InvalidCastException" });
}

} // namespace
} // namespace bindings::tests
