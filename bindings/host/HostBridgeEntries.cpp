#include "bindings/host/HostBridgeEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "host/HostMain.h"
#include "host/UMorvaneHostBridge.h"

namespace bindings {

namespace {

using host::UMorvaneHostBridge;

void IsFocused(Out<int32_t> isFocused) { host::HostMain::IsFocused(isFocused.value); }
void IsPaused(Out<int32_t> isPaused) { host::HostMain::IsPaused(isPaused.value); }

} // namespace

void ProvideHostBridgeEntries()
{
    if (ProvidedEntry(MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodSetMorvaneInitialized) != nullptr)
        return;
#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
    MORVANE_PROVIDE(&UMorvaneHostBridge::SetMorvaneInitialized, MorvaneUMorvaneHostBridgeMethodSetMorvaneInitialized);
    MORVANE_PROVIDE(&UMorvaneHostBridge::SetMorvaneBridgeCreated, MorvaneUMorvaneHostBridgeMethodSetMorvaneBridgeCreated);
    MORVANE_PROVIDE(&UMorvaneHostBridge::AskForKeyboardInputs, MorvaneUMorvaneHostBridgeMethodAskForKeyboardInputs);
    MORVANE_PROVIDE(&UMorvaneHostBridge::SendCommandToJavascript, MorvaneUMorvaneHostBridgeMethodSendCommandToJavascript_strSystemSystem_String);
    MORVANE_PROVIDE(&UMorvaneHostBridge::Log, MorvaneUMorvaneHostBridgeMethodLog_logSystemSystem_String);
    MORVANE_PROVIDE(&UMorvaneHostBridge::GetStringFromHandle, MorvaneUMorvaneHostBridgeMethodGetStringFromHandle_handleSystemSystem_Int32);
    MORVANE_PROVIDE(&UMorvaneHostBridge::GetStreamingAssetsPath, MorvaneUMorvaneHostBridgeMethodGetStreamingAssetsPath);
    MORVANE_PROVIDE(&UMorvaneHostBridge::GetPersistentDataPath, MorvaneUMorvaneHostBridgeMethodGetPersistentDataPath);
    MORVANE_PROVIDE(&UMorvaneHostBridge::GetTemporaryCachePath, MorvaneUMorvaneHostBridgeMethodGetTemporaryCachePath);
    MORVANE_PROVIDE(&UMorvaneHostBridge::Quit, MorvaneUMorvaneHostBridgeMethodQuit_reasonSystemSystem_String);
    MORVANE_PROVIDE(&UMorvaneHostBridge::PrintMemoryStats, MorvaneUMorvaneHostBridgeMethodPrintMemoryStats_whenSystemSystem_String);
    MORVANE_PROVIDE(&UMorvaneHostBridge::SetTargetFrameRate, MorvaneUMorvaneHostBridgeMethodSetTargetFrameRate_fpsSystemSystem_Int32);
    MORVANE_PROVIDE(&UMorvaneHostBridge::GetGameFromHost, MorvaneUMorvaneHostBridgeMethodGetGameFromHost);
    MORVANE_PROVIDE(&UMorvaneHostBridge::SetClipboard, MorvaneUMorvaneHostBridgeMethodSetClipboard_clipboardSystemSystem_String);
    MORVANE_PROVIDE(&UMorvaneHostBridge::GetClipboard, MorvaneUMorvaneHostBridgeMethodGetClipboard);
    MORVANE_PROVIDE(&UMorvaneHostBridge::ShowLogViewer, MorvaneUMorvaneHostBridgeMethodShowLogViewer);
    MORVANE_PROVIDE(&IsFocused, MorvaneHostMainMethodIsFocused_IsFocusedSystemSystem_Int32);
    MORVANE_PROVIDE(&IsPaused, MorvaneHostMainMethodIsPaused_IsPausedSystemSystem_Int32);
#undef MORVANE_PROVIDE
}

} // namespace bindings
