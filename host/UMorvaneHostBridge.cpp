/*
 * Answers the native core's requests by passing each one on to the platform, to another host part
 * or back to the core. A file read runs as a chain: AskFileExists gives the size, GetPinnedBuffer
 * allocates that many bytes, the core fills them, and GetStreamFromPinnedBuffer copies them into a
 * stream and frees the buffer. Log lines go the other way, from LogTOMorvane to the core's
 * LogFromHost. Commands for the web page are composed as script text and sent through
 * WEBGLParamsFromOutside. The class has only static state, which ResetForTests puts back to its
 * starting values.
 */
#include "host/UMorvaneHostBridge.h"

#include "baselib/files/TFiles.h"
#include "host/AndroidMorvane.h"
#include "host/HostMain.h"
#include "host/NativeTypedDelegates.h"
#include "host/StreamingAssetsToMorvane.h"
#include "host/WEBGLParamsFromOutside.h"
#include "lang/Box.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LogViewer.h"
#include "platform/ui/Logger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

const std::u16string& TextOrEmpty(const lang::Ref<lang::String>& text)
{
    // The result is a reference, so the null case needs a string that outlives the call.
    static const std::u16string empty;
    return text ? text->Units() : empty;
}

// The web page's command channel.
void SendToWebPage(const std::u16string& command) { WEBGLParamsFromOutside::SendTo(command); }

} // namespace

void UMorvaneHostBridge::SetMorvaneBridgeCreated() { MorvaneBridgeCreated = true; }

void UMorvaneHostBridge::SetMorvaneInitialized()
{
    // Set before the handover, so code reached from SendStreamingAssetsToMorvane already reads the
    // flag as true.
    MorvaneInitialized = true;
    lang::deref(StreamingAssetsToMorvane::Instance).SendStreamingAssetsToMorvane();
}

lang::Ref<lang::String> UMorvaneHostBridge::GetStreamingAssetsPath()
{
    return lang::String::FromUtf16(platform::Application::streamingAssetsPath());
}

lang::Ref<lang::String> UMorvaneHostBridge::GetPersistentDataPath() { return lang::String::FromUtf16(baselib::TFiles::baseuserfolder()); }

lang::Ref<lang::String> UMorvaneHostBridge::GetTemporaryCachePath()
{
    // The Android activity's files folder; "" where there is none.
    return AndroidMorvane::GetAndroidTemporaryCachePath();
}

lang::Ref<lang::String> UMorvaneHostBridge::GetGameFromHost()
{
    const HostMain& main = lang::deref(HostMain::Instance);
    if (main.gameForIosAndAndroid.empty())
        return nullptr;
    return lang::String::FromUtf16(main.gameForIosAndAndroid);
}

// The text is not returned: it goes back to the core through GetManagedString2, during this call,
// with its length in UTF-16 units.
void UMorvaneHostBridge::GetStringFromHandle(int32_t handle)
{
    // The lookup is kept for later calls. One that finds nothing leaves the descriptor empty, so
    // the next call tries again.
    if (!ObjectStoreGet)
        ObjectStoreGet = LoadFromAssembly::GetMethodInfo("Assemblies-Morvane3D", "NativeScript.Bindings.ObjectStore", "Get");
    if (!ObjectStoreGet)
        lang::Throw<lang::NullReferenceException>(u"UMorvaneHostBridge.GetStringFromHandle: the object store's Get was not found");
    lang::Ref<lang::Object> object = ObjectStoreGet->Invoke(lang::ObjectArgs { lang::BoxValue<int32_t>(handle) });
    lang::Ref<lang::String> text = lang::cast<lang::String>(object);
    NativeTypedDelegates::GetManagedString2(text, lang::deref(text).LengthInUnits());
}

void UMorvaneHostBridge::Log(const lang::Ref<lang::String>& /*log*/) { platform::Logger::logEnabled = true; }

void UMorvaneHostBridge::Quit(const lang::Ref<lang::String>& reason)
{
    platform::Debug::Log(u"byebye=" + TextOrEmpty(reason));
    platform::Application::Quit();
}

void UMorvaneHostBridge::SetTargetFrameRate(int32_t fps) { platform::Application::SetTargetFrameRate(fps); }

lang::Ref<lang::String> UMorvaneHostBridge::GetClipboard()
{
    platform::Debug::Log(u"GetClipboard mcode side before call to javascript");
    SendToWebPage(u"javascript:CopyFromClipboard();");
    // The command is sent without reading a reply, so the answer is an empty text whatever the
    // clipboard holds.
    return lang::String::FromUtf16(u"");
}

void UMorvaneHostBridge::SetClipboard(const lang::Ref<lang::String>& clipboard) { SendToWebPage(ClipboardCommand(TextOrEmpty(clipboard))); }

std::u16string UMorvaneHostBridge::ClipboardCommand(const std::u16string& text)
{
    std::u16string command = u"javascript:CopyToClipboard(\"";
    for (char16_t c : text) {
        switch (c) {
        case u'"': command += u"\\\""; break;
        case u'\\': command += u"\\\\"; break;
        case u'\n': command += u"\\n"; break;
        case u'\r': command += u"\\r"; break;
        case u'\t': command += u"\\t"; break;
        default:
            // Other control characters, the line separators and '<' (so the text can never
            // close a script element) as \uXXXX.
            if (c < 0x20 || c == 0x2028 || c == 0x2029 || c == u'<') {
                // A backslash, 'u', four hex digits and the terminator take 7 units; a char16_t is
                // at most ffff, so four digits always suffice.
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                for (const char* p = escape; *p != '\0'; ++p)
                    command += static_cast<char16_t>(*p);
            } else {
                command += c;
            }
        }
    }
    command += u"\");";
    return command;
}

