// The device entries (9792-9795, 9801-9813) and the files-folder query off Android and on the
// Java-interop stand-in: answers, call sequences, released Java objects, failures.
#include "tests/hostinput/InputFixture.h"

#include <cmath>
#include <limits>

namespace hostinput::tests {
namespace {

using platform::JavaVM;

class MobileBridgesTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        StartInputScene();
    }
    void OnAndroid()
    {
        platform::Application::SetPlatform(platform::RuntimePlatform::Android);
        JavaVM::InstallDevice();
        JavaVM::ClearCalls();
    }
    std::u16string Text(int32_t handle)
    {
        if (handle == 0)
            return u"<null>";
        const std::u16string text = TextOf(handle);
        ENTRY(ReleaseObject)(handle);
        return text;
    }
    std::u16string AndroidId() { return Text(ENTRY(MorvaneAndroidMorvaneMethodGetAndroidId)()); }
    std::u16string CachePath() { return Text(ENTRY(MorvaneUMorvaneHostBridgeMethodGetTemporaryCachePath)()); }
    // The calls the Java side saw since the last look, then forgets them.
    std::vector<std::string> JavaCalls()
    {
        std::vector<std::string> calls = JavaVM::Calls();
        JavaVM::ClearCalls();
        return calls;
    }
};

TEST_F(MobileBridgesTest, OffAndroidMetricsAreZeroAndTheJavaQueriesFail)
{
    EXPECT_EQ(ENTRY(MorvaneDisplayMetricsAndroidPropertyGet_DensityDPI)(), 0);
    EXPECT_EQ(ENTRY(MorvaneDisplayMetricsAndroidPropertyGet_XDPI)(), 0.0f);
    EXPECT_EQ(ENTRY(MorvaneDisplayMetricsAndroidPropertyGet_YDPI)(), 0.0f);
    EXPECT_EQ(ENTRY(MorvaneDisplayMetricsAndroidPropertyGet_ScaledDensity)(), 0.0f);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});

    EXPECT_EQ(ENTRY(MorvaneAndroidMorvaneMethodGetAndroidId)(), 0);
    EXPECT_EQ(ENTRY(MorvaneAndroidMorvaneMethodGetAndroidVersionCode)(), 0);
    EXPECT_EQ(ENTRY(MorvaneAndroidMorvaneMethodGetAndroidVersionName)(), 0);
    EXPECT_EQ(Reports(m_first), std::vector<std::string>(3, "_SetManagedException:Engine.AndroidJavaException"));

    platform::LogCapture capture;
    EXPECT_EQ(CachePath(), u"");
    EXPECT_EQ(capture.Texts(), std::vector<std::string> { "Engine.AndroidJavaException: Java interop is only available on Android" });
    EXPECT_EQ(ENTRY(MorvaneAndroidMorvaneMethodGetAndroidJavaClassExists_classNameSystemSystem_String)(NewString("java/io/File")), 1);
    EXPECT_EQ(ENTRY(MorvaneAndroidMorvaneMethodGetAndroidJavaFuncExists_className_sigSystemSystem_String_SystemSystem_String)(
                  NewString("java/io/File"), NewString("()V")),
              1);
    for (auto entry : { ENTRY(MorvaneIOSMorvaneMethodgetIPhoneVendorID), ENTRY(MorvaneIOSMorvaneMethodgetIPhoneOSVersion),
                        ENTRY(MorvaneIOSMorvaneMethodgetIPhoneModel) })
        EXPECT_EQ(Text(entry()), u"");
    EXPECT_EQ(JavaVM::LiveReferences(), 0);
}

