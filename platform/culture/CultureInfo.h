// Cultures by name and the current culture of each thread. The stand-in keeps only the name:
// the host's own number and date texts follow fixed rules (baselib Maths, TTime) whatever the
// culture, so the current culture is something tests can read back, not something that
// changes a text. A thread's current culture is the device culture until it is set.
// Threads: each thread has its own current culture; the device culture is set at start
// (main thread) before other threads run.
#pragma once

#include "lang/Object.h"

#include <string>
#include <string_view>

namespace platform {

class CultureInfo final : public lang::Object {
    MORVANE_OBJECT_TYPE(CultureInfo)
public:
    explicit CultureInfo(std::u16string name) : m_name(std::move(name)) {}
    const std::u16string& Name() const { return m_name; }
    // The long date and long time patterns of the culture's date format; the stand-in has
    // those of "en-US" for every culture.
    std::u16string_view LongDatePattern() const { return u"dddd, MMMM d, yyyy"; }
    std::u16string_view LongTimePattern() const { return u"h:mm:ss tt"; }

    static lang::Ref<CultureInfo> CreateSpecificCulture(std::u16string name);
    static lang::Ref<CultureInfo> CurrentCulture();
    static void SetCurrentCulture(const lang::Ref<CultureInfo>& culture);

    // The culture of the device, current on every thread that set none ("en-US" by default).
    static void SetDeviceCulture(std::u16string name);
    static void ResetForTests();

private:
    std::u16string m_name;
};

} // namespace platform