void UMorvaneHostBridge::ShowLogViewer()
{
    lang::Ref<platform::GameObject> reporter = platform::GameObject::Find(u"Reporter");
    if (!reporter)
        return;
    lang::deref(reporter->GetComponent<platform::LogViewer>()).Show();
}

void UMorvaneHostBridge::AskForKeyboardInputs()
{
    if (ForceInputUpdate)
        ForceInputUpdate();
}

void UMorvaneHostBridge::PrintMemoryStats(const lang::Ref<lang::String>& /*when*/) {}

void UMorvaneHostBridge::SendCommandToJavascript(const lang::Ref<lang::String>& /*str*/) {}

// Null stands for a size below 1 as well as for a refused fill; only the refused fill logs a
// warning.
lang::Ref<baselib::TStream> UMorvaneHostBridge::getFileAsTStream(const lang::Ref<lang::String>& filename)
{
    const lang::String& name = lang::deref(filename);
    const int32_t size = NativeTypedDelegates::AskFileExists(filename, name.LengthInUnits());
    if (size < 1)
        return nullptr;
    void* buffer = GetPinnedBuffer(size);
    bool filled = false;
    // Until the last line the buffer belongs to this method, so both the exception and the refused
    // fill must release it. GetStreamFromPinnedBuffer then takes it over, even when it fails while
    // copying.
    try {
        filled = NativeTypedDelegates::FillPointerWithFile(filename, name.LengthInUnits(), buffer);
    } catch (...) {
        ReleaseBuffer(buffer);
        throw;
    }
    if (!filled) {
        ReleaseBuffer(buffer);
        platform::Debug::LogWarning(u"getFileAsTStream: the native core could not fill " + name.Units());
        return nullptr;
    }
    return GetStreamFromPinnedBuffer(size, buffer);
}

void* UMorvaneHostBridge::GetPinnedBuffer(int32_t size)
{
    if (size < 0)
        lang::Throw<lang::ArgumentOutOfRangeException>(u"GetPinnedBuffer: a negative size");
    // A size of 0 still asks for one byte, because calloc may answer null for 0 bytes and that
    // would be taken for lack of memory.
    void* buffer = std::calloc(static_cast<size_t>(size > 0 ? size : 1), 1);
    if (buffer == nullptr)
        lang::Throw<lang::OutOfMemoryException>(u"GetPinnedBuffer: no memory for the buffer");
    return buffer;
}

// The caller owns the returned block and must end it with ReleaseBuffer or
// GetStreamFromPinnedBuffer, exactly once.
void* UMorvaneHostBridge::SetPinnedBuffer(const lang::Ref<lang::ValueArray<uint8_t>>& bytes)
{
    std::span<const uint8_t> items = lang::deref(bytes).Items();
    void* buffer = GetPinnedBuffer(static_cast<int32_t>(items.size()));
    // An empty span may have a null data pointer, which memcpy must not be given even for 0 bytes.
    if (!items.empty())
        std::memcpy(buffer, items.data(), items.size());
    return buffer;
}

// Takes ownership of the buffer, so the caller must neither use nor release it afterwards. It must
// hold at least `size` bytes; a negative size gives an empty stream.
lang::Ref<baselib::TStream> UMorvaneHostBridge::GetStreamFromPinnedBuffer(int32_t size, void* buffer)
{
    if (buffer == nullptr)
        lang::Throw<lang::NullReferenceException>(u"GetStreamFromPinnedBuffer: no buffer");
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    std::vector<uint8_t> data;
    // The copy can run out of memory, and without this handler the buffer would then leak.
    try {
        data.assign(bytes, bytes + (size > 0 ? size : 0));
    } catch (...) {
        ReleaseBuffer(buffer);
        throw;
    }
    ReleaseBuffer(buffer);
    return lang::MakeRef<baselib::TStream>(std::move(data));
}

void UMorvaneHostBridge::ReleaseBuffer(void* buffer) { std::free(buffer); }

void UMorvaneHostBridge::LogTOMorvane(const lang::Ref<lang::String>& log)
{
    const lang::String& line = lang::deref(log);
    if (line.Units().starts_with(u"Morvane->"))
        return;
    // A line written while this thread is handing a line to the native core (an entry the
    // core calls from inside LogFromHost logs) stays in the host log: forwarding it again
    // would recurse without bound.
    static thread_local bool forwarding = false;
    if (forwarding)
        return;
    // The destructor clears the flag even when LogFromHost throws; otherwise this thread would
    // never forward another line.
    struct Forwarding {
        Forwarding() { forwarding = true; }
        ~Forwarding() { forwarding = false; }
    } mark;
    // Counted before the call, so a line whose forwarding throws is included, while lines dropped
    // by the checks above are not.
    ++forwardedLogLines;
    NativeTypedDelegates::LogFromHost(log, line.LengthInUnits(), 0);
}

void UMorvaneHostBridge::ResetForTests()
{
    MorvaneBridgeCreated = false;
    MorvaneInitialized = false;
    // Makes the next GetStringFromHandle look the method up again.
    ObjectStoreGet = nullptr;
    ForceInputUpdate = nullptr;
    forwardedLogLines = 0;
}

} // namespace host
