/*
 * Describes the platform and orientation enums to the type system, forwards quitting to Engine,
 * and resets the app's settings. The quit request is held by Engine, so the reset here leaves it
 * alone.
 */
#include "platform/app/Application.h"

#include "lang/Primitives.h"
#include "platform/app/ScreenOrientation.h"
#include "platform/loop/Engine.h"

namespace platform {

// The unnamed pointer is never read; its type alone selects the overload for the enum.
const lang::TypeInfo& TypeOfEnum(RuntimePlatform*)
{
    // These names and numbers repeat the enum's declaration by hand, gaps included, so a new
    // platform must be added in both places.
    static const lang::TypeInfo& type = lang::DefineEnumType("Engine", "RuntimePlatform",
        { { "OSXEditor", 0 }, { "OSXPlayer", 1 }, { "WindowsPlayer", 2 }, { "WindowsEditor", 7 }, { "IPhonePlayer", 8 },
            { "Android", 11 }, { "LinuxPlayer", 13 }, { "LinuxEditor", 16 }, { "WebGLPlayer", 17 } });
    return type;
}

const lang::TypeInfo& TypeOfEnum(ScreenOrientation*)
{
    static const lang::TypeInfo& type = lang::DefineEnumType("Engine", "ScreenOrientation",
        { { "Unknown", 0 }, { "Portrait", 1 }, { "PortraitUpsideDown", 2 }, { "LandscapeLeft", 3 }, { "LandscapeRight", 4 },
            { "AutoRotation", 5 } });
    return type;
}

bool Application::isMobilePlatform()
{
    return s_platform == RuntimePlatform::Android || s_platform == RuntimePlatform::IPhonePlayer;
}

void Application::Quit() { Engine::RequestQuit(); }

bool Application::isQuitRequested() { return Engine::IsQuitRequested(); }

// Repeats the initial values given in the class; change both together, or a reset app will differ
// from a freshly started one.
void Application::ResetForTests()
{
    s_streamingAssetsPath = u"StreamingAssets";
    s_streamingAssetsPacked = false;
    s_persistentDataPath = u"PersistentData";
    s_dataPath = u"Data";
    s_temporaryCachePath = u"TemporaryCache";
    s_platform = RuntimePlatform::LinuxPlayer;
    s_version = u"1.0";
    s_productName = u"Morvane";
    s_isPlaying = true;
    s_targetFrameRate = -1;
    s_platformFrameRate = -1;
}

} // namespace platform
