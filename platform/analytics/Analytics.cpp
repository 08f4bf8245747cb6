/*
 * Appends each event together with the accepting flag of that moment, so later SetAccepting calls
 * leave earlier entries alone.
 */
#include "platform/analytics/Analytics.h"

namespace platform {

bool Analytics::CustomEvent(const std::u16string& name, const std::optional<std::map<std::u16string, std::u16string>>& data)
{
    s_sent.push_back(Event { name, data, s_accepting });
    return s_accepting;
}

void Analytics::ResetForTests()
{
    s_sent.clear();
    s_accepting = true;
}

} // namespace platform