TEST_F(MobileBridgesTest, AndroidQueriesMakeTheirJavaCallsAndReleaseEveryJavaObject)
{
    OnAndroid();
    EXPECT_EQ(AndroidId(), u"a1b2c3d4e5f60718");
    EXPECT_EQ(JavaCalls(), (std::vector<std::string> { "engine.player.EnginePlayer.currentActivity", "android.app.Activity.getContentResolver",
                                                       "android.provider.Settings$Secure.getString" }));
    EXPECT_EQ(JavaVM::LiveReferences(), 0);

    EXPECT_EQ(ENTRY(MorvaneAndroidMorvaneMethodGetAndroidVersionCode)(), 42);
    EXPECT_EQ(JavaCalls(), (std::vector<std::string> { "engine.player.EnginePlayer.currentActivity", "android.app.Activity.getPackageManager",
                                                       "android.app.Activity.getPackageName", "android.content.pm.PackageManager.getPackageInfo",
                                                       "android.content.pm.PackageInfo.versionCode" }));
    EXPECT_EQ(Text(ENTRY(MorvaneAndroidMorvaneMethodGetAndroidVersionName)()), u"1.4.2");
    EXPECT_EQ(JavaVM::LiveReferences(), 0);
    JavaCalls();

    platform::LogCapture capture;
    EXPECT_EQ(CachePath(), u"/data/user/0/com.morvane.game/files");
    EXPECT_EQ(capture.Texts(), std::vector<std::string> { "Got getCacheDir: /data/user/0/com.morvane.game/files" });
    EXPECT_EQ(JavaCalls(), (std::vector<std::string> { "engine.player.EnginePlayer.currentActivity", "FindClass android/content/ContextWrapper",
                                                       "GetMethodID getFilesDir ()Ljava/io/File;", "android.content.ContextWrapper.getFilesDir",
                                                       "FindClass java/io/File", "GetMethodID getAbsolutePath ()Ljava/lang/String;",
                                                       "java.io.File.getAbsolutePath" }));
    EXPECT_EQ(JavaVM::LiveReferences(), 0);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

TEST_F(MobileBridgesTest, DisplayMetricsAreReadOnceAndAFailedReadIsTriedAgain)
{
    OnAndroid();
    JavaVM::DefineFailure("android.view.Display", "getMetrics", "(Landroid/util/DisplayMetrics;)V", u"java.lang.IllegalStateException: no display");
    EXPECT_EQ(ENTRY(MorvaneDisplayMetricsAndroidPropertyGet_DensityDPI)(), 0);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> { "_SetManagedException:Engine.AndroidJavaException" });
    EXPECT_EQ(JavaVM::LiveReferences(), 0);

    JavaVM::InstallDevice();
    JavaCalls();
    EXPECT_EQ(ENTRY(MorvaneDisplayMetricsAndroidPropertyGet_XDPI)(), 401.7f);
    EXPECT_EQ(JavaCalls(), (std::vector<std::string> {
                               "android.util.DisplayMetrics.<init>", "engine.player.EnginePlayer.currentActivity",
                               "android.app.Activity.getWindowManager", "android.view.WindowManager.getDefaultDisplay", "android.view.Display.getMetrics",
                               "android.util.DisplayMetrics.density", "android.util.DisplayMetrics.densityDpi", "android.util.DisplayMetrics.heightPixels",
                               "android.util.DisplayMetrics.widthPixels", "android.util.DisplayMetrics.scaledDensity", "android.util.DisplayMetrics.xdpi",
                               "android.util.DisplayMetrics.ydpi" }));
    EXPECT_EQ(ENTRY(MorvaneDisplayMetricsAndroidPropertyGet_DensityDPI)(), 420);
    EXPECT_EQ(ENTRY(MorvaneDisplayMetricsAndroidPropertyGet_YDPI)(), 403.4f);
    EXPECT_EQ(ENTRY(MorvaneDisplayMetricsAndroidPropertyGet_ScaledDensity)(), 2.75f);
    EXPECT_EQ(host::DisplayMetricsAndroid::Density(), 2.625f);
    EXPECT_EQ(host::DisplayMetricsAndroid::WidthPixels(), 1080);
    EXPECT_EQ(host::DisplayMetricsAndroid::HeightPixels(), 2280);
    EXPECT_EQ(JavaCalls(), std::vector<std::string> {}); // not read again
    EXPECT_EQ(JavaVM::LiveReferences(), 0);
}

TEST_F(MobileBridgesTest, JavaFailuresReachTheCoreAndLeaveTheJavaSideUsable)
{
    OnAndroid();
    JavaVM::DefineFailure("android.app.Activity", "getContentResolver", "", u"java.lang.SecurityException: denied");
    EXPECT_EQ(ENTRY(MorvaneAndroidMorvaneMethodGetAndroidId)(), 0);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> { "_SetManagedException:Engine.AndroidJavaException" });
    EXPECT_EQ(JavaVM::LiveReferences(), 0);

    // The files folder: a failing Java method is logged with its text, cleared, and answers "".
    JavaVM::DefineFailure("android.content.ContextWrapper", "getFilesDir", "()Ljava/io/File;", u"java.io.IOException: no storage");
    {
        platform::LogCapture capture;
        EXPECT_EQ(CachePath(), u"");
        EXPECT_EQ(capture.Texts(), std::vector<std::string> {
                                       "Engine.AndroidJavaException: a Java exception occurred while reading the files folder" });
    }
    EXPECT_FALSE(JavaVM::PendingException().has_value());
    EXPECT_EQ(JavaVM::LiveReferences(), 0);

    // A files folder without a path.
    JavaVM::InstallDevice();
    JavaVM::DefineMethod("java.io.File", "getAbsolutePath", "()Ljava/lang/String;",
        [](platform::JavaObjectId, const std::vector<platform::JavaValue>&) -> platform::JavaValue { return {}; });
    {
        platform::LogCapture capture;
        EXPECT_EQ(CachePath(), u"");
        EXPECT_EQ(capture.Texts(), std::vector<std::string> { "getCacheDir not found;Using fallback path" });
    }
    EXPECT_EQ(JavaVM::LiveReferences(), 0);
    EXPECT_EQ(AndroidId(), u"a1b2c3d4e5f60718");
    EXPECT_EQ(Reports(m_first).size(), 1u);
}

