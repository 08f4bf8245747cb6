/*
 * Keeps one running stopwatch per name in the shared map; StartPart adds it and StopPart takes it
 * out.
 */
#include "host/HostProfile.h"

#include "lang/TextCodec.h"
#include "platform/Log.h"

namespace host {

int64_t HostProfile::SimpleProfile::Stop() const
{
    // The cast drops the fraction, so 1.9 ms counts as 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count();
}

void HostProfile::StartPart(const std::u16string& name)
{
    // Starting a name that is already running restarts its stopwatch from zero.
    if (profile)
        dic.insert_or_assign(name, SimpleProfile());
}

void HostProfile::StopPart(const std::u16string& name)
{
    if (!profile)
        return;
    auto it = dic.find(name);
    if (it == dic.end())
        return;
    const int64_t ms = it->second.Stop();
    dic.erase(it);
    platform::Debug::Log(u"PROFILE part=" + name + u" duration=" + lang::text::WidenAscii(std::to_string(ms)) + u" ms");
}

} // namespace host
