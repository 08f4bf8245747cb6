#include "host/NativeTypedDelegates.h"

#include "host/NativeScriptConstants.h"
#include "lang/TextCodec.h"
#include "platform/native/NativeEntryPoint.h"

#include <optional>
#include <string>

namespace host {
namespace {

// The UTF-8 copy of one text argument, alive for the duration of the call.
class NativeText {
public:
    explicit NativeText(const lang::Ref<lang::String>& text)
    {
        if (text)
            m_bytes = lang::text::EncodeUtf8(text->Units());
    }
    const char* Address() const { return m_bytes ? m_bytes->c_str() : nullptr; }

private:
    std::optional<std::string> m_bytes;
};

int32_t Word(bool value) { return value ? 1 : 0; }

template <class Signature>
using Entry = platform::NativeEntryPoint<Signature>;

#define MORVANE_NATIVE_ENTRY(Name, Signature) constinit Entry<Signature> s_##Name{ #Name }

MORVANE_NATIVE_ENTRY(SetStartServerAmberReach, void());
MORVANE_NATIVE_ENTRY(MorvaneUpdate, void());
MORVANE_NATIVE_ENTRY(MorvaneFixedUpdate, void());
MORVANE_NATIVE_ENTRY(OnApplicationFocus, void(int32_t));
MORVANE_NATIVE_ENTRY(OnApplicationPause, void(int32_t));
MORVANE_NATIVE_ENTRY(DoQuit, void());

MORVANE_NATIVE_ENTRY(LogFromHost, void(const char*, int32_t, int32_t));
MORVANE_NATIVE_ENTRY(MessageReceiveFromComponent, void(const char*, int32_t, const char*, int32_t));
MORVANE_NATIVE_ENTRY(GetManagedString2, void(const char*, int32_t));

MORVANE_NATIVE_ENTRY(AskFileExists, int32_t(const char*, int32_t));
MORVANE_NATIVE_ENTRY(FillPointerWithFile, int32_t(const char*, int32_t, void*));
MORVANE_NATIVE_ENTRY(SendFileToCpp, void(const char*, int32_t, void*, int32_t));
MORVANE_NATIVE_ENTRY(SendFileToHttpRequest, void(const char*, int32_t, void*, int32_t));
MORVANE_NATIVE_ENTRY(TFileDownload_Download, void(const char*, int32_t));
MORVANE_NATIVE_ENTRY(TFileDownload_Update, void(const char*, int32_t));
MORVANE_NATIVE_ENTRY(TFileDownload_CanDownload, int32_t());

MORVANE_NATIVE_ENTRY(OnTouchEvent, void(int32_t, int32_t, int32_t, int32_t));
MORVANE_NATIVE_ENTRY(ManageMultiTouch, void(int32_t));
MORVANE_NATIVE_ENTRY(SetVirtualKeyboardText, void(const char*, int32_t));
MORVANE_NATIVE_ENTRY(MyKeyEventToC2, void(int32_t, int32_t, uint8_t*, int32_t, int32_t, int32_t, int32_t));
MORVANE_NATIVE_ENTRY(MyKeyEventToC, void(int32_t, int32_t, const char*, int32_t, int32_t, int32_t, int32_t));
MORVANE_NATIVE_ENTRY(NewResolutionFromHost, void(int32_t, int32_t));

MORVANE_NATIVE_ENTRY(GetTextureUpdateCallback, void*());
MORVANE_NATIVE_ENTRY(UpdateMeshFromCpp, void(void*, void*, void*, void*, int32_t));
MORVANE_NATIVE_ENTRY(GetRenderEventFunc, void*());
MORVANE_NATIVE_ENTRY(GetRenderEventFuncWithMeshPointer, void*());
MORVANE_NATIVE_ENTRY(GetCurrentWrappersLength, int32_t());
MORVANE_NATIVE_ENTRY(GetCurrentWrappersCurrentDone, int32_t());
MORVANE_NATIVE_ENTRY(ScreenShotCallBackFromHost, void(void*, int32_t, int32_t));

MORVANE_NATIVE_ENTRY(Update3D, void());
MORVANE_NATIVE_ENTRY(SetPlayerPosition, void(float, float, float));
MORVANE_NATIVE_ENTRY(SendPlayerCurModified, void(int32_t));
MORVANE_NATIVE_ENTRY(base3DAssetsLoadedFromHost, void());
MORVANE_NATIVE_ENTRY(OnLevel3DLoaded, void(const char*, int32_t));
MORVANE_NATIVE_ENTRY(OnLevel3DEnter, void(const char*, int32_t));
MORVANE_NATIVE_ENTRY(DestroyRealObjectFromManaged, void(int32_t));
MORVANE_NATIVE_ENTRY(SetFrameTick, void(int32_t));

#undef MORVANE_NATIVE_ENTRY

} // namespace

void NativeTypedDelegates::SetStartServerAmberReach() { s_SetStartServerAmberReach(); }
void NativeTypedDelegates::MorvaneUpdate() { s_MorvaneUpdate(); }
void NativeTypedDelegates::MorvaneFixedUpdate() { s_MorvaneFixedUpdate(); }
void NativeTypedDelegates::OnApplicationFocus(bool hasFocus) { s_OnApplicationFocus(Word(hasFocus)); }
void NativeTypedDelegates::OnApplicationPause(bool status) { s_OnApplicationPause(Word(status)); }
void NativeTypedDelegates::DoQuit() { s_DoQuit(); }

void NativeTypedDelegates::LogFromHost(const lang::Ref<lang::String>& log, int32_t logsize, int32_t level)
{
    NativeText text(log);
    s_LogFromHost(text.Address(), logsize, level);
}

void NativeTypedDelegates::MessageReceiveFromComponent(const lang::Ref<lang::String>& message, int32_t messagesize,
    const lang::Ref<lang::String>& objects, int32_t objectssize)
{
    NativeText messageText(message);
    NativeText objectsText(objects);
    s_MessageReceiveFromComponent(messageText.Address(), messagesize, objectsText.Address(), objectssize);
}

void NativeTypedDelegates::MessageReceiveFromComponentUtf8(const char* message, int32_t messagesize, const char* objects,
                                                          int32_t objectssize)
{
    s_MessageReceiveFromComponent(message, messagesize, objects, objectssize);
}

void NativeTypedDelegates::GetManagedString2(const lang::Ref<lang::String>& s, int32_t stringsize)
{
    NativeText text(s);
    s_GetManagedString2(text.Address(), stringsize);
}

int32_t NativeTypedDelegates::AskFileExists(const lang::Ref<lang::String>& s, int32_t stringsize)
{
    NativeText text(s);
    return s_AskFileExists(text.Address(), stringsize);
}

bool NativeTypedDelegates::FillPointerWithFile(const lang::Ref<lang::String>& s, int32_t stringsize, void* ptr)
{
    NativeText text(s);
    return s_FillPointerWithFile(text.Address(), stringsize, ptr) != 0;
}

void NativeTypedDelegates::SendFileToCpp(const lang::Ref<lang::String>& filename, int32_t filenamesize, void* ptr, int32_t size)
{
    NativeText text(filename);
    s_SendFileToCpp(text.Address(), filenamesize, ptr, size);
}

void NativeTypedDelegates::SendFileToHttpRequest(const lang::Ref<lang::String>& filename, int32_t filenamesize, void* ptr, int32_t size)
{
    NativeText text(filename);
    s_SendFileToHttpRequest(text.Address(), filenamesize, ptr, size);
}

void NativeTypedDelegates::TFileDownload_Download(const lang::Ref<lang::String>& s, int32_t stringsize)
{
    NativeText text(s);
    s_TFileDownload_Download(text.Address(), stringsize);
}

void NativeTypedDelegates::TFileDownload_Update(const lang::Ref<lang::String>& s, int32_t stringsize)
{
    NativeText text(s);
    s_TFileDownload_Update(text.Address(), stringsize);
}

bool NativeTypedDelegates::TFileDownload_CanDownload() { return s_TFileDownload_CanDownload() != 0; }

void NativeTypedDelegates::OnTouchEvent(int32_t pointerid, int32_t type, int32_t x, int32_t y)
{
    s_OnTouchEvent(pointerid, type, x, y);
}

void NativeTypedDelegates::ManageMultiTouch(bool asMouseOnly) { s_ManageMultiTouch(Word(asMouseOnly)); }

void NativeTypedDelegates::SetVirtualKeyboardText(const lang::Ref<lang::String>& s, int32_t stringsize)
{
    NativeText text(s);
    s_SetVirtualKeyboardText(text.Address(), stringsize);
}

void NativeTypedDelegates::MyKeyEventToC2(int32_t keycode, int32_t modifierkeys, const lang::Ref<lang::ValueArray<uint8_t>>& bytes,
    int32_t stringsize, int32_t scancode, bool pressed, bool repeat)
{
    uint8_t* first = bytes ? bytes->Items().data() : nullptr;
    s_MyKeyEventToC2(keycode, modifierkeys, first, stringsize, scancode, Word(pressed), Word(repeat));
}

void NativeTypedDelegates::MyKeyEventToC(int32_t keycode, int32_t modifierkeys, const lang::Ref<lang::String>& s,
    int32_t stringsize, int32_t scancode, bool pressed, bool repeat)
{
    NativeText text(s);
    s_MyKeyEventToC(keycode, modifierkeys, text.Address(), stringsize, scancode, Word(pressed), Word(repeat));
}

void NativeTypedDelegates::NewResolutionFromHost(int32_t width, int32_t height) { s_NewResolutionFromHost(width, height); }

void* NativeTypedDelegates::GetTextureUpdateCallback() { return s_GetTextureUpdateCallback(); }

void NativeTypedDelegates::UpdateMeshFromCpp(void* pointer, void* verts, void* uvs, void* colors, bool hasColors)
{
    s_UpdateMeshFromCpp(pointer, verts, uvs, colors, Word(hasColors));
}

void* NativeTypedDelegates::GetRenderEventFunc() { return s_GetRenderEventFunc(); }
void* NativeTypedDelegates::GetRenderEventFuncWithMeshPointer() { return s_GetRenderEventFuncWithMeshPointer(); }
int32_t NativeTypedDelegates::GetCurrentWrappersLength() { return s_GetCurrentWrappersLength(); }
int32_t NativeTypedDelegates::GetCurrentWrappersCurrentDone() { return s_GetCurrentWrappersCurrentDone(); }

void NativeTypedDelegates::ScreenShotCallBackFromHost(void* ptr, int32_t w, int32_t h) { s_ScreenShotCallBackFromHost(ptr, w, h); }

void NativeTypedDelegates::Update3D() { s_Update3D(); }
void NativeTypedDelegates::SetPlayerPosition(float x, float y, float z) { s_SetPlayerPosition(x, y, z); }
void NativeTypedDelegates::SendPlayerCurModified(int32_t curmodified) { s_SendPlayerCurModified(curmodified); }
void NativeTypedDelegates::base3DAssetsLoadedFromHost() { s_base3DAssetsLoadedFromHost(); }

void NativeTypedDelegates::OnLevel3DLoaded(const lang::Ref<lang::String>& levelName, int32_t stringsize)
{
    NativeText text(levelName);
    s_OnLevel3DLoaded(text.Address(), stringsize);
}

void NativeTypedDelegates::OnLevel3DEnter(const lang::Ref<lang::String>& levelName, int32_t stringsize)
{
    NativeText text(levelName);
    s_OnLevel3DEnter(text.Address(), stringsize);
}

void NativeTypedDelegates::DestroyRealObjectFromManaged(int32_t handle) { s_DestroyRealObjectFromManaged(handle); }
void NativeTypedDelegates::SetFrameTick(int32_t ticks) { s_SetFrameTick(ticks); }

} // namespace host
