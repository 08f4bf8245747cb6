#include "host/LoadFromAssembly.h"

#include "lang/Box.h"
#include "lang/Cast.h"
#include "lang/String.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <functional>

using host::LoadFromAssembly;
using lang::Ref;
using platform::LogCapture;
using platform::LogType;
using Lines = std::vector<std::string>;

namespace {

// An operation that answers a fixed text, to tell which registration was reached.
lang::MethodInfo Answer(std::string name, std::u16string text)
{
    return lang::MethodInfo(std::move(name), {}, [text](const lang::ObjectArgs&) -> Ref<lang::Object> { return lang::Str(text); });
}

std::u16string TextOf(const Ref<lang::Object>& result) { return lang::cast<lang::String>(result)->Units(); }

class LoadFromAssemblyTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const std::string& name : m_loaded)
            lang::AssemblyLoader::Instance().Unload(name);
        LoadFromAssembly::ResetCacheForTests();
        LoadFromAssembly::DEBUGLOADFROMASSEMBLY = false;
    }

    void Load(const std::string& name, const std::function<void(lang::Assembly&)>& fill)
    {
        auto assembly = std::make_shared<lang::Assembly>(name);
        fill(*assembly);
        lang::AssemblyLoader::Instance().Load(assembly);
        m_loaded.push_back(name);
    }

    void Unload(const std::string& name) { lang::AssemblyLoader::Instance().Unload(name); }

    // The host assembly with a HostEvents type whose "Which" answers `text`.
    void LoadHostEvents(std::u16string text)
    {
        Load("Assemblies-Morvane", [&](lang::Assembly& a) {
            a.AddType("Morvane", "UMorvaneHostBridge");
            a.AddType("Morvane", "HostEvents").AddMethod(Answer("Which", text));
        });
    }

    static Ref<lang::Exception> Failure(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const lang::ThrownException& thrown) {
            return thrown.Object();
        }
        return nullptr;
    }

private:
    std::vector<std::string> m_loaded;
};