TEST_F(MobileBridgesTest, ProbesLookUpAndAnswerTrueAndClearWhatTheyFailed)
{
    OnAndroid();
    auto classExists = ENTRY(MorvaneAndroidMorvaneMethodGetAndroidJavaClassExists_classNameSystemSystem_String);
    auto funcExists = ENTRY(MorvaneAndroidMorvaneMethodGetAndroidJavaFuncExists_className_sigSystemSystem_String_SystemSystem_String);
    auto staticExists = ENTRY(MorvaneAndroidMorvaneMethodGetAndroidStaticJavaFuncExists_className_sigSystemSystem_String_SystemSystem_String);
    EXPECT_EQ(classExists(NewString("com/missing/Thing")), 1);
    EXPECT_EQ(classExists(NewString("java/io/File")), 1);
    EXPECT_EQ(funcExists(NewString("java/io/File"), NewString("()V")), 1);
    EXPECT_EQ(staticExists(NewString("com/missing/Thing"), NewString("()V")), 1);
    EXPECT_EQ(staticExists(NewString("android/provider/Settings$Secure"), NewString("()V")), 1);
    EXPECT_EQ(JavaCalls(), (std::vector<std::string> { "FindClass com/missing/Thing", "FindClass java/io/File", "FindClass java/io/File",
                                                       "GetMethodID java/io/File ()V", "FindClass com/missing/Thing",
                                                       "FindClass android/provider/Settings$Secure",
                                                       "GetStaticMethodID android/provider/Settings$Secure ()V" }));
    EXPECT_FALSE(JavaVM::PendingException().has_value());
    EXPECT_EQ(JavaVM::LiveReferences(), 0);
    // Later Java calls keep working.
    EXPECT_EQ(AndroidId(), u"a1b2c3d4e5f60718");
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
    EXPECT_EQ(classExists(0), 0);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> { "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException" });
}

TEST_F(MobileBridgesTest, DpiRotationAndDeviceIdentity)
{
    auto dpi = ENTRY(MorvaneMobileToMorvaneMethodGetDpi);
    struct DpiCase {
        float dpi;
        int32_t answer;
    };
    for (const DpiCase c : { DpiCase { 401.7f, 401 }, DpiCase { 411.8f, 411 }, DpiCase { 96.0f, 96 }, DpiCase { -5.5f, -5 },
                             DpiCase { std::numeric_limits<float>::quiet_NaN(), 0 }, DpiCase { 1e12f, 2147483647 } }) {
        platform::Screen::SetDpi(c.dpi);
        EXPECT_EQ(dpi(), c.answer) << c.dpi;
    }
    using platform::ScreenOrientation;
    for (const ScreenOrientation o : { ScreenOrientation::Unknown, ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
                                       ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight, ScreenOrientation::AutoRotation }) {
        platform::Screen::SetOrientation(o);
        EXPECT_EQ(ENTRY(MorvaneMobileToMorvaneMethodGetRotation)(), static_cast<int32_t>(o));
    }
    platform::Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(ENTRY(MorvaneMobileToMorvaneMethodGetRotation)(), 4);
    platform::SystemInfo::SetDeviceModel(u"Test phone \u00e9");
    platform::SystemInfo::SetDeviceUniqueIdentifier(u"id-1");
    EXPECT_EQ(Text(ENTRY(MorvaneMobileToMorvaneMethodGetDeviceModel)()), u"Test phone \u00e9");
    EXPECT_EQ(Text(ENTRY(MorvaneMobileToMorvaneMethodGetDeviceUniqueIdentifier)()), u"id-1");
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

} // namespace
} // namespace hostinput::tests
