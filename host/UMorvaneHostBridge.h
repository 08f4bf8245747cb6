// The host services the native core asks for through the binding table: the two handshake
// notices (SetMorvaneBridgeCreated starts the per-frame MorvaneUpdate; SetMorvaneInitialized
// starts touch forwarding and hands over the packed asset archive), folder paths, the game
// name, the text behind a string handle, logging, quitting, the frame rate, the clipboard
// commands of the web page, the log viewer and a keyboard refresh. It also holds the host's
// side of the file-read protocol (AskFileExists, then FillPointerWithFile into a heap buffer)
// with its buffer helpers, and the forwarder of log lines to the native core.
// A fill that the native core reports as failed gives no stream, and buffers start zeroed,
// so no stale bytes are ever handed on as a file. The clipboard text is escaped as a string
// literal before it goes into the page command.
// Main thread only; the flags are plain booleans that are never cleared (ResetForTests does).
#pragma once

#include "baselib/TStream.h"
#include "host/LoadFromAssembly.h"
#include "lang/Array.h"
#include "lang/String.h"

#include <cstdint>
#include <functional>

namespace host {

class UMorvaneHostBridge {
public:
    static inline bool MorvaneBridgeCreated = false;
    static inline bool MorvaneInitialized = false;
    static inline MethodDescriptor ObjectStoreGet;
    // Log lines handed to the native core so far (for the app's summary).
    static inline int64_t forwardedLogLines = 0;

    // Filled by the keyboard and mouse component when it exists: one forced update of the
    // newer input system. Empty: AskForKeyboardInputs does nothing.
    static inline std::function<void()> ForceInputUpdate;

    // Called by the native core through the binding table.
    static void SetMorvaneBridgeCreated();
    static void SetMorvaneInitialized();
    static lang::Ref<lang::String> GetStreamingAssetsPath();
    static lang::Ref<lang::String> GetPersistentDataPath();
    static lang::Ref<lang::String> GetTemporaryCachePath();
    static lang::Ref<lang::String> GetGameFromHost();
    static void GetStringFromHandle(int32_t handle);
    static void Log(const lang::Ref<lang::String>& log);
    static void Quit(const lang::Ref<lang::String>& reason);
    static void SetTargetFrameRate(int32_t fps);
    static lang::Ref<lang::String> GetClipboard();
    static void SetClipboard(const lang::Ref<lang::String>& clipboard);
    static void ShowLogViewer();
    static void AskForKeyboardInputs();
    static void PrintMemoryStats(const lang::Ref<lang::String>& when);
    static void SendCommandToJavascript(const lang::Ref<lang::String>& str);

    // For other host parts: the file-read protocol and its buffers.
    static lang::Ref<baselib::TStream> getFileAsTStream(const lang::Ref<lang::String>& filename);
    static void* GetPinnedBuffer(int32_t size);
    static void* SetPinnedBuffer(const lang::Ref<lang::ValueArray<uint8_t>>& bytes);
    static lang::Ref<baselib::TStream> GetStreamFromPinnedBuffer(int32_t size, void* buffer);
    static void ReleaseBuffer(void* buffer);
    // Sends a line to the native LogFromHost (level 0), except lines that begin with
    // "Morvane->" and lines written on a thread that is inside LogFromHost already.
    static void LogTOMorvane(const lang::Ref<lang::String>& log);

    // The page command for a clipboard text: the text as a double-quoted script string literal.
    static std::u16string ClipboardCommand(const std::u16string& text);

    static void ResetForTests();
};

} // namespace host
