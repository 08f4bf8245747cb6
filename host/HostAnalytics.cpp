/*
 * Checks the keys and copies the pairs into a map before the single call to the service, so a bad
 * key stops the event as a whole.
 */
#include "host/HostAnalytics.h"

#include "lang/Cast.h"
#include "lang/Exception.h"
#include "platform/analytics/Analytics.h"

#include <map>

namespace host {

namespace {

// A null event name raises here, before the keys are looked at.
const std::u16string& NameOf(const lang::Ref<lang::String>& eventName) { return lang::deref(eventName).Units(); }

} // namespace

bool HostAnalytics::AnalyticsEventKeyValue(const lang::Ref<lang::String>& eventName, const lang::Ref<lang::List<lang::Ref<lang::String>>>& keys,
                                           const lang::Ref<lang::List<lang::Ref<lang::String>>>& values)
{
    const std::u16string& name = NameOf(eventName);
    // A null list sends the event without data; an empty list goes on and sends an empty map.
    if (!keys)
        return platform::Analytics::CustomEvent(name);
    std::map<std::u16string, std::u16string> data;
    for (int32_t i = 0; i < keys->Count(); ++i) {
        const lang::Ref<lang::String>& key = (*keys)[i];
        if (!key)
            lang::Throw<lang::ArgumentNullException>(u"AnalyticsEventKeyValue: a key is missing");
        // The value at the same index is dropped too, and several empty keys do not count as
        // repeated.
        if (key->Units().empty())
            continue;
        std::u16string value;
        // Keys "a", "b" with the one value "1" give a="1" and b=""; surplus values are not read.
        if (values && i < values->Count() && (*values)[i])
            value = (*values)[i]->Units();
        if (!data.emplace(key->Units(), std::move(value)).second)
            lang::Throw<lang::ArgumentException>(u"AnalyticsEventKeyValue: the key " + key->Units() + u" is given twice");
    }
    return platform::Analytics::CustomEvent(name, data);
}

bool HostAnalytics::AnalyticsEvent(const lang::Ref<lang::String>& eventName) { return platform::Analytics::CustomEvent(NameOf(eventName)); }

} // namespace host
