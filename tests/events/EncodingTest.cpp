// The value encoding of event messages and HostEvents.SendToCpp, read back from the texts and
// lengths the fake native core received.
#include "tests/events/EventsFixture.h"

#include "bindings/runtime/StructStore.h"
#include "host/HostEvents.h"
#include "host/HostEvents2.h"
#include "host/UReflection.h"
#include "lang/Box.h"
#include "lang/TextCodec.h"
#include "platform/app/ScreenOrientation.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"
#include "tests/baselib/PythonTool.h"

#include <cmath>

namespace events_tests {
namespace {

using host::HostEvents;
using host::UReflection;
using lang::BoxValue;
using lang::Ref;

std::string Encode(const Ref<lang::Object>& value) { return lang::ToUtf8(UReflection::GetStringFromObject(value)); }

// python3's '%.15g' of a 32-bit float widened to a double: the number text inside the
// positional range.
std::string PythonFloatText(float value)
{
    auto out = baselib_tests::RunPython("import struct,sys\nv=struct.unpack('<f',struct.pack('<f',float(sys.stdin.read())))[0]\n"
                                        "print('%.15g' % v, end='')\n",
                                        std::to_string(static_cast<double>(value)));
    return out.value_or("<no python3>");
}

using EncodingTest = EventsTest;

TEST_F(EncodingTest, ValuesOfEachKindTakeTheirRowInTheTablesOrder)
{
    auto held = platform::GameObject::Create(u"Held");
    const int32_t heldHandle = Hold(held);
    auto fresh = platform::GameObject::Create(u"Fresh");

    struct Case {
        const char* what;
        Ref<lang::Object> value;
        std::string expected;
    };
    const Case cases[] = {
        { "true", BoxValue<bool>(true), "float,1" },
        { "false is the word", BoxValue<bool>(false), "float,false" },
        { "float 0.5", BoxValue<float>(0.5f), "float,0.5" },
        { "float below 1e-5", BoxValue<float>(-0.000001f), "float,0" },
        { "double 1e15 leaves the positional range", BoxValue<double>(1e15), "float,1E+15" },
        { "double 1e-5 is at the edge of the zero rule", BoxValue<double>(1e-5), "float,1E-05" },
        { "int32", BoxValue<int32_t>(-42), "float,-42" },
        { "uint32", BoxValue<uint32_t>(4000000000u), "float,4000000000" },
        { "uint64", BoxValue<uint64_t>(12345678901ull), "float,12345678901" },
        { "enum member", BoxValue(platform::ScreenOrientation::LandscapeLeft), "enum,ScreenOrientation.LandscapeLeft" },
        { "text with a separator is not escaped", lang::Str(u"a|b,c"), "string,a|b,c" },
        { "held object keeps its handle", held, "object,GameObject," + std::to_string(heldHandle) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Encode(c.value), c.expected) << c.what;

    const std::string freshText = Encode(fresh);
    EXPECT_EQ(freshText, "newobject,GameObject," + HandleOf(fresh)) << "a fresh object is stored by this very encoding";
    EXPECT_NE(HandleOf(fresh), "0");
    EXPECT_EQ(Encode(fresh), "object,GameObject," + HandleOf(fresh)) << "the second encoding finds it held";
}

TEST_F(EncodingTest, FloatsAreWidenedToDoublesBeforeTheirText)
{
    for (float value : { 0.1f, 0.25f, 3.3f, -1234.5677f }) {
        const std::string expected = PythonFloatText(value);
        if (expected == "<no python3>")
            GTEST_SKIP() << "python3 missing";
        EXPECT_EQ(Encode(BoxValue<float>(value)), "float," + expected) << value;
    }
    EXPECT_EQ(Encode(BoxValue<float>(0.1f)), "float,0.100000001490116");
}

TEST_F(EncodingTest, AStructValueGetsAFreshStructHandleEveryTime)
{
    const Ref<lang::Object> vector = BoxValue(platform::Vector2 { 1.5f, -2.0f });
    const std::string first = Encode(vector);
    const std::string second = Encode(vector);
    ASSERT_EQ(first.rfind("newstruct,Vector2,", 0), 0u) << first;
    ASSERT_EQ(second.rfind("newstruct,Vector2,", 0), 0u) << second;
    const int32_t firstHandle = std::stoi(first.substr(18));
    const int32_t secondHandle = std::stoi(second.substr(18));
    EXPECT_GT(firstHandle, 0);
    EXPECT_NE(firstHandle, secondHandle);
    EXPECT_EQ(bindings::StructStore<platform::Vector2>::Get(secondHandle), (platform::Vector2 { 1.5f, -2.0f }));
}

TEST_F(EncodingTest, AStructValueHeldByTheObjectStoreIsWrittenWithItsSimpleNameAndObjectHandle)
{
    const Ref<lang::Object> vector = BoxValue(platform::Vector2 { 3.0f, 4.0f });
    const int32_t handle = Hold(vector);
    // An equal box counts as the same entry.
    EXPECT_EQ(Encode(BoxValue(platform::Vector2 { 3.0f, 4.0f })), "struct,Vector2," + std::to_string(handle));
}

TEST_F(EncodingTest, AValueTypeWithoutAStructStoreFailsWithTheStoresArgumentException)
{
    // Signed 64-bit integers are not numbers here: they take the struct rows.
    try {
        Encode(BoxValue<int64_t>(5));
        FAIL() << "no failure";
    } catch (const lang::ThrownException& e) {
        EXPECT_EQ(e.Object()->GetType().FullName(), "System.Reflection.TargetInvocationException");
        ASSERT_TRUE(e.Object()->InnerException());
        EXPECT_EQ(e.Object()->InnerException()->GetType().FullName(), "System.ArgumentException");
    }
}

TEST_F(EncodingTest, SendToCppJoinsTheEncodingsAndLowerCasesTheName)
{
    auto button = platform::GameObject::Create(u"Button");
    HostEvents::SendToCpp(u"onClick", button, {});
    const std::string h = HandleOf(button);
    HostEvents::SendToCpp(u"onValueChanged", button, { BoxValue<float>(0.25f), lang::Str(u"é|x") });

    const std::vector<std::string> expected = {
        "onclick,7,newobject,GameObject," + h + "," + std::to_string(21 + h.size()),
        // "é" is two UTF-8 bytes and one UTF-16 unit: the lengths count units.
        "onvaluechanged,14,object,GameObject," + h + "|float,0.25|string,é|x," + std::to_string(40 + h.size()),
    };
    EXPECT_EQ(Messages(), expected);
}

// The encoder keeps the last name's text, the last type's name and the last enumeration
// member's text: names, types and members that alternate (in place, in one buffer) each keep
// their own text, long texts and non-ASCII ones included.
TEST_F(EncodingTest, AlternatingNamesTypesAndMembersEachKeepTheirText)
{
    auto sender = platform::GameObject::Create(u"S");
    const std::string h = std::to_string(Hold(sender));
    std::u16string name = u"onSomethingLongEnoughToLeaveShortStrings";
    const std::u16string other = u"onOtherÉvénementLongEnoughToLeaveShortStrings";
    const struct {
        Ref<lang::Object> value;
        std::string text;
    } values[] = {
        { BoxValue(platform::ScreenOrientation::LandscapeLeft), "enum,ScreenOrientation.LandscapeLeft" },
        { BoxValue(platform::ScreenOrientation::Portrait), "enum,ScreenOrientation.Portrait" },
        { lang::Str(u"x"), "string,x" },
        { BoxValue(platform::ScreenOrientation::LandscapeLeft), "enum,ScreenOrientation.LandscapeLeft" },
    };
    std::vector<std::string> expected;
    for (int round = 0; round < 2; ++round)
        for (const auto& v : values) {
            const bool first = expected.size() % 2 == 0;
            name[2] = first ? u'S' : u'T'; // the same buffer with another text
            HostEvents::SendToCpp(first ? std::u16string_view(name) : std::u16string_view(other), sender, { v.value, sender });
            const std::string values8 = "object,GameObject," + h + "|" + v.text + "|object,GameObject," + h;
            const std::string lowered = first ? lang::text::EncodeUtf8(name) : "onotherévénementlongenoughtoleaveshortstrings";
            std::string lower = lowered;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            expected.push_back(lower + "," + std::to_string(first ? name.size() : other.size()) + "," + values8 + "," +
                               std::to_string(values8.size()));
        }
    EXPECT_EQ(Messages(), expected);
}

TEST_F(EncodingTest, TheNameLengthIsTheGivenNamesAndTheNameIsLowerCasedUnderTheCulture)
{
    auto sender = platform::GameObject::Create(u"S");
    HostEvents::SendToCpp(lang::Str(u"ÉVÉNEMENT"), sender, host::HostEvents2::Values({}));
    const std::string values = "newobject,GameObject," + HandleOf(sender);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "événement,9," + values + "," + std::to_string(values.size()) }));
}

