// The platform's request for a garbage collection. The host's objects are freed by reference
// counting as they go, so there is nothing to collect: the request only counts itself, so that
// tests can see that it was made. Any thread.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

class GC {
public:
    static void Collect() { s_requests.fetch_add(1); }
    static int64_t requestCount() { return s_requests.load(); }

private:
    static inline std::atomic<int64_t> s_requests { 0 };
};

} // namespace platform
