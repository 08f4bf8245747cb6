// The chat-service presence facade the native scripts may call: every operation does nothing
// here and IsReady is never set, so the native core always learns that the service is not
// ready. The texts are accepted and ignored.
#pragma once

#include "lang/String.h"

#include <cstdint>

namespace host {

class DiscordController {
public:
    static inline bool IsReady = false;

    static void UpdatePresence() {}
    static void ClearPresence() {}
    static void Discord_details(const lang::Ref<lang::String>& /*val*/) {}
    static void Discord_state(const lang::Ref<lang::String>& /*val*/) {}
    static void Discord_largeImage(const lang::Ref<lang::String>& /*val*/) {}
    static void Discord_smallImage(const lang::Ref<lang::String>& /*val*/) {}
    static void Discord_largeImageText(const lang::Ref<lang::String>& /*val*/) {}
    static void Discord_smallImageText(const lang::Ref<lang::String>& /*val*/) {}
    // Writes IsReady as 1 or 0.
    static void Discord_isReady(int32_t& ready) { ready = IsReady ? 1 : 0; }

    // No caller and no entry: kept so the facade's shape is whole.
    static void RequestRespondYes() {}
    static void RequestRespondNo() {}
    static void Initialize() {}
    static void QuitApplication() {}
    static void Update() {}
};

} // namespace host
