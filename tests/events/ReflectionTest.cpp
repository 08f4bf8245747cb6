// The reflection facility of UReflection over one registered type: every answer text.
#include "tests/events/EventsFixture.h"

#include "host/UReflection.h"
#include "lang/Box.h"
#include "platform/math/Vector2.h"
#include "platform/scene/GameObject.h"

#include <cstring>

namespace events_tests {
namespace {

using host::UReflection;
using lang::BoxValue;
using lang::Ref;

// The registered type: fields, a property shadowing a field, overloads, a method on another
// probe, a failing method, one without a result, a static method.
class Probe final : public platform::Component {
    MORVANE_OBJECT_TYPE(Probe)
public:
    Probe() = default;
    int32_t count = 5;
    float ratio = 0.5f;
    std::u16string label = u"probe";
    bool on = true;
    int16_t small = 3;
    uint64_t hits = 0;
};

const lang::TypeInfo& Probe::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane.Tests", .name = "Probe",
                                                           .baseType = &platform::Component::StaticType() });
    return type;
}

Probe& Self(const lang::Object& o) { return const_cast<Probe&>(static_cast<const Probe&>(o)); }

template <class T, T Probe::*Member>
lang::FieldInfo Field(const char* name)
{
    return lang::FieldInfo(
        name, lang::TypeOf<T>(), [](const lang::Object& o) -> Ref<lang::Object> { return BoxValue<T>(Self(o).*Member); },
        [](lang::Object& o, const Ref<lang::Object>& v) { Self(o).*Member = lang::Unbox<T>(v); });
}

void RegisterProbe()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& r = lang::MemberRegistry::Instance();
    const lang::TypeInfo& t = Probe::StaticType();
    auto text = [](const char16_t* s) { return lang::Str(s); };
    r.AddField(t, Field<int32_t, &Probe::count>("count"));
    r.AddField(t, Field<float, &Probe::ratio>("ratio"));
    r.AddField(t, Field<bool, &Probe::on>("on"));
    r.AddField(t, Field<int16_t, &Probe::small>("small"));
    r.AddField(t, Field<uint64_t, &Probe::hits>("hits"));
    r.AddField(t, lang::FieldInfo(
                      "label", lang::String::StaticType(), [](const lang::Object& o) -> Ref<lang::Object> { return lang::Str(Self(o).label); },
                      [](lang::Object& o, const Ref<lang::Object>& v) { Self(o).label = lang::deref(lang::cast<lang::String>(v)).Units(); }));
    r.AddField(t, lang::FieldInfo("title", lang::String::StaticType(), [=](const lang::Object&) -> Ref<lang::Object> { return text(u"from field"); },
                                  [](lang::Object&, const Ref<lang::Object>&) {}));
    r.AddField(t, lang::FieldInfo("secret", lang::TypeOf<int32_t>(), [](const lang::Object&) -> Ref<lang::Object> { return BoxValue<int32_t>(1); },
                                  [](lang::Object&, const Ref<lang::Object>&) {}, lang::Visibility::NonPublic));
    r.AddProperty(t, lang::PropertyInfo("title", lang::String::StaticType(), [=](const lang::Object&) -> Ref<lang::Object> { return text(u"from property"); }));
    r.AddMethod(t, lang::MethodInfo("Add", { "Int32", "Int32" }, [](const Ref<lang::Object>&, const lang::ObjectArgs& a) -> Ref<lang::Object> {
        return BoxValue<int32_t>(lang::Unbox<int32_t>(a[0]) + lang::Unbox<int32_t>(a[1]));
    }));
    r.AddMethod(t, lang::MethodInfo("Echo", { "String" }, [](const Ref<lang::Object>&, const lang::ObjectArgs& a) { return a[0]; }));
    r.AddMethod(t, lang::MethodInfo("Pick", { "String" }, [=](const Ref<lang::Object>&, const lang::ObjectArgs&) -> Ref<lang::Object> { return text(u"text"); }));
    r.AddMethod(t, lang::MethodInfo("Pick", { "Int32" }, [=](const Ref<lang::Object>&, const lang::ObjectArgs&) -> Ref<lang::Object> { return text(u"number"); }));
    r.AddMethod(t, lang::MethodInfo("Take", { "Morvane.Tests.Probe" }, [](const Ref<lang::Object>&, const lang::ObjectArgs& a) -> Ref<lang::Object> {
        return lang::Str(u"took " + lang::cast<Probe>(a[0])->label);
    }));
    r.AddMethod(t, lang::MethodInfo("Fail", {}, [](const Ref<lang::Object>&, const lang::ObjectArgs&) -> Ref<lang::Object> {
        lang::Throw<lang::InvalidOperationException>(u"broken");
    }));
    r.AddMethod(t, lang::MethodInfo("Nothing", {}, [](const Ref<lang::Object>&, const lang::ObjectArgs&) -> Ref<lang::Object> { return nullptr; }));
    r.AddMethod(t, lang::MethodInfo("Flag", { "Boolean" }, [](const Ref<lang::Object>&, const lang::ObjectArgs& a) { return a[0]; }));
    r.AddMethod(t, lang::MethodInfo("Twice", { "Double" }, [](const lang::ObjectArgs& a) -> Ref<lang::Object> {
        return BoxValue<double>(2 * lang::Unbox<double>(a[0]));
    }));
    r.AddMethod(t, lang::MethodInfo("Hidden", {}, [](const Ref<lang::Object>&, const lang::ObjectArgs&) -> Ref<lang::Object> { return nullptr; },
                                    lang::Visibility::NonPublic));
}

