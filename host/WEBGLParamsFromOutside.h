// The web page's side of the web build: the page's start parameter and its events arrive here,
// and the host's commands to the page (the clipboard requests of the host bridge) leave through
// SendTo. There is no hosting page in this system, so SendTo only logs "javascript event=" and
// the command, and the page callbacks are plain calls. Instance is the last one woken.
// Main thread only.
#pragma once

#include "platform/routines/Routine.h"
#include "platform/scene/ScriptComponent.h"

#include <string>

namespace host {

class WEBGLParamsFromOutside : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(WEBGLParamsFromOutside)
    MORVANE_DECLARED_FIELDS(WEBGLParamsFromOutside, prm, SyncFilesFinished)
public:
    static inline lang::Ref<WEBGLParamsFromOutside> Instance;
    static inline bool yesAudioContextStarted = false;

    std::u16string prm;
    bool SyncFilesFinished = true; // not read

    void Awake() override;
    void Start() override {}

    static void SendTo(const std::u16string& evt);
    void JavascriptParam(const std::u16string& param) { prm = param; }
    void JavascriptEvent(const std::u16string& /*evt*/) {}
    void SetCookie(const std::u16string& /*cookie*/) {}
    static bool audioContextStarted() { return yesAudioContextStarted; }
    // A routine, not started here, that sets yesAudioContextStarted after one second.
    static platform::Routine AudioContextStartedAfterOneSecond();
    // A routine, not started here, that waits one frame and ends.
    static platform::Routine UpdateFileSystem();

    static void ResetForTests()
    {
        Instance = nullptr;
        yesAudioContextStarted = false;
    }
};

} // namespace host
