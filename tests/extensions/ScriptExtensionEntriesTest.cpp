// The script extensions' entries called by index as a native core calls them, with the
// failures they report; easings against a python3 simulation with 32-bit rounding, images
// against ImageMagick's own pixels.
#include "tests/extensions/ExtensionsFixture.h"

#include "bindings/runtime/StructStore.h"
#include "host/InspectorExtensions.h"
#include "host/TweenExtensions.h"
#include "lang/Box.h"
#include "platform/inspector/RuntimeHierarchy.h"
#include "platform/loop/Engine.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/sky/TimeOfDaySky.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace extensions_tests {
namespace {

using lang::Ref;
using platform::GameObject;

// Compares 16 easings at 6 positions by bit pattern, not by tolerance, so a change in the order of
// operations or in where a result is rounded to 32 bits makes it fail.
TEST_F(ScriptExtensionsTest, EasingsMatchTheFormulasStepForStep)
{
    // f rounds to 32 bits, and everything outside an f stays in double, so the placing of each f
    // is part of the expected result. For k from 1 to 12, n is the power, 2 to 5, and m picks the
    // in, out or in-out form. With k = 5, n is 3 and m is 1, so p = 0.5 gives (-0.5)^3 + 1 =
    // 0.875. The leading 0.0 + in the print line plays the tween's start value and turns a
    // negative zero into a plain one.
    const char* script = R"PY(
import struct, math
f = lambda x: struct.unpack('f', struct.pack('f', x))[0]
h = f(math.pi / 2); pi = f(math.pi)
def pw(x, n):
    r = 1.0
    for _ in range(n): r *= x
    return r
def ease(k, p):
    if k == 0: return p
    if k <= 12:
        n = (k - 1) // 3 + 2; s = -1.0 if n % 2 == 0 else 1.0; m = (k - 1) % 3
        if m == 0: return f(pw(p, n))
        if m == 1: return f(s * (pw(p - 1.0, n) + s))
        q = f(2 * p)
        return f(pw(q, n) / 2) if q < 1 else f(s / 2 * (pw(q - 2.0, n) + 2 * s))
    if k == 13: return f(f(math.sin(f(f(p * h) - h))) + 1)
    if k == 14: return f(math.sin(f(p * h)))
    return f(f(f(math.sin(f(f(p * pi) - h))) + 1) / 2)
for k in range(16):
    print(' '.join(struct.pack('>f', f(0.0 + ease(k, p))).hex() for p in (0, 0.125, 0.25, 0.5, 0.75, 1)))
)PY";
    // The temporary stream closes with this statement, so python3 finds the whole script on the
    // next line.
    std::ofstream(std::filesystem::temp_directory_path() / "i19_easings.py") << script;
    std::istringstream expected(Shell("python3 " + (std::filesystem::temp_directory_path() / "i19_easings.py").string()));
    // Must list the same positions in the same order as the script's inner loop, since the
    // expected values are read one after another. All six are exact in binary, so both sides start
    // from the same input.
    const float steps[] = { 0.0f, 0.125f, 0.25f, 0.5f, 0.75f, 1.0f };
    for (int32_t k = 0; k < 16; ++k)
        for (float p : steps) {
            std::string hex;
            ASSERT_TRUE(expected >> hex) << "python3 gave too little";
            // Running from 0 to 1 in 1 second makes the current value the eased progress itself,
            // and a single update by p brings the tween to position p.
            const int32_t tween = FLOAT_ENTRY(ConstructorSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_TweenExtensions_TweenFunc)(0.0f, 1.0f, 1.0f, k);
            // Position 0 is read without an update, so it covers the value of a fresh tween.
            if (p > 0.0f)
                FLOAT_ENTRY(MethodUpdate_deltaTimeSystemSystem_Single)(tween, p);
            const float value = FLOAT_ENTRY(PropertyGet_CurrentValue)(tween);
            uint32_t bits;
            // Copies the bits of the float so they can be printed as a number. The script packs
            // with the high byte first, which gives the same digits: 0.5 is 3f000000 on both
            // sides.
            std::memcpy(&bits, &value, sizeof bits);
            char got[9];
            std::snprintf(got, sizeof got, "%08x", bits);
            EXPECT_EQ(got, hex) << "easing " << k << " at " << p;
            // Each round makes a new tween, and its handle is given back here before the next one.
            ENTRY(ReleaseObject)(tween);
        }
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ScriptExtensionsTest, TweenEntries)
{
    auto ctor = FLOAT_ENTRY(ConstructorSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_TweenExtensions_TweenFunc);
    auto update = FLOAT_ENTRY(MethodUpdate_deltaTimeSystemSystem_Single);
    auto value = FLOAT_ENTRY(PropertyGet_CurrentValue);
    auto time = FLOAT_ENTRY(PropertyGet_CurrentTime);

    // From 0 to 10 in 2 seconds, so each update of 0.5 adds a quarter of the way, 2.5.
    const int32_t linear = ctor(0.0f, 10.0f, 2.0f, 0);
    for (float expected : { 2.5f, 5.0f, 7.5f, 10.0f }) {
        update(linear, 0.5f);
        EXPECT_EQ(value(linear), expected);
    }
    // The tween is already at its end. A further update must leave the value at 10 and the time at
    // the duration, and the tween no longer counts as running.
    update(linear, 0.5f);
    EXPECT_EQ(value(linear), 10.0f);
    EXPECT_EQ(time(linear), 2.0f);
    EXPECT_FALSE(lang::cast<host::TweenExtensions::FloatTween>(bindings::ObjectStore::Get(linear))->IsRunning());

    const int32_t once = ctor(0.0f, 10.0f, 2.0f, 0);
    // One step that jumps over the end stops there too: 0 + 3 is cut to the duration of 2.
    update(once, 3.0f);
    EXPECT_EQ(value(once), 10.0f);
    EXPECT_EQ(time(once), 2.0f);

    const int32_t odd = ctor(0.0f, 10.0f, 2.0f, 99); // an unknown easing is linear
    update(odd, 1.0f);
    EXPECT_EQ(value(odd), 5.0f);
    EXPECT_EQ(time(odd), 1.0f);
    EXPECT_EQ(FLOAT_ENTRY(PropertyGet_Duration)(odd), 2.0f);
    EXPECT_EQ(FLOAT_ENTRY(PropertyGet_StartValue)(odd), 0.0f);
    EXPECT_EQ(FLOAT_ENTRY(PropertyGet_EndValue)(odd), 10.0f);

    // A negative step: the float tween extrapolates, the vector tween clamps.
    update(odd, -3.0f);
    // The time goes from 1 to -2, which is a progress of -1 over the duration of 2, and so a value
    // of 0 + 10 * -1.
    EXPECT_EQ(value(odd), -10.0f);
    MorvaneVector3 a { 0, 0, 0 }, b { 10, 10, 10 };
    const int32_t v3 = AT(TweenExtensions_Vector3TweenConstructorEngineEngine_Vector3_EngineEngine_Vector3_SystemSystem_Single_TweenExtensions_TweenFunc)(
        &a, &b, 2.0f, 0);
    // Without clamping, a step of -1 would give a progress of -0.5 and an x of -5; the expected 0
    // is the start value.
    AT(TweenExtensions_Vector3TweenMethodUpdate_deltaTimeSystemSystem_Single)(v3, -1.0f);
    EXPECT_EQ(AT(TweenExtensions_Vector3TweenPropertyGet_CurrentValue)(v3).x, 0.0f);

    // 2544 before any update answers the start.
    MorvaneVector3 s { 1, 2, 3 };
    const int32_t v3s = AT(TweenExtensions_Vector3TweenConstructorEngineEngine_Vector3_EngineEngine_Vector3_SystemSystem_Single_TweenExtensions_TweenFunc)(
        &s, &b, 1.0f, 3);
    // An easing other than linear is used here, and a fresh tween must still answer its start
    // value exactly.
    const MorvaneVector3 start = AT(TweenExtensions_Vector3TweenPropertyGet_CurrentValue)(v3s);
    EXPECT_EQ(start.x, 1.0f);
    EXPECT_EQ(start.y, 2.0f);
    EXPECT_EQ(start.z, 3.0f);
    EXPECT_TRUE(Reports().empty());

    // 2535 with struct handle 0 starts at 0, 0; 2537 twice gives two handles of one vector.
    const int32_t end = bindings::StructStore<platform::Vector2>::Store(platform::Vector2 { 4.0f, 8.0f });
    // The two-component vectors travel as struct store handles, both in and out, while the
    // three-component ones above go in by pointer and come back by value.
    const int32_t v2 = AT(TweenExtensions_Vector2TweenConstructorEngineEngine_Vector2_EngineEngine_Vector2_SystemSystem_Single_TweenExtensions_TweenFunc)(
        0, end, 2.0f, 0);
    AT(TweenExtensions_Vector2TweenMethodUpdate_deltaTimeSystemSystem_Single)(v2, 1.0f);
    // Halfway from 0, 0 to 4, 8 the value is 2, 4. Each read stores a new copy under its own
    // handle, which is why the two handles differ while their contents agree.
    const int32_t c1 = AT(TweenExtensions_Vector2TweenPropertyGet_CurrentValue)(v2);
    const int32_t c2 = AT(TweenExtensions_Vector2TweenPropertyGet_CurrentValue)(v2);
    EXPECT_NE(c1, c2);
    EXPECT_EQ(bindings::StructStore<platform::Vector2>::Get(c1).x, 2.0f);
    EXPECT_EQ(bindings::StructStore<platform::Vector2>::Get(c2).y, 4.0f);
    EXPECT_EQ(bindings::StructStore<platform::Vector2>::Get(AT(TweenExtensions_Vector2TweenPropertyGet_StartValue)(v2)).x, 0.0f);
    EXPECT_TRUE(Reports().empty());

    // Durations not above 0 are refused; a this handle of the wrong kind or 0 fails.
    EXPECT_EQ(ctor(0.0f, 1.0f, 0.0f, 0), 0);
    // NaN is neither above 0 nor at or below it, so a refusal written as "duration <= 0" would let
    // it through.
    EXPECT_EQ(ctor(0.0f, 1.0f, std::numeric_limits<float>::quiet_NaN(), 0), 0);
    EXPECT_EQ(AT(TweenExtensions_Vector3TweenConstructorEngineEngine_Vector3_EngineEngine_Vector3_SystemSystem_Single_TweenExtensions_TweenFunc)(
                  &a, &b, -1.0f, 0), 0);
    // The handle is alive but holds a float tween, so the vector getter reports an invalid cast
    // and answers 0 instead of reading the wrong type.
    EXPECT_EQ(AT(TweenExtensions_Vector2TweenPropertyGet_CurrentTime)(linear), 0.0f);
    EXPECT_EQ(value(0), 0.0f);
    // One report for each of the five refused calls above, in the order they were made.
    EXPECT_EQ(Reports(), (std::vector<std::string> { kArgument, kArgument, kArgument, kInvalidCast, kNullReference }));
}

