// Custom events of the native scripts for the platform's analytics service. Main thread only.
#pragma once

#include "lang/List.h"
#include "lang/String.h"

namespace host {

class HostAnalytics {
public:
    // Data built in key order: empty keys are skipped, a missing value is "". A null or
    // repeated key raises ArgumentNullException / ArgumentException and nothing is sent.
    // True when the service accepts the event.
    static bool AnalyticsEventKeyValue(const lang::Ref<lang::String>& eventName, const lang::Ref<lang::List<lang::Ref<lang::String>>>& keys,
                                       const lang::Ref<lang::List<lang::Ref<lang::String>>>& values);
    static bool AnalyticsEvent(const lang::Ref<lang::String>& eventName);
};

} // namespace host
