// The import table of the native core: one static operation per exported entry point, with
// the entry's exact name, parameters and result. Each looks its symbol up in the library
// NativeScriptConstants::PLUGIN_NAME at its first call and remembers it; a missing library or
// symbol raises DllNotFoundException or EntryPointNotFoundException at every call, and an
// entry that is never called is never looked up.
// Crossing rules: a text goes as a NUL-terminated UTF-8 copy made for the call and released
// when it returns (a null text as a null address), its length argument passes unchanged as
// the caller gives it (UTF-16 units); booleans go as 1 or 0 and a boolean result is true for
// any non-zero value; addresses pass unchanged; the byte array of MyKeyEventToC2 passes the
// address of its first byte without a copy.
// Threads: the main thread, one call at a time. The native core may call back into the host
// through the binding table during any of these calls.
#pragma once

#include "lang/Array.h"
#include "lang/String.h"

#include <cstdint>

namespace host {

class NativeTypedDelegates {
public:
    // Lifecycle
    static void SetStartServerAmberReach();
    static void MorvaneUpdate();
    static void MorvaneFixedUpdate();
    static void OnApplicationFocus(bool hasFocus);
    static void OnApplicationPause(bool status);
    static void DoQuit();

    // Text and messages
    static void LogFromHost(const lang::Ref<lang::String>& log, int32_t logsize, int32_t level);
    static void MessageReceiveFromComponent(const lang::Ref<lang::String>& message, int32_t messagesize,
        const lang::Ref<lang::String>& objects, int32_t objectssize);
    // The same with texts the caller has already made NUL-terminated UTF-8 (event messages
    // keep their buffers between calls).
    static void MessageReceiveFromComponentUtf8(const char* message, int32_t messagesize, const char* objects, int32_t objectssize);
    static void GetManagedString2(const lang::Ref<lang::String>& s, int32_t stringsize);

    // Files and network
    static int32_t AskFileExists(const lang::Ref<lang::String>& s, int32_t stringsize);
    static bool FillPointerWithFile(const lang::Ref<lang::String>& s, int32_t stringsize, void* ptr);
    static void SendFileToCpp(const lang::Ref<lang::String>& filename, int32_t filenamesize, void* ptr, int32_t size);
    static void SendFileToHttpRequest(const lang::Ref<lang::String>& filename, int32_t filenamesize, void* ptr, int32_t size);
    static void TFileDownload_Download(const lang::Ref<lang::String>& s, int32_t stringsize);
    static void TFileDownload_Update(const lang::Ref<lang::String>& s, int32_t stringsize);
    static bool TFileDownload_CanDownload();

    // Input and display
    static void OnTouchEvent(int32_t pointerid, int32_t type, int32_t x, int32_t y);
    static void ManageMultiTouch(bool asMouseOnly);
    static void SetVirtualKeyboardText(const lang::Ref<lang::String>& s, int32_t stringsize);
    static void MyKeyEventToC2(int32_t keycode, int32_t modifierkeys, const lang::Ref<lang::ValueArray<uint8_t>>& bytes,
        int32_t stringsize, int32_t scancode, bool pressed, bool repeat);
    static void MyKeyEventToC(int32_t keycode, int32_t modifierkeys, const lang::Ref<lang::String>& s,
        int32_t stringsize, int32_t scancode, bool pressed, bool repeat);
    static void NewResolutionFromHost(int32_t width, int32_t height);

    // 2D rendering
    static void* GetTextureUpdateCallback();
    static void UpdateMeshFromCpp(void* pointer, void* verts, void* uvs, void* colors, bool hasColors);
    static void* GetRenderEventFunc();
    static void* GetRenderEventFuncWithMeshPointer();
    static int32_t GetCurrentWrappersLength();
    static int32_t GetCurrentWrappersCurrentDone();
    static void ScreenShotCallBackFromHost(void* ptr, int32_t w, int32_t h);

    // 3D client
    static void Update3D();
    static void SetPlayerPosition(float x, float y, float z);
    static void SendPlayerCurModified(int32_t curmodified);
    static void base3DAssetsLoadedFromHost();
    static void OnLevel3DLoaded(const lang::Ref<lang::String>& levelName, int32_t stringsize);
    static void OnLevel3DEnter(const lang::Ref<lang::String>& levelName, int32_t stringsize);
    static void DestroyRealObjectFromManaged(int32_t handle);
    static void SetFrameTick(int32_t ticks);
};

} // namespace host
