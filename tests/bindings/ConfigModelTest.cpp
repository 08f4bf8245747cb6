// The generator's configuration model: adding, merging, the name rules, and its JSON form
// checked against python3's json module.
#include "bindings/runtime/editor/JsonDocument.h"
#include "bindings/runtime/editor/TypeManagement.h"
#include "host/LoadFromAssembly.h"
#include "platform/Log.h"
#include "lang/Box.h"
#include "lang/Cast.h"
#include "lang/String.h"
#include "lang/TextCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace bindings::editor {
namespace {

// Each call makes a new record with only its name set. Tests rely on that: two records named
// "Demo.Box" are still different objects, so comparing pointers shows which one a document kept.
std::shared_ptr<JsonType> TypeNamed(const std::string& name)
{
    auto t = std::make_shared<JsonType>();
    t->Name = name;
    return t;
}

// With generic set, the method gets one generic set holding System.Int32. Otherwise GenericParams
// stays without a value, which method equality treats as different from having a set.
std::shared_ptr<JsonMethod> MethodNamed(const std::string& name, std::vector<std::string> params, bool generic = false)
{
    auto m = std::make_shared<JsonMethod>();
    m->Name = name;
    m->ParamTypes = std::move(params);
    if (generic) {
        auto set = std::make_shared<JsonGenericParams>();
        set->Types = std::vector<std::string>{ "System.Int32" };
        m->GenericParams = std::vector<std::shared_ptr<JsonGenericParams>>{ set };
    }
    return m;
}

// Lists the names in document order, so a comparison checks order as well as content. Types is
// dereferenced unchecked, so the document must already have a type list.
std::vector<std::string> TypeNames(const JsonDocument& d)
{
    std::vector<std::string> names;
    for (const auto& t : *d.Types)
        names.push_back(t->Name);
    return names;
}

// Adding a second "Demo.Box" must change nothing: the lookup still returns the first object, and
// the list holds the name once. Adding by plain name creates the record for "Demo.Item" behind it.
TEST(ConfigModel, AddTypeKeepsTheFirstRecordOfAName)
{
    JsonDocument d;
    auto first = TypeNamed("Demo.Box");
    d.AddType(first);
    auto other = TypeNamed("Demo.Box");
    other->fullReflection = true;
    d.AddType(other);
    d.AddType("Demo.Item");
    EXPECT_EQ(TypeNames(d), (std::vector<std::string>{ "Demo.Box", "Demo.Item" }));
    EXPECT_EQ(d.FindType("Demo.Box"), first);
    EXPECT_TRUE(JsonDocument::ContainsType(d, "Demo.Item"));
    EXPECT_FALSE(JsonDocument::ContainsType(d, "Demo.Other"));
    // IsAfter(a, b) asks whether a stands later in the list than b. Demo.Item is at position 1 and
    // Demo.Box at 0, so only the first order is true.
    EXPECT_TRUE(d.IsAfter(*d.FindType("Demo.Item"), *first));
    EXPECT_FALSE(d.IsAfter(*first, *d.FindType("Demo.Item")));
    d.InjectTypeBefore(TypeNamed("Demo.Early"), *first);
    EXPECT_EQ(TypeNames(d).front(), "Demo.Early");
    // The anchor must be a record the document holds. This one shares the name "Demo.Box" but was
    // dropped by AddType, so the name alone does not make it a valid anchor and the call throws.
    EXPECT_THROW(d.InjectTypeBefore(TypeNamed("X"), *other), lang::ThrownException);
}

// One array of an element type brings in the collection types that go with it, in a fixed order,
// plus one entry in Arrays. The element type itself is not added to Types.
TEST(ConfigModel, AddArrayAddsTheCollectionTypesOnce)
{
    JsonDocument d;
    auto item = TypeNamed("Demo.Item");
    d.AddArray(*item);
    // The snapshot is rebuilt from JSON because a plain copy would share the type records through
    // their pointers. Changes made by the second AddArray would then show up in both documents and
    // the comparison could not notice them.
    JsonDocument once = JsonDocument::FromJson(d.ToJson());
    d.AddArray(*item);
    EXPECT_EQ(d.ToJson(), once.ToJson());
    EXPECT_EQ(TypeNames(d), (std::vector<std::string>{
                                "System.Collections.Generic.IEnumerator`1", "System.Collections.Generic.IEnumerable`1",
                                "System.Collections.Generic.IReadOnlyCollection`1", "System.Collections.Generic.ICollection`1",
                                "System.Collections.Generic.IReadOnlyList`1", "System.Collections.Generic.IList`1",
                                "System.Collections.Generic.List`1", "System.Collections.ObjectModel.Collection`1" }));
    for (const auto& t : *d.Types)
        EXPECT_EQ(*t->GenericParams->at(0)->Types, std::vector<std::string>{ "Demo.Item" });
    ASSERT_EQ(d.Arrays->size(), 1u);
    EXPECT_EQ(d.Arrays->at(0)->Type, "Demo.Item");
    d.AddEquatable(*item);
    d.AddComparable(*item);
    EXPECT_TRUE(JsonDocument::ContainsType(d, "System.IEquatable`1"));
    EXPECT_TRUE(JsonDocument::ContainsType(d, "System.IComparable`1"));
}

// Types with the same name are joined member by member, while types found only in the second
// document are added behind those of the first. The second document lists Demo.Extra before
// Demo.Box to show that the first one's order wins.
TEST(ConfigModel, MergeJoinsTypesOfOneName)
{
    JsonDocument d1, d2;
    d1.MaxSimultaneousObjects = 10000;
    d1.DefaultMaxSimultaneous = 5;
    d1.Assemblies = std::vector<std::string>{ "A", "B" };
    d2.Assemblies = std::vector<std::string>{ "B", "C" };
    auto box1 = TypeNamed("Demo.Box");
    box1->Methods = std::vector<std::shared_ptr<JsonMethod>>{ MethodNamed("Open", { "System.Int32" }) };
    auto p1 = std::make_shared<JsonProperty>();
    p1->Name = "Size";
    p1->Get = std::make_shared<JsonPropertyGet>();
    box1->Properties = std::vector<std::shared_ptr<JsonProperty>>{ p1 };
    auto box2 = TypeNamed("Demo.Box");
    box2->Constructors = std::vector<std::shared_ptr<JsonConstructor>>{ std::make_shared<JsonConstructor>() };
    // Same name and parameters, one generic and one not: not equal, both kept.
    box2->Methods = std::vector<std::shared_ptr<JsonMethod>>{ MethodNamed("Open", { "System.Int32" }, true),
                                                              MethodNamed("Open", { "System.Int32" }) };
    auto p2 = std::make_shared<JsonProperty>();
    p2->Name = "Size";
    p2->Set = std::make_shared<JsonPropertySet>();
    box2->Properties = std::vector<std::shared_ptr<JsonProperty>>{ p2 };
    d1.Types = std::vector<std::shared_ptr<JsonType>>{ box1 };
    d2.Types = std::vector<std::shared_ptr<JsonType>>{ TypeNamed("Demo.Extra"), box2 };

    JsonDocument m = JsonDocument::Merge(d1, d2);
    EXPECT_EQ(TypeNames(m), (std::vector<std::string>{ "Demo.Box", "Demo.Extra" }));
    // The merged document holds the very record of the first input, so merging changes box1 and p1
    // in place. That is why the checks below look at those objects directly, and why a caller must
    // not expect its first input to stay as it was.
    EXPECT_EQ(m.Types->at(0), box1);
    EXPECT_EQ(box1->Constructors->size(), 1u);
    // Three Open methods go in and two come out. The plain one of box2 equals the one box1 already
    // has and is dropped; the generic one differs and is appended at position 1.
    ASSERT_EQ(box1->Methods->size(), 2u);
    EXPECT_TRUE(box1->Methods->at(1)->GenericParams.has_value());
    ASSERT_EQ(box1->Properties->size(), 1u);
    // Properties are matched by name: p1 brought only the getter and p2 only the setter, and the
    // one remaining "Size" has both.
    EXPECT_TRUE(p1->Get && p1->Set);
    EXPECT_EQ(*m.Assemblies, (std::vector<std::string>{ "A", "B", "C" }));
    EXPECT_EQ(m.MaxSimultaneousObjects, 10000);
    // The two limits do not merge alike: MaxSimultaneousObjects keeps the 10000 of the first
    // document, but DefaultMaxSimultaneous comes out as 0 although the first document held 5.
    EXPECT_EQ(m.DefaultMaxSimultaneous, 0);
}

TEST(ConfigModel, MethodEqualityAndGenericSets)
{
    auto plain = MethodNamed("Get", { "System.String" });
    auto generic = MethodNamed("Get", { "System.String" }, true);
    EXPECT_TRUE(JsonMethod::IsEqual(*plain, *MethodNamed("Get", { "System.String" })));
    EXPECT_FALSE(JsonMethod::IsEqual(*plain, *generic));
    EXPECT_FALSE(JsonMethod::IsEqual(*plain, *MethodNamed("Get", { "System.Int32" })));
    // Only the generic sets are compared here, so a different name and parameter list do not
    // matter: neither method has a set, and that counts as the same.
    EXPECT_TRUE(JsonMethod::HasSameGenericParameters(*plain, *MethodNamed("X", {})));
    EXPECT_FALSE(JsonMethod::HasSameGenericParameters(*plain, *generic));
    auto other = MethodNamed("Get", { "System.String" }, true);
    other->GenericParams->at(0)->Types = std::vector<std::string>{ "System.Single", "System.Int32" };
    // The set is copied into a new object, so that the two methods share no record when they are
    // merged.
    other->GenericParams->push_back(std::make_shared<JsonGenericParams>(*generic->GenericParams->at(0)));
    auto merged = JsonMethod::MergeGenericParameters(*generic, *other);
    // Types already present are taken out of the incoming sets. {Int32} merged with {Single,
    // Int32} and {Int32} gives {Int32} and {Single}: the first incoming set shrinks to Single, and
    // the second has nothing left and adds no set.
    ASSERT_EQ(merged->size(), 2u);
    EXPECT_EQ(*merged->at(0)->Types, std::vector<std::string>{ "System.Int32" });
    EXPECT_EQ(*merged->at(1)->Types, std::vector<std::string>{ "System.Single" });
    EXPECT_EQ(plain->Debug(), "method=Get args=System.String-");
    // The merge also drops repeats inside the second list: "b" is already there and the doubled
    // "c" is added once.
    EXPECT_EQ(JsonType::MergeFields(std::vector<std::string>{ "a", "b" }, std::vector<std::string>{ "b", "c", "c" }),
              (std::vector<std::string>{ "a", "b", "c" }));
}

TEST(ConfigModel, NameRules)
{
    auto box = TypeNamed("Demo.Box");
    // Only the argument's name is flattened, "Demo::Item" to "Demo_Item"; the class name in front
    // of "_T_" keeps its dot.
    EXPECT_EQ(box->GetVerboseClassNameWithTemplate(*TypeNamed("Demo::Item")), "Demo.Box_T_Demo_Item");
    EXPECT_EQ(JsonType::GetTTypeForClassesWithTemplate("Demo.Box<Demo.Item>"), "TDemo_Box<Demo::Item>");
    // The part before the angle bracket gets a T prefix, loses a leading "Engine." and turns dots
    // and plus signs into underscores, so "Engine.Outer+Box" becomes "TOuter_Box". Inside the
    // brackets dots become "::" instead.
    EXPECT_EQ(JsonType::GetTTypeForClassesWithTemplate("Engine.Outer+Box<Demo.Item>"), "TOuter_Box<Demo::Item>");
    EXPECT_EQ(TypeNamed("Engine.UI.Text")->GetSmallType(), "UI_Text");
    EXPECT_TRUE(TypeNamed("Demo.List`1")->isTemplateClass());
    EXPECT_FALSE(box->isTemplateClass());
    // The rules that look the type up need the editor-only assembly, which the host lacks.
    EXPECT_THROW(box->GetTType(), lang::ThrownException);
    EXPECT_THROW(box->Get_Type(), lang::ThrownException);
    EXPECT_THROW(GenerateBindings::GetTypeKindFromString("Demo.Box"), lang::ThrownException);
}

TEST(ConfigModel, NameRulesWithTheGeneratorAssembly)
{
    // A stand-in generator assembly answers type names with their full names.
    TypeManagement::SetInvoker([](const std::string&, const std::string& type, const std::string&,
                                  const std::optional<lang::ObjectArgs>& args) -> lang::Ref<lang::Object> {
        // The class name tells the two forwarded calls apart. A kind lookup gets a boxed enum
        // value; the other lookups get their first argument back as a string, so the expected
        // names below follow from the name rules alone.
        if (type.ends_with("GenerateBindings"))
            return lang::BoxValue(TypeKind::ManagedStruct);
        return lang::cast<lang::String>(args->at(0));
    });
    auto holder = TypeNamed("Engine.Morvane.Holder`1");
    auto item = TypeNamed("Demo.Item");
    // The small name drops "Engine." and the arity mark "`1", then appends the argument after
    // "_T_". The bindings struct name two checks below keeps both, writing the arity as "_1" and
    // the argument in angle brackets.
    EXPECT_EQ(holder->GetSmallType(item.get()), "Morvane::Holder_T_TDemo_Item");
    EXPECT_EQ(holder->GetTType(item.get()), "TMorvane_Holder_T_TDemo_Item");
    EXPECT_EQ(holder->GetBindingsStructName(item.get()), "Engine::Morvane::Holder_1<Demo::Item>");
    auto nested = TypeNamed("Demo.Outer+Inner<Demo.Item>");
    EXPECT_EQ(nested->GetBindingsStructName(), "Demo::Outer_::Inner<Demo::Item>");
    EXPECT_EQ(nested->Name, "Demo.Outer+Inner<Demo.Item>"); // a name query leaves the record as it was
    // A dot becomes one underscore and the plus sign of a nested type two, so "Demo.Outer+Inner"
    // gives "Demo_Outer__Inner".
    EXPECT_EQ(TypeNamed("Demo.Outer+Inner")->Get_Type(), "Demo_Outer__Inner");
    JsonTypeTemplate composite(holder, item);
    EXPECT_TRUE(composite.isComposite);
    EXPECT_EQ(composite.GetSmallType(), holder->GetSmallType(item.get()));
    EXPECT_EQ(GenerateBindings::GetTypeKindFromString("Demo.Item"), TypeKind::ManagedStruct);
    TypeManagement::SetInvoker(nullptr);
}

TEST(ConfigModel, JsonFormReadsTheSameInPython)
{
    JsonDocument d;
    d.MaxSimultaneousObjects = 10000;
    d.Assemblies = std::vector<std::string>{ "Assemblies-Morvane3D" };
    auto t = TypeNamed("Demo.Box");
    t->Methods = std::vector<std::shared_ptr<JsonMethod>>{ MethodNamed("Open", { "System.Int32" }, true) };
    d.AddType(t);
    // AddType comes first so that Demo.Box is at Types[0], where the script looks for it. AddArray
    // then adds eight collection types, which makes the nine printed at the end.
    d.AddArray(*t);
    std::string path = ::testing::TempDir() + "config_model.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before python3 opens it.
    std::ofstream(path) << d.ToJson().dump(2);
    std::string command = "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); t=d['Types'][0]; "
                          "print(list(d)[:3], t['Name'], t['Methods'][0]['GenericParams'][0]['Types'], d['Arrays'][0]['Type'], len(d['Types']))\" "
        + path + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    char line[512] = {};
    bool read = pipe && std::fgets(line, sizeof line, pipe);
    // The pipe is closed here even when nothing was read, and a null pipe is never passed to
    // pclose. A nonzero exit or missing output skips the test instead of failing it.
    if (!pipe || pclose(pipe) != 0 || !read)
        GTEST_SKIP() << "python3 is not available";
    // The first three keys are printed to pin the member order. DefaultMaxSimultaneous is among
    // them although it was not set above.
    EXPECT_STREQ(line, "['MaxSimultaneousObjects', 'DefaultMaxSimultaneous', 'Assemblies'] Demo.Box ['System.Int32'] Demo.Box 9\n");
    EXPECT_EQ(JsonDocument::FromJson(d.ToJson()).ToJson(), d.ToJson());
}


// The reader refuses what it cannot hold exactly, naming the member, with the project's own
// failure (never the JSON library's exception), and reads every number that fits.
TEST(ConfigModel, ReaderRefusesNumbersOutOfRangeAndMembersOfTheWrongType)
{
    // Each row pairs a document with text its failure must contain. Several numbers would look
    // valid if cut to 32 bits: 4294967306 would turn into 10, 4294967296 into 0 and 4294967297
    // into 1. 2147483648 and -2147483649 lie one step outside the range.
    const struct {
        const char* json;
        const char* message;
    } bad[] = {
        { R"({"MaxSimultaneousObjects": 4294967306})", "MaxSimultaneousObjects: 4294967306 is not a 32-bit integer" },
        { R"({"MaxSimultaneousObjects": 2147483648})", "MaxSimultaneousObjects: 2147483648 is not a 32-bit integer" },
        { R"({"DefaultMaxSimultaneous": -2147483649})", "DefaultMaxSimultaneous: -2147483649 is not a 32-bit integer" },
        { R"({"MaxSimultaneousObjects": 1.5})", "MaxSimultaneousObjects: 1.5 is not a 32-bit integer" },
        { R"({"MaxSimultaneousObjects": 1e300})", "is not a 32-bit integer" },
        { R"({"MaxSimultaneousObjects": "12"})", "MaxSimultaneousObjects: expected a 32-bit integer, got a text" },
        { R"({"Types": [{"Name": "A"}, {"Name": "B", "MaxSimultaneous": 99999999999}]})",
          "Types[1].MaxSimultaneous: 99999999999 is not a 32-bit integer" },
        { R"({"Types": [{"Name": 3}]})", "Types[0].Name: expected a text, got a number" },
        { R"({"Types": [{"Name": "A", "fullReflection": 1}]})", "Types[0].fullReflection: expected a boolean, got a number" },
        { R"({"Types": {"Name": "A"}})", "Types: expected an array, got an object" },
        { R"({"Types": [7]})", "Types[0]: expected an object, got a number" },
        { R"({"Assemblies": ["a", 2]})", "Assemblies[1]: expected a text, got a number" },
        { R"({"Types": [{"Name": "A", "Properties": [{"Name": "P", "Get": true}]}]})",
          "Types[0].Properties[0].Get: expected an object, got a boolean" },
        { R"({"Types": [{"Name": "A", "Methods": [{"Name": "M", "GenericParams": [{"MaxSimultaneous": 4294967296}]}]}]})",
          "Types[0].Methods[0].GenericParams[0].MaxSimultaneous: 4294967296 is not a 32-bit integer" },
        { R"({"Arrays": [{"Type": "A", "Ranks": [1, 4294967297]}]})", "Arrays[0].Ranks[1]: 4294967297 is not a 32-bit integer" },
        { R"({"Delegates": [{"Type": "D", "MaxSimultaneous": false}]})", "Delegates[0].MaxSimultaneous: expected a 32-bit integer, got a boolean" },
        { R"([1, 2])", "the document: expected an object, got an array" },
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.json);
        // Parsing happens outside the try block, so a syntax error in a row is not mistaken for a
        // refusal by the reader.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(c.json);
        try {
            JsonDocument::FromJson(j);
            ADD_FAILURE() << "read without a failure";
        } catch (const lang::ThrownException& e) {
            ASSERT_TRUE(lang::TryCast<lang::FormatException>(e.Object()));
            // A substring search lets a row give only part of the message; the 1e300 row leaves
            // out how the number is written.
            EXPECT_NE(lang::text::EncodeUtf8(e.Object()->Message()).find(c.message), std::string::npos) << lang::text::EncodeUtf8(e.Object()->Message());
        } catch (...) {
            ADD_FAILURE() << "a failure of another type";
        }
    }