class ReflectionTest : public EventsTest {
protected:
    void SetUp() override
    {
        EventsTest::SetUp();
        RegisterProbe();
        m_sceneObject = platform::GameObject::Create(u"Ship");
        m_probe = m_sceneObject->AddComponent<Probe>();
        m_handle = Hold(m_probe);
        auto otherObject = platform::GameObject::Create(u"Other");
        m_other = otherObject->AddComponent<Probe>();
        m_other->label = u"other";
        m_otherHandle = Hold(m_other);
        m_notAProbe = Hold(lang::Str(u"not a probe"));
    }
    std::string Call(int32_t handle, std::u16string_view method, std::u16string_view arguments)
    {
        std::u16string answer;
        UReflection::TriggerFunction(handle, method, arguments, answer);
        return lang::text::EncodeUtf8(answer);
    }
    std::string Get(int32_t handle, std::u16string_view name)
    {
        std::u16string answer;
        UReflection::TriggerGet(handle, name, answer);
        return lang::text::EncodeUtf8(answer);
    }
    std::string SetOnComponent(std::u16string_view object, std::u16string_view component, std::u16string_view field, std::u16string_view value)
    {
        std::u16string answer;
        UReflection::SetValueOnSceneObjectComponent(object, component, field, value, answer);
        return lang::text::EncodeUtf8(answer);
    }

    Ref<platform::GameObject> m_sceneObject;
    Ref<Probe> m_probe, m_other;
    int32_t m_handle = 0, m_otherHandle = 0, m_notAProbe = 0;
};