TEST_F(ScriptExtensionsTest, EasingBoxes)
{
    auto box = AT(BoxTweenExtensions_TweenFunc);
    auto unbox = AT(UnboxTweenExtensions_TweenFunc);
    // Boxing the same easing twice makes two objects, so callers can't compare easings by handle.
    const int32_t a = box(3), b = box(3);
    EXPECT_NE(a, b);
    EXPECT_EQ(unbox(a), 3);
    EXPECT_EQ(unbox(b), 3);
    // A box holding a plain 32-bit integer is accepted as an easing as well.
    EXPECT_EQ(unbox(Hold(lang::BoxValue<int32_t>(7))), 7);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(unbox(NewString("3")), 0);
    // The boxed type must match: a 64-bit 3 is not narrowed, just as the string "3" before it is
    // not parsed.
    EXPECT_EQ(unbox(Hold(lang::BoxValue<int64_t>(3))), 0);
    EXPECT_EQ(unbox(0), 0);
    EXPECT_EQ(Reports(), (std::vector<std::string> { kInvalidCast, kInvalidCast, kNullReference }));
}

// The presence calls answer quietly and report nothing for valid arguments, yet an argument of the
// wrong type is still reported.
TEST_F(ScriptExtensionsTest, PresenceFacade)
{
    // Starts at a value other than 0, so the check proves that the entry wrote to it.
    int32_t ready = 7;
    AT(DiscordControllerMethodDiscord_isReady_readySystemSystem_Int32)(&ready);
    EXPECT_EQ(ready, 0);
    AT(DiscordControllerMethodUpdatePresence)();
    AT(DiscordControllerMethodClearPresence)();
    AT(DiscordControllerMethodDiscord_details_valSystemSystem_String)(NewString("x"));
    // Handle 0 passes as a null string and is no error here.
    AT(DiscordControllerMethodDiscord_smallImageText_valSystemSystem_String)(0);
    EXPECT_TRUE(Reports().empty());
    AT(DiscordControllerMethodDiscord_state_valSystemSystem_String)(Hold(GameObject::Create(u"G")));
    EXPECT_EQ(Reports(), std::vector<std::string> { kInvalidCast });
}

