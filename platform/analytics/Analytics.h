// The analytics service: custom events with a name and an optional map of texts. The stand-in
// records every event it is sent, accepted or not, and accepts while `accepting` is on.
// Main thread only.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Analytics {
public:
    struct Event {
        std::u16string name;
        std::optional<std::map<std::u16string, std::u16string>> data;
        bool accepted = false;
    };

    // True when the service accepts the event.
    static bool CustomEvent(const std::u16string& name,
                            const std::optional<std::map<std::u16string, std::u16string>>& data = std::nullopt);

    static const std::vector<Event>& Sent() { return s_sent; }
    static void SetAccepting(bool accepting) { s_accepting = accepting; }
    static void ResetForTests();

private:
    static inline std::vector<Event> s_sent;
    static inline bool s_accepting = true;
};

} // namespace platform