TEST_F(ReflectionTest, AnswersOfCallsByName)
{
    const std::u16string other = u"3" + lang::text::WidenAscii(std::to_string(m_otherHandle));
    const std::u16string string = u"3" + lang::text::WidenAscii(std::to_string(m_notAProbe));
    struct Case {
        int32_t handle;
        std::u16string method, arguments;
        std::string answer;
    };
    const Case cases[] = {
        { 0, u"Add", u"11,12", " object not found" },
        { 9999, u"Add", u"11,12", " object not found" },
        { m_handle, u"Add", u"117,15", "float,22" },                 // each item without its tag: 17 and 5
        { m_handle, u"Add", u"117", " MethodInfo not found" },      // no overload with one parameter
        { m_handle, u"Add", u"227,15", " MethodInfo not found" },   // a text item for a number parameter
        { m_handle, u"Add", u"917,x5", "float,22" },                 // other tags are accepted
        { m_handle, u"Echo", u"2hello", "string,hello" },
        { m_handle, u"Echo", u"\"2a,b\"", "string,a,b" },           // a quoted item keeps its comma
        { m_handle, u"Pick", u"15", "string,number" },
        { m_handle, u"Pick", u"2x", "string,text" },
        { m_handle, u"Take", other, "string,took other" },
        { m_handle, u"Take", string, " MethodInfo not found" },     // not a probe
        { m_handle, u"Take", u"39999", " MethodInfo not found" },   // an empty handle
        { m_handle, u"Fail", u"",
          "System.Reflection.TargetInvocationException: Exception has been thrown by the target of an invocation. ---> "
          "System.InvalidOperationException: broken" },
        { m_handle, u"Nothing", u"", "null" },
        { m_handle, u"Flag", u"1TRUE", "float,1" },
        { m_handle, u"Flag", u"11", "float,1" },
        { m_handle, u"Flag", u"1yes", "float,false" },
        { m_handle, u"Twice", u"\"12,5\"", "float,5" },             // ',' is a decimal point too, inside quotes
        { m_handle, u"Twice", u"12,5", " MethodInfo not found" },   // unquoted it makes two items
        { m_handle, u"Add", u"1x,15", "float,4" },                  // a text that is not a number reads as -1
        { m_handle, u"Twice", u"12.25", "float,4.5" },
        { m_handle, u"Hidden", u"", " MethodInfo not found" },
        { m_handle, u"Missing", u"", " MethodInfo not found" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Call(c.handle, c.method, c.arguments), c.answer) << lang::text::EncodeUtf8(c.method) << "(" << lang::text::EncodeUtf8(c.arguments) << ")";

    const lang::MethodInfo* add = lang::MemberRegistry::Instance().Methods(Probe::StaticType(), "Add").at(0);
    EXPECT_EQ(lang::text::EncodeUtf8(UReflection::TriggerFunction(m_probe, *add, u"11,12,13")), "paramslist count=2 given=11,12,13");
}

TEST_F(ReflectionTest, AnswersOfReadsAndWritesByName)
{
    EXPECT_EQ(Get(0, u"count"), " object not found");
    EXPECT_EQ(Get(m_handle, u"count"), "float,5");
    EXPECT_EQ(Get(m_handle, u"title"), "string,from property") << "the property wins over the field";
    EXPECT_EQ(Get(m_handle, u"secret"), "no field or property with this name");
    EXPECT_EQ(Get(m_handle, u"nothing"), "no field or property with this name");

    UReflection::TriggerSet(m_handle, u"count", u"142");
    UReflection::TriggerSet(m_handle, u"ratio", u"12.5");
    UReflection::TriggerSet(m_handle, u"label", u"2renamed");
    UReflection::TriggerSet(m_handle, u"on", u"1false");
    UReflection::TriggerSet(m_handle, u"missing", u"11");
    UReflection::TriggerSet(0, u"count", u"17");
    EXPECT_EQ(m_probe->count, 42);
    EXPECT_EQ(m_probe->ratio, 2.5f);
    EXPECT_EQ(m_probe->label, u"renamed");
    EXPECT_FALSE(m_probe->on);

    EXPECT_EQ(SetOnComponent(u"Nowhere", u"Probe", u"count", u"1"), " sceneObject not found");
    EXPECT_EQ(SetOnComponent(u"Ship", u"Rigidbody", u"count", u"1"), " Component not found");
    EXPECT_EQ(SetOnComponent(u"Ship", u"Probe", u"speed", u"1"), " FieldInfo not found");
    platform::LogCapture capture;
    EXPECT_EQ(SetOnComponent(u"Ship", u"Tests.Probe", u"ratio", u"0,75"), "ok");
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { "SetValue Ship-Tests.Probe-ratio-0,75" }));
    EXPECT_EQ(m_probe->ratio, 0.75f);
    EXPECT_EQ(SetOnComponent(u"Ship", u"Probe", u"hits", u"4000000000"), "ok");
    EXPECT_EQ(m_probe->hits, 4000000000u);
    EXPECT_EQ(SetOnComponent(u"Ship", u"Probe", u"on", u"TRUE"), "ok");
    EXPECT_TRUE(m_probe->on);
    EXPECT_EQ(SetOnComponent(u"Ship", u"Probe", u"small", u"9"), "fieldtype=System.Int16 not compatible with value=9");
    EXPECT_EQ(m_probe->small, 3);

    auto field = [](const char* name) { return lang::MemberRegistry::Instance().TryFindPublicField(Probe::StaticType(), name); };
    EXPECT_EQ(lang::text::EncodeUtf8(UReflection::GetFieldValue(m_probe, *field("on"))), "true");
    EXPECT_EQ(lang::text::EncodeUtf8(UReflection::GetFieldValue(m_probe, *field("ratio"))), "0.75");
    EXPECT_EQ(lang::text::EncodeUtf8(UReflection::GetFieldValue(m_probe, *field("count"))), "42");
    EXPECT_EQ(lang::text::EncodeUtf8(UReflection::GetFieldValue(m_probe, *field("label"))), "renamed");
    EXPECT_EQ(lang::text::EncodeUtf8(UReflection::GetFieldValue(m_probe, *field("small"))), "not found");
}

