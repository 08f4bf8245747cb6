// The engine's priority of its background loading work, with the engine's numbers. A plain
// value; any thread.
#pragma once

#include <cstdint>

namespace platform {

enum class ThreadPriority : int32_t { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

} // namespace platform