TEST_F(EncodingTest, OneObjectAsSenderAndValueIsStoredOnceAndWrittenNewThenHeld)
{
    auto go = platform::GameObject::Create(u"Twice");
    HostEvents::SendToCpp(u"OnSelf", go, { go });
    const std::string h = HandleOf(go);
    const std::string values = "newobject,GameObject," + h + "|object,GameObject," + h;
    EXPECT_EQ(Messages(), (std::vector<std::string> { "onself,6," + values + "," + std::to_string(values.size()) }));
}

TEST_F(EncodingTest, ANullValueOrSenderDeliversNothingAndKeepsTheHandlesAlreadyMade)
{
    auto go = platform::GameObject::Create(u"Sender");
    auto value = platform::GameObject::Create(u"Value");
    EXPECT_THROW(HostEvents::SendToCpp(u"e", go, { value, nullptr }), lang::ThrownException);
    EXPECT_THROW(HostEvents::SendToCpp(u"e", nullptr, {}), lang::ThrownException);
    EXPECT_THROW(HostEvents::SendToCpp(lang::Str(u"e"), go, nullptr), lang::ThrownException);
    EXPECT_THROW(HostEvents::SendToCpp(nullptr, go, host::HostEvents2::Values({})), lang::ThrownException);
    EXPECT_TRUE(Messages().empty());
    EXPECT_NE(HandleOf(go), "0");
    EXPECT_NE(HandleOf(value), "0");
}