TEST_F(LoadFromAssemblyTest, TypeNamesReduceToTheSimpleNameButKeepTheirOwnCacheKey)
{
    LoadHostEvents(u"first");
    EXPECT_EQ(TextOf(LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane", "HostEvents", "Which", std::nullopt)), u"first");

    // A new registration is seen only by keys not yet cached; the cached descriptor still works
    // after its assembly is gone.
    Unload("Assemblies-Morvane");
    LoadHostEvents(u"second");
    EXPECT_EQ(TextOf(LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane", "HostEvents", "Which", std::nullopt)), u"first");
    EXPECT_EQ(TextOf(LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane", "Morvane.HostEvents", "Which", std::nullopt)), u"second");
    EXPECT_EQ(TextOf(LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane", "Any.Namespace.HostEvents", "Which", std::nullopt)), u"second");
}

TEST_F(LoadFromAssemblyTest, LastTypeOfASimpleNameWinsWhateverNamespaceIsWritten)
{
    Load("Assemblies-Morvane3D", [](lang::Assembly& a) {
        a.AddType("NativeScript", "ObjectStore").AddMethod(Answer("Get", u"top-level"));
        a.AddType("NativeScript", "Bindings").AddMethod(Answer("Open", u"bindings"));
        a.AddType("NativeScript", "ObjectStore", { "Bindings" }).AddMethod(Answer("Get", u"nested"));
        a.AddType("Other", "Widget").AddMethod(Answer("Get", u"first widget"));
        a.AddType("Morvane", "Widget").AddMethod(Answer("Get", u"last widget"));
    });
    const struct {
        const char* typeName;
        std::u16string expected;
    } cases[] = {
        { "NativeScript.Bindings.ObjectStore", u"nested" },
        { "ObjectStore", u"nested" },
        { "NativeScript.Bindings", u"bindings" },
        { "Other.Widget", u"last widget" },
        { "Widget", u"last widget" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeName);
        const char* op = std::string_view(c.typeName).ends_with("Bindings") ? "Open" : "Get";
        EXPECT_EQ(TextOf(LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", c.typeName, op, std::nullopt)), c.expected);
        EXPECT_EQ(TextOf(deref(LoadFromAssembly::GetMethodInfo("Assemblies-Morvane3D", c.typeName, op)).Invoke(std::nullopt)), c.expected);
    }
}

TEST_F(LoadFromAssemblyTest, OnlyPublicStaticOperationsOfTheExactNameCount)
{
    Load("Assemblies-Morvane", [](lang::Assembly& a) {
        auto& t = a.AddType("Morvane", "HostEvents");
        t.AddMethod(lang::MethodInfo("Hidden", {}, [](const lang::ObjectArgs&) { return Ref<lang::Object>(); }, lang::Visibility::NonPublic));
        t.AddMethod(lang::MethodInfo("Member", {}, [](const lang::ObjectArgs&) { return Ref<lang::Object>(); }, lang::Visibility::Public, lang::Binding::Instance));
        t.AddMethod(Answer("Which", u"x"));
    });
    for (const char* name : { "Hidden", "Member", "which", "Which " }) {
        SCOPED_TRACE(name);
        LogCapture capture;
        EXPECT_EQ(LoadFromAssembly::GetMethodInfo("Assemblies-Morvane", "HostEvents", name), nullptr);
        EXPECT_EQ(capture.Texts(), Lines{ "LoadFromAssembly.GetMethodInfo assemblyName=Assemblies-Morvane typeName=HostEvents funcName=" + std::string(name) });
        auto failure = Failure([&] { LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane", "HostEvents", name, std::nullopt); });
        EXPECT_TRUE(lang::TryCast<lang::NullReferenceException>(failure));
    }
}

TEST_F(LoadFromAssemblyTest, AMissingOperationIsRememberedByInvokeButSearchedAgainByGetMethodInfo)
{
    Load("Assemblies-Morvane", [](lang::Assembly& a) { a.AddType("Morvane", "HostEvents"); });
    auto invoke = [] { LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane", "HostEvents", "Later", std::nullopt); };
    {
        LogCapture capture;
        EXPECT_TRUE(lang::TryCast<lang::NullReferenceException>(Failure(invoke)));
        EXPECT_EQ(LoadFromAssembly::GetMethodInfo("Assemblies-Morvane", "Morvane.HostEvents", "Later"), nullptr);
        EXPECT_EQ(capture.Texts(LogType::Log),
                  Lines{ "LoadFromAssembly.GetMethodInfo assemblyName=Assemblies-Morvane typeName=HostEvents funcName=Later" });
        EXPECT_TRUE(capture.Texts(LogType::Error).empty());
    }

    Unload("Assemblies-Morvane");
    Load("Assemblies-Morvane", [](lang::Assembly& a) { a.AddType("Morvane", "HostEvents").AddMethod(Answer("Later", u"now")); });
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_TRUE(lang::TryCast<lang::NullReferenceException>(Failure(invoke))) << attempt;
    EXPECT_NE(LoadFromAssembly::GetMethodInfo("Assemblies-Morvane", "HostEvents", "Later"), nullptr);
}

TEST_F(LoadFromAssemblyTest, MissingAssemblyOrTypeLogsExactLinesFailsAndIsNotRemembered)
{
    Load("Assemblies-Morvane", [](lang::Assembly& a) {
        a.AddType("Morvane", "UMorvaneHostBridge");
        a.AddType("Morvane", "Inner", { "UMorvaneHostBridge" });
    });
    const struct {
        const char* assembly;
        const char* typeName;
        Lines errors;
        Lines lines;
    } cases[] = {
        { "Assemblies-Morvane3D", "NativeScript.Bindings",
          { "InvokeStaticMethod=assemblyName =Assemblies-Morvane3Dnot found  looking for typename=NativeScript.Bindings funcName=Open" },
          {} },
        { "assemblies-morvane", "Bindings",
          { "InvokeStaticMethod=assemblyName =assemblies-morvanenot found  looking for typename=Bindings funcName=Open" },
          {} },
        { "Assemblies-Morvane", "NativeScript.Bindings",
          { "assembly =Assemblies-Morvane type=Bindings not found looking for typename=Bindings funcName=Open" },
          { "type exists=UMorvaneHostBridge", "type exists=Inner" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assembly + std::string(" ") + c.typeName);
        for (bool viaInvoke : { true, false }) {
            LogCapture capture;
            auto failure = Failure([&] {
                if (viaInvoke)
                    LoadFromAssembly::InvokeStaticMethod(c.assembly, c.typeName, "Open", lang::ObjectArgs{ lang::BoxValue<int32_t>(1) });
                else
                    LoadFromAssembly::GetMethodInfo(c.assembly, c.typeName, "Open");
            });
            EXPECT_TRUE(lang::TryCast<lang::NullReferenceException>(failure));
            EXPECT_EQ(capture.Texts(LogType::Error), c.errors);
            EXPECT_EQ(capture.Texts(LogType::Log), c.lines);
            EXPECT_EQ(capture.Texts().size(), c.errors.size() + c.lines.size());
        }
    }

    // Nothing was cached: once the module is there, the same key finds it.
    Load("Assemblies-Morvane3D", [](lang::Assembly& a) { a.AddType("NativeScript", "Bindings").AddMethod(Answer("Open", u"open")); });
    EXPECT_EQ(TextOf(LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindings", "Open", std::nullopt)), u"open");
}

TEST_F(LoadFromAssemblyTest, TraceLinesFollowTheSwitchAndOnlyASearchWritesThem)
{
    Load("Assemblies-Morvane", [](lang::Assembly& a) { a.AddType("Morvane", "HostEvents"); });
    Load("Assemblies-Morvane3D", [](lang::Assembly& a) {
        a.AddType("NativeScript", "Bindings")
            .AddMethod(lang::MethodInfo("Open", { "Int32", "String" }, [](const lang::ObjectArgs& args) {
                return lang::BoxValue<int32_t>(lang::Unbox<int32_t>(args.at(0)) + 1);
            }));
    });
    const lang::ObjectArgs args{ lang::BoxValue<int32_t>(41), lang::Str(u"x") };
    {
        LogCapture capture;
        LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindings", "Open", args);
        EXPECT_TRUE(capture.Texts().empty());
    }
    LoadFromAssembly::ResetCacheForTests();
    LoadFromAssembly::DEBUGLOADFROMASSEMBLY = true;

    const Lines search{
        "GetAssemblyByName=Assemblies-Morvane3D",
        "Assemblies-Morvane",
        "Assemblies-Morvane3D",
        "InvokeStaticMethod=assemblyName =Assemblies-Morvane3D looking for typename=NativeScript.Bindings funcName=Open objs.length=2",
        "InvokeStaticMethod=assemblyName =Assemblies-Morvane3D looking for final WEBGL typename=Bindings funcName=Open",
        "methodInfo found=Open prms=prmslength=2 prm=0 type=Int32 prm=1 type=String",
    };
    LogCapture capture;
    EXPECT_EQ(lang::Unbox<int32_t>(LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindings", "Open", args)), 42);
    EXPECT_EQ(capture.Texts(LogType::Log), search);
    EXPECT_EQ(capture.Texts().size(), search.size());

    capture.Clear();
    LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindings", "Open", args);
    EXPECT_TRUE(capture.Texts().empty()) << "a cached key searches nothing";

    Lines again = search;
    again[3] = "InvokeStaticMethod=assemblyName =Assemblies-Morvane3D looking for typename=NativeScript.Bindings funcName=Open";
    for (int call = 0; call < 2; ++call) {
        capture.Clear();
        EXPECT_NE(LoadFromAssembly::GetMethodInfo("Assemblies-Morvane3D", "NativeScript.Bindings", "Open"), nullptr);
        EXPECT_EQ(capture.Texts(), again) << "call " << call;
    }

    capture.Clear();
    EXPECT_THROW(LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "Bindings", "Close", std::nullopt), lang::ThrownException);
    EXPECT_EQ(capture.Texts(), (Lines{
                                   "GetAssemblyByName=Assemblies-Morvane3D",
                                   "Assemblies-Morvane",
                                   "Assemblies-Morvane3D",
                                   "InvokeStaticMethod=assemblyName =Assemblies-Morvane3D looking for typename=Bindings funcName=Close objs.length=0",
                                   "InvokeStaticMethod=assemblyName =Assemblies-Morvane3D looking for final WEBGL typename=Bindings funcName=Close",
                               }));
}

TEST_F(LoadFromAssemblyTest, ResultsAndFailuresOfTheCalledOperationReachTheCaller)
{
    auto inner = lang::MakeRef<lang::ArgumentException>(u"bad size");
    Load("Assemblies-Morvane3D", [&](lang::Assembly& a) {
        auto& t = a.AddType("NativeScript", "Bindings");
        t.AddMethod(lang::MethodInfo("Close", {}, [](const lang::ObjectArgs&) { return Ref<lang::Object>(); }));
        t.AddMethod(lang::MethodInfo("Open", { "Int32" }, [inner](const lang::ObjectArgs&) -> Ref<lang::Object> { lang::Throw(inner); }));
        t.AddMethod(lang::MethodInfo("Crash", {}, [](const lang::ObjectArgs&) -> Ref<lang::Object> { throw std::runtime_error("boom"); }));
    });
    EXPECT_EQ(LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindings", "Close", std::nullopt), nullptr);

    auto failure = Failure([] {
        LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindings", "Open", lang::ObjectArgs{ lang::BoxValue<int32_t>(1) });
    });
    ASSERT_TRUE(lang::TryCast<lang::TargetInvocationException>(failure));
    EXPECT_EQ(failure->InnerException(), inner);

    failure = Failure([] { LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindings", "Crash", std::nullopt); });
    ASSERT_TRUE(lang::TryCast<lang::TargetInvocationException>(failure));
    EXPECT_NE(failure->InnerException(), nullptr);

    failure = Failure([] { LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane3D", "NativeScript.Bindings", "Open", std::nullopt); });
    EXPECT_TRUE(lang::TryCast<lang::TargetParameterCountException>(failure));
}

TEST_F(LoadFromAssemblyTest, TwoAssembliesOfOneNameMakeTheLookupFail)
{
    Load("Assemblies-Morvane", [](lang::Assembly& a) { a.AddType("Morvane", "HostEvents").AddMethod(Answer("Which", u"one")); });
    Load("Assemblies-Morvane", [](lang::Assembly& a) { a.AddType("Morvane", "HostEvents").AddMethod(Answer("Which", u"two")); });
    const std::function<void()> calls[] = {
        [] { LoadFromAssembly::GetAssemblyByName("Assemblies-Morvane"); },
        [] { LoadFromAssembly::GetMethodInfo("Assemblies-Morvane", "HostEvents", "Which"); },
        [] { LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane", "HostEvents", "Which", std::nullopt); },
    };
    for (const auto& call : calls) {
        auto failure = Failure(call);
        ASSERT_TRUE(lang::TryCast<lang::InvalidOperationException>(failure));
        EXPECT_EQ(failure->Message(), u"More than one loaded assembly is named Assemblies-Morvane");
    }
    EXPECT_EQ(LoadFromAssembly::GetAssemblyByName("Assemblies-Morvane3D"), nullptr);
}

} // namespace

// A call made once shares InvokeStaticMethod's cache: it resolves on its first call (a missing
// assembly fails and is tried again), keeps what it found, and finds again after a reset.
TEST_F(LoadFromAssemblyTest, AStaticCallSharesTheCacheAndFindsAgainAfterAReset)
{
    LoadFromAssembly::StaticCall call("Assemblies-Morvane", "Morvane.HostEvents", "Which");
    EXPECT_TRUE(lang::TryCast<lang::NullReferenceException>(Failure([&] { call.Invoke({}); })));

    LoadHostEvents(u"first");
    EXPECT_EQ(TextOf(call.Invoke({})), u"first");
    Unload("Assemblies-Morvane");
    LoadHostEvents(u"second");
    EXPECT_EQ(TextOf(call.Invoke({})), u"first");
    // The same key through InvokeStaticMethod meets the same cached descriptor.
    EXPECT_EQ(TextOf(LoadFromAssembly::InvokeStaticMethod("Assemblies-Morvane", "Morvane.HostEvents", "Which", std::nullopt)), u"first");

    LoadFromAssembly::ResetCacheForTests();
    {
        LogCapture capture;
        LoadFromAssembly::DEBUGLOADFROMASSEMBLY = true;
        EXPECT_EQ(TextOf(call.Invoke({})), u"second");
        EXPECT_EQ(TextOf(call.Invoke({})), u"second");
        LoadFromAssembly::DEBUGLOADFROMASSEMBLY = false;
        size_t searches = 0;
        for (const std::string& line : capture.Texts())
            searches += line.rfind("GetAssemblyByName=", 0) == 0;
        EXPECT_EQ(searches, 1u);
    }
}

// A call whose operation resets the cache and comes back through the same call: the running
// operation stays alive until it returns (it reads its own captured text last), and the call
// coming back finds afresh.
TEST_F(LoadFromAssemblyTest, AStaticCallComingBackAfterAResetKeepsTheRunningOperation)
{
    LoadFromAssembly::StaticCall call("Assemblies-Morvane", "Morvane.HostEvents", "Which");
    std::u16string inner;
    Load("Assemblies-Morvane", [&](lang::Assembly& a) {
        a.AddType("Morvane", "UMorvaneHostBridge");
        a.AddType("Morvane", "HostEvents")
            .AddMethod(lang::MethodInfo("Which", {}, [this, &call, &inner, own = std::u16string(u"first")](const lang::ObjectArgs&) -> Ref<lang::Object> {
                Unload("Assemblies-Morvane");
                LoadHostEvents(u"second");
                LoadFromAssembly::ResetCacheForTests();
                inner = TextOf(call.Invoke({}));
                return lang::Str(own);
            }));
    });
    EXPECT_EQ(TextOf(call.Invoke({})), u"first");
    EXPECT_EQ(inner, u"second");
    EXPECT_EQ(TextOf(call.Invoke({})), u"second");
}
