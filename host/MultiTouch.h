// The touch component: once the native core has announced that it is initialised
// (UMorvaneHostBridge::MorvaneInitialized), every frame step reads all touches of the frame
// and then reports them in the platform's order through OnTouchEvent(finger id, type, x, y):
// type 1 began, 2 moved or stationary, 3 ended, -1 any other phase; the position in screen
// pixels (origin bottom left) truncated toward zero, clamped to the 32-bit range, NaN as 0.
// A frame without touches gives one report (0, 0, 0, 0). ManageMultiTouch(false) follows.
// The step does not look at the quitting state. A frame step allocates nothing once the
// report list has grown to the frame's touch count. Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"

#include <array>
#include <cstdint>
#include <vector>

namespace host {

class MultiTouch : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(MultiTouch)
    MORVANE_DECLARED_FIELDS(MultiTouch, m_reports)
public:
    void Start() override {}
    void Update() override;

    // The report type of a touch phase.
    static int32_t TypeOf(int32_t phase);

private:
    std::vector<std::array<int32_t, 4>> m_reports;
};

} // namespace host