TEST_F(ScriptExtensionsTest, InspectorAndSkyEdgeCases)
{
    // One situation with the exact reports it must leave, in order. An empty list means that the
    // case must report nothing.
    struct Case {
        const char* what;
        std::function<void(ScriptExtensionsTest&)> run;
        std::vector<std::string> reports;
    };
    // The entries find the view by the name of its scene object, so the name must be exactly this
    // one. Cases that leave the object or the component out are built without this helper.
    auto hierarchy = [] { return GameObject::Create(u"RuntimeHierarchy")->AddComponent<platform::RuntimeHierarchy>(); };
    // Passing false leaves skyMaterialController null, which the null reference case for 2325
    // depends on.
    auto sky = [](bool withMaterial) {
        auto go = GameObject::Create(u"Sky");
        auto controller = go->AddComponent<platform::TimeOfDaySkyController>();
        if (withMaterial)
            controller->skyMaterialController = lang::MakeRef<platform::SkyMaterialController>(
                lang::MakeRef<platform::Material>(u"SkyMat", u"Skybox", 1));
        return controller;
    };
    const Case cases[] = {
        { "2327 without a controller answers -1",
          [](ScriptExtensionsTest& t) { EXPECT_EQ(TAT(MorvaneTimeOfDayExtensionMethodGetDynamicSkyTime)(), -1.0f); }, {} },
        { "2326 with -0.25 stores 0.25 and redraws",
          [&](ScriptExtensionsTest& t) {
              auto c = sky(true);
              TAT(MorvaneTimeOfDayExtensionMethodSetDynamicSkyTime_timeSystemSystem_Single)(-0.25f);
              // The time is stored without its sign, and setting it causes one redraw.
              EXPECT_EQ(TAT(MorvaneTimeOfDayExtensionMethodGetDynamicSkyTime)(), 0.25f);
              EXPECT_EQ(c->RedrawCount(), 1);
          },
          {} },
        { "2325 answers 0 without a controller, then one handle twice",
          [&](ScriptExtensionsTest& t) {
              // Asked before sky(true) creates the controller, so the missing controller gives 0
              // and no report.
              EXPECT_EQ(TAT(MorvaneTimeOfDayExtensionMethodGetTimeOfDayMaterial)(), 0);
              sky(true);
              const int32_t h = TAT(MorvaneTimeOfDayExtensionMethodGetTimeOfDayMaterial)();
              EXPECT_NE(h, 0);
              // The same material keeps its handle from call to call, unlike the vector getters,
              // which store a new copy each time.
              EXPECT_EQ(TAT(MorvaneTimeOfDayExtensionMethodGetTimeOfDayMaterial)(), h);
          },
          {} },
        { "2325 with a controller lacking its material controller is a null reference",
          [&](ScriptExtensionsTest& t) {
              sky(false);
              EXPECT_EQ(TAT(MorvaneTimeOfDayExtensionMethodGetTimeOfDayMaterial)(), 0);
          },
          { kNullReference } },
        { "2324 with 2 switches the sky on and sets the skybox",
          [&](ScriptExtensionsTest& t) {
              auto c = sky(true);
              // The sky object is switched off first, so the entry has to find a controller that
              // is inactive.
              c->gameObject()->SetActive(false);
              // 2 is passed on purpose: a flag other than 1 must count as true as well.
              TAT(MorvaneTimeOfDayExtensionMethodEnableDynamicSky_enableSystemSystem_Boolean)(2);
              EXPECT_TRUE(c->gameObject()->activeSelf());
              EXPECT_EQ(platform::RenderSettings::skybox, c->skyMaterialController->SkyMaterial);
              TAT(MorvaneTimeOfDayExtensionMethodSetDynamicSkyAutoIncrement_doIncrementSystemSystem_Boolean)(1);
              TAT(MorvaneTimeOfDayExtensionMethodSetDynamicSkyAutoIncrementSpeed_speedSystemSystem_Single)(0.5f);
              EXPECT_TRUE(c->automaticTimeIncrement);
              EXPECT_EQ(c->automaticIncrementSpeed, 0.5f);
              // The feature flag is kept in the profile, so one has to be assigned before the
              // feature call.
              c->skyProfile = lang::MakeRef<platform::SkyProfile>();
              TAT(MorvaneTimeOfDayExtensionMethodSetDynamicSkyFeature_profileFeatureKey_enabledSystemSystem_String_SystemSystem_Boolean)(
                  t.NewText("FogFeature"), 1);
              EXPECT_TRUE(c->skyProfile->IsFeatureEnabled(u"FogFeature"));
              TAT(MorvaneTimeOfDayExtensionMethodEnableDynamicSky_enableSystemSystem_Boolean)(0);
              EXPECT_FALSE(c->gameObject()->activeSelf());
              // With the sky object switched off, the time getter answers -1 as if there were no
              // controller, although the enabling entry above did find the inactive one.
              EXPECT_EQ(TAT(MorvaneTimeOfDayExtensionMethodGetDynamicSkyTime)(), -1.0f);
          },
          {} },
        { "2331 ends every key with ';'",
          [](ScriptExtensionsTest& t) {
              const std::u16string list = t.Text(TAT(MorvaneTimeOfDayExtensionMethodGetDynamicSkyFeatureList)());
              EXPECT_TRUE(list.starts_with(u"MobileQualityFeature;GradientSkyFeature;FogFeature;"));
              EXPECT_EQ(list.back(), u';');
          },
          {} },
        { "2320 twice then one change sends two events; 2321 leaves one",
          [&](ScriptExtensionsTest& t) {
              auto view = hierarchy();
              // Subscribing is not deduplicated: after two calls a single selection change sends
              // two events.
              TAT(MorvaneInspectorExtensionsMethodAddOnHierarchySelectionChangedEvent)();
              TAT(MorvaneInspectorExtensionsMethodAddOnHierarchySelectionChangedEvent)();
              TAT(MorvaneInspectorExtensionsMethodInspectorSelect_selectionEngineEngine_Transform)(Hold(GameObject::Create(u"A")->transform()));
              EXPECT_EQ(t.Events(), 2);
              // Takes away one subscription, not both, so the count goes from 2 to 1.
              TAT(MorvaneInspectorExtensionsMethodRemoveOnHierarchySelectionChangedEvent)();
              EXPECT_EQ(view->SelectionChangedCount(), 1);
          },
          {} },
        { "2322 with 0 sends nothing and reports the failed send",
          [&](ScriptExtensionsTest& t) {
              hierarchy();
              // With no transform there is nothing whose data could be sent. The call by name
              // fails, and that failure is what gets reported.
              TAT(MorvaneInspectorExtensionsMethodonHierarchySelectionChanged_selectionEngineEngine_Transform)(0);
              EXPECT_EQ(t.Events(), 0);
          },
          { kByName } },
        { "a cleared selection fails its send: the view's notice logs it and nothing is sent",
          [&](ScriptExtensionsTest& t) {
              auto view = hierarchy();
              TAT(MorvaneInspectorExtensionsMethodAddOnHierarchySelectionChangedEvent)();
              // Selecting A sends the one event that is counted below; the deselect that follows
              // must not add a second.
              view->Select(GameObject::Create(u"A")->transform());
              // Opened after the selection, so the last captured text belongs to the deselect. The
              // failure ends in the log and not in the reports, which is why this case expects
              // none.
              platform::LogCapture capture;
              TAT(MorvaneInspectorExtensionsMethodInspectorDeselect)();
              EXPECT_EQ(t.Events(), 1);
              ASSERT_FALSE(capture.Texts().empty());
              EXPECT_NE(capture.Texts().back().find("TargetInvocationException"), std::string::npos) << capture.Texts().back();
          },
          {} },
        { "2322 without the view's scene object fails its send",
          [](ScriptExtensionsTest& t) {
              // The selection is valid here, but no RuntimeHierarchy object exists, so the send
              // has no source and fails by name as well.
              TAT(MorvaneInspectorExtensionsMethodonHierarchySelectionChanged_selectionEngineEngine_Transform)(
                  Hold(GameObject::Create(u"A")->transform()));
              EXPECT_EQ(t.Events(), 0);
          },
          { kByName } },
        { "2316 with 0 does nothing; with a scene object it is an invalid cast",
          [&](ScriptExtensionsTest& t) {
              auto view = hierarchy();
              // Handle 0 is taken as no selection: nothing changes and nothing is reported, so the
              // single expected report comes from the game object passed where a transform is
              // required.
              TAT(MorvaneInspectorExtensionsMethodInspectorSelect_selectionEngineEngine_Transform)(0);
              EXPECT_EQ(view->CurrentSelection(), nullptr);
              TAT(MorvaneInspectorExtensionsMethodInspectorSelect_selectionEngineEngine_Transform)(Hold(GameObject::Create(u"X")));
          },
          { kInvalidCast } },
        { "2317 on an object without the view is a null reference",
          [](ScriptExtensionsTest& t) {
              // The object carries the name the entry looks for but lacks the component, so the
              // lookup succeeds and the use of the view fails.
              GameObject::Create(u"RuntimeHierarchy");
              TAT(MorvaneInspectorExtensionsMethodInspectorDeselect)();
          },
          { kNullReference } },
        { "2318 and 2319 fill and empty a pseudo-scene",
          [&](ScriptExtensionsTest& t) {
              auto view = hierarchy();
              const int32_t a = Hold(GameObject::Create(u"A")->transform());
              // Adding to a scene that does not exist yet creates it.
              TAT(MorvaneInspectorExtensionsMethodInspectorAddToPseudoScene_pseudoscenenName_selectionSystemSystem_String_EngineEngine_Transform)(
                  t.NewText("P"), a);
              EXPECT_EQ(view->PseudoScene(u"P").size(), 1u);
              // The last argument asks for the scene to be deleted once it is empty, and removing
              // its sole member makes it so.
              TAT(MorvaneInspectorExtensionsMethodInspectorRemoveFromPseudoScene_pseudoscenenName_selection_deletePseudoSceneIfEmptySystemSystem_String_EngineEngine_Transform_SystemSystem_Boolean)(
                  t.NewText("P"), a, 1);
              EXPECT_FALSE(view->HasPseudoScene(u"P"));
          },
          {} },
        { "2314 without the canvas does nothing; with it shows every child",
          [](ScriptExtensionsTest& t) {
              // There is no canvas yet, so this first call must do nothing and leave no report.
              TAT(MorvaneInspectorExtensionsMethodShowInspector)();
              auto canvas = GameObject::Create(u"SceneGraphCanvas");
              auto child = GameObject::Create(u"Window");
              child->transform()->SetParent(canvas->transform());
              // The child is switched off by hand, so that its being active afterwards can come
              // from the entry alone.
              child->SetActive(false);
              TAT(MorvaneInspectorExtensionsMethodShowInspector)();
              EXPECT_TRUE(child->activeSelf());
              TAT(MorvaneInspectorExtensionsMethodHideInspector)();
              EXPECT_FALSE(child->activeSelf());
          },
          {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Scene objects, subscriptions and reports of one case must not reach the next. The
        // framework has already run SetUp once, so the loop tears down first and leaves the last
        // case for the framework to clean up.
        TearDown();
        SetUp();
        c.run(*this);
        EXPECT_EQ(Reports(), c.reports);
    }
}

// Width and height differ, so an image with its sides swapped or rows of the wrong length can't
// pass.
TEST_F(ScriptExtensionsTest, ImagesDecodeAsImageMagickReadsThem)
{
    const auto dir = std::filesystem::temp_directory_path() / ("i19_images_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const char* ext : { "png", "jpg" }) {
        SCOPED_TRACE(ext);
        const auto file = dir / (std::string("img.") + ext);
        // Here the file's extension tells ImageMagick which format to write. The quality setting
        // matters for the JPEG, where the pixels change a little on the way.
        Shell("convert -size 7x5 gradient:red-blue -depth 8 -quality 95 " + file.string());
        const std::string raw = Shell("convert " + file.string() + " -depth 8 rgba:-");
        // 7 x 5 pixels of 4 bytes make 140. A missing or failing convert stops the test here,
        // before raw is indexed.
        ASSERT_EQ(raw.size(), 7u * 5 * 4);
        std::ifstream in(file, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        m_core->AddFile(std::string("img.") + ext, bytes);
        const int32_t h = AT(MorvaneAssetLoadingExtensionMethodLoadImage_imageNameSystemSystem_String)(NewString((std::string("img.") + ext).c_str()));
        auto texture = lang::TryCast<platform::Texture2D>(bindings::ObjectStore::GetObject(h));
        ASSERT_TRUE(texture);
        ASSERT_EQ(texture->width(), 7);
        ASSERT_EQ(texture->height(), 5);
        const std::vector<uint8_t> pixels = texture->GetPixels32();
        // The PNG must match to the byte; JPEG decoders may round differently, so each channel may
        // be off by up to 8.
        const int tolerance = std::string(ext) == "jpg" ? 8 : 0;
        // x counts the 28 bytes of a row, 7 pixels of 4 channels. The top row of raw, y = 0, is
        // compared with the texture's last row, which starts at byte 4 * 28 = 112.
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 28; ++x) // the texture keeps its rows from the bottom up
                EXPECT_NEAR(pixels[static_cast<size_t>((4 - y) * 28 + x)], static_cast<uint8_t>(raw[static_cast<size_t>(y * 28 + x)]), tolerance);
    }
    // The full PNG signature and then three zero bytes, too few for even a chunk's length field.
    // The bytes are listed one by one because a C string would end at the first zero.
    const std::vector<uint8_t> corrupt = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0 };
    m_core->AddFile("bad.png", corrupt);
    EXPECT_EQ(AT(MorvaneAssetLoadingExtensionMethodLoadImage_imageNameSystemSystem_String)(NewString("bad.png")), 0);
    // A missing file looks the same to the caller as a broken one: handle 0 and no report.
    EXPECT_EQ(AT(MorvaneAssetLoadingExtensionMethodLoadImage_imageNameSystemSystem_String)(NewString("missing.png")), 0);
    EXPECT_TRUE(Reports().empty());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace extensions_tests