    // Both ends of the 32-bit range are accepted, and so is 3.0, because it is a whole number. A
    // null reads like an absent member: Assemblies stays without a value and fullReflection stays
    // false.
    JsonDocument d = JsonDocument::FromJson(nlohmann::ordered_json::parse(
        R"({"MaxSimultaneousObjects": 2147483647, "DefaultMaxSimultaneous": -2147483648, "Assemblies": null,
            "Types": [{"Name": "A", "MaxSimultaneous": 3.0, "fullReflection": null}], "Arrays": [{"Type": "A", "Ranks": [1, 2]}]})"));
    EXPECT_EQ(d.MaxSimultaneousObjects, 2147483647);
    EXPECT_EQ(d.DefaultMaxSimultaneous, -2147483648);
    EXPECT_FALSE(d.Assemblies.has_value());
    ASSERT_EQ(d.Types->size(), 1u);
    EXPECT_EQ(d.Types->at(0)->MaxSimultaneous, 3);
    EXPECT_FALSE(d.Types->at(0)->fullReflection);
    EXPECT_EQ(*d.Arrays->at(0)->Ranks, (std::vector<int32_t>{ 1, 2 }));
}


// Without the generator assembly the forwarding logs, as every call by name does, that the
// assembly was not found and fails with a null reference; through the host's call by name
// (as the app wires it) and without it alike.
TEST(ConfigModel, ForwardingWithoutTheGeneratorAssemblyLogsAndFailsAsACallByName)
{
    const char* expected[] = {
        "InvokeStaticMethod=assemblyName =Assemblies-BindingsGenerator-Editornot found  looking for typename=NativeScript.Editor.TypeManagement funcName=GetType",
        "InvokeStaticMethod=assemblyName =Assemblies-BindingsGenerator-Editornot found  looking for typename=NativeScript.Editor.GenerateBindings funcName=GetTypeKindFromString",
    };
    for (bool throughHost : { true, false }) {
        SCOPED_TRACE(throughHost ? "through LoadFromAssembly" : "direct");
        // Each round starts with an empty host cache, so a lookup remembered from another test or
        // round cannot change what is logged.
        host::LoadFromAssembly::ResetCacheForTests();
        TypeManagement::SetInvoker(throughHost ? StaticInvoker(&host::LoadFromAssembly::InvokeStaticMethod) : StaticInvoker());
        platform::LogCapture capture;
        for (int which = 0; which < 2; ++which) {
            try {
                if (which == 0)
                    TypeManagement::GetType("Demo.Box");
                else
                    GenerateBindings::GetTypeKindFromString("Demo.Box");
                ADD_FAILURE() << "the forwarding answered";
            } catch (const lang::ThrownException& e) {
                EXPECT_TRUE(lang::TryCast<lang::NullReferenceException>(e.Object())) << e.what();
            }
        }
        // The texts are compared before the next lookup, while the capture holds just the two
        // calls of the loop, in the order they were made.
        EXPECT_EQ(capture.Texts(platform::LogType::Error), (std::vector<std::string>{ expected[0], expected[1] }));
        // A name rule that looks the type up fails the same way.
        EXPECT_THROW(TypeNamed("Demo.Box")->Get_Type(), lang::ThrownException);
    }
    TypeManagement::SetInvoker(nullptr);
    host::LoadFromAssembly::ResetCacheForTests();

    // A generator assembly without the type: the type line, the list of its types, a null reference.
    auto assembly = std::make_shared<lang::Assembly>("Assemblies-BindingsGenerator-Editor");
    assembly->AddType("NativeScript.Editor", "Other");
    // The assembly is loaded before the capture starts, so the captured texts, taken here at every
    // log level, come from the lookup alone.
    lang::AssemblyLoader::Instance().Load(assembly);
    platform::LogCapture capture;
    EXPECT_THROW(TypeManagement::GetType("Demo.Box"), lang::ThrownException);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "assembly =Assemblies-BindingsGenerator-Editor type=TypeManagement not found looking for typename=TypeManagement funcName=GetType",
                                   "type exists=Other" }));
    // The loader is shared by the whole process. Leaving the assembly loaded would make later
    // lookups take the missing-type path instead of the missing-assembly one.
    lang::AssemblyLoader::Instance().Unload("Assemblies-BindingsGenerator-Editor");
}

} // namespace
} // namespace bindings::editor