TEST_F(ReflectionTest, ConversionsTypesAndStructBlocks)
{
    platform::LogCapture capture;
    EXPECT_EQ(UReflection::GetObjectFromStringAndType(&Probe::StaticType(), u"9999"), nullptr);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string> { " object not found" }));
    EXPECT_EQ(UReflection::GetObjectFromStringAndType(&Probe::StaticType(), lang::text::WidenAscii(std::to_string(m_otherHandle))), m_other);
    EXPECT_EQ(lang::Unbox<uint32_t>(UReflection::GetObjectFromStringAndType(&lang::TypeOf<uint32_t>(), u"7.9")), 7u);
    EXPECT_TRUE(UReflection::strtoboolean(u"tRuE"));
    EXPECT_TRUE(UReflection::strtoboolean(u"1"));
    EXPECT_FALSE(UReflection::strtoboolean(u"yes"));

    EXPECT_TRUE(UReflection::GetTypeByName("Morvane.HostEvents"));
    EXPECT_FALSE(UReflection::GetTypeByName("Morvane.Nowhere"));
    EXPECT_EQ(UReflection::TriggerFunctionOnSceneObjectComponent(u"Ship", u"Probe", u"Add", u"11,12"), nullptr);
    EXPECT_EQ(UReflection::GetValueOnSceneObjectComponent(u"Ship", u"Probe", u"count"), nullptr);

    // A block is never freed: the first address still holds its value after the second.
    auto* first = static_cast<const platform::Vector2*>(UReflection::StructToPtr(BoxValue(platform::Vector2 { 1.5f, -2.0f })));
    EXPECT_EQ(UReflection::tempptr, first);
    auto* second = static_cast<const platform::Vector2*>(UReflection::StructToPtr(BoxValue(platform::Vector2 { 3.0f, 4.0f })));
    EXPECT_EQ(UReflection::tempptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(*first, (platform::Vector2 { 1.5f, -2.0f }));
    EXPECT_EQ(*second, (platform::Vector2 { 3.0f, 4.0f }));
    EXPECT_THROW(UReflection::StructToPtr(nullptr), lang::ThrownException);
    EXPECT_THROW(UReflection::StructToPtr(m_probe), lang::ThrownException);
}

} // namespace
} // namespace events_tests