TEST_F(EncodingTest, AFullObjectStoreWritesHandleZeroWithItsErrorLine)
{
    bindings::ObjectStore::Init(1);
    Hold(lang::Str(u"the only slot"));
    auto go = platform::GameObject::Create(u"NoRoom");
    platform::LogCapture capture;
    HostEvents::SendToCpp(u"Full", go, {});
    EXPECT_EQ(Messages(), (std::vector<std::string> { "full,4,newobject,GameObject,0,22" }));
    EXPECT_EQ(capture.Texts(platform::LogType::Error),
              (std::vector<std::string> { "no more objects available to store object=Engine.GameObject" }));
}

TEST_F(EncodingTest, HostEvents2ReachesSendToCppByNameAndItsFailuresComeBackWrapped)
{
    auto go = platform::GameObject::Create(u"Proxy");
    host::HostEvents2::SendToCpp(lang::Str(u"onPeerConnected"), go, host::HostEvents2::Values({ BoxValue<uint64_t>(7) }));
    const std::string values = "newobject,GameObject," + HandleOf(go) + "|float,7";
    EXPECT_EQ(Messages(), (std::vector<std::string> { "onpeerconnected,15," + values + "," + std::to_string(values.size()) }));

    for (auto send : { +[](const Ref<lang::Object>&) { host::HostEvents2::SendToCpp(lang::Str(u"e"), nullptr, host::HostEvents2::Values({})); },
                       +[](const Ref<lang::Object>& sender) {
                           host::HostEvents2::SendToCpp(lang::Str(u"e"), sender, host::HostEvents2::Values({ nullptr }));
                       } }) {
        try {
            send(go);
            ADD_FAILURE() << "no failure";
        } catch (const lang::ThrownException& e) {
            EXPECT_EQ(e.Object()->GetType().FullName(), "System.Reflection.TargetInvocationException");
            ASSERT_TRUE(e.Object()->InnerException());
            EXPECT_EQ(e.Object()->InnerException()->GetType().FullName(), "System.NullReferenceException");
        }
    }
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(EncodingTest, TypesAddedLaterJoinTheOneHostAssembly)
{
    host::HostAssembly::AddTypes("test", [](lang::Assembly& assembly) {
        assembly.AddType("Morvane", "UMorvaneHostBridgeProbe")
            .AddMethod(lang::MethodInfo("Answer", {}, [](const lang::ObjectArgs&) { return BoxValue<int32_t>(42); }));
    });
    host::HostAssembly::AddTypes("test", [](lang::Assembly& assembly) {
        assembly.AddType("Morvane", "UMorvaneHostBridgeProbe")
            .AddMethod(lang::MethodInfo("Answer", {}, [](const lang::ObjectArgs&) { return BoxValue<int32_t>(43); }));
    });
    int loaded = 0;
    for (const auto& assembly : lang::AssemblyLoader::Instance().Loaded())
        loaded += assembly->Name() == host::HostAssembly::kName;
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(lang::Unbox<int32_t>(host::LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane", "Morvane.UMorvaneHostBridgeProbe",
                                                                              "Answer", std::nullopt)),
              43);
    auto go = platform::GameObject::Create(u"Still");
    host::HostEvents2::SendToCpp(lang::Str(u"e"), go, host::HostEvents2::Values({}));
    EXPECT_EQ(Messages().size(), 1u);
    host::HostAssembly::ResetForTests();
    host::HostAssembly::Register();
}

} // namespace
} // namespace events_tests
