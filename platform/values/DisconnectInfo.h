// The reliable-UDP library's record of why a peer disconnected, and the packet reader of the
// bytes the remote end sent with its disconnect. A plain value of the stand-in platform:
// trivially copyable for its struct store, so the reader itself is held in the object store
// and the record keeps its object handle (0: no data). Safe to copy on any thread.
#pragma once

#include "lang/TypeInfo.h"

#include <cstdint>

namespace platform {

struct DisconnectInfo {
    int32_t reason = 0;
    int32_t socketErrorCode = 0;
    int32_t additionalData = 0; // object handle of a reliable-UDP NetPacketReader

    static const lang::TypeInfo& StaticType();
};

} // namespace platform
