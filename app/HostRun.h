// One run of the host, in the order of its phases: the folders and the native core's search
// folder are set up, the start scene is built, the random generator seeded, the frame loop
// runs, the app quits, and a short report is printed (with the "3D:" line of a run that
// switched into 3D, to standard error). Later start-up work (module registration, binding runtime,
// renderer, file catalogue) joins the phases here. Every failure ends as a message and an
// exit status, never as an escaping exception. Main thread.
#pragma once

#include "app/HostOptions.h"

#include <iosfwd>

namespace app {

class HostRun {
public:
    explicit HostRun(HostOptions options) : m_options(std::move(options)) {}

    // The exit status: 0 after a clean run, 1 when a phase, a native call or a 3D level switch
    // failed.
    int Run(std::ostream& out, std::ostream& err);

private:
    HostOptions m_options;
};

} // namespace app
