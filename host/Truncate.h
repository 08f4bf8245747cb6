// Float to 32-bit integer truncation toward zero, defined for every value: values beyond the
// 32-bit range clamp to its ends and NaN gives 0 (a plain cast of those is undefined).
// Used for touch positions, dpi and window sizes. Any thread.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace host {

inline int32_t TruncateToInt32(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace host
