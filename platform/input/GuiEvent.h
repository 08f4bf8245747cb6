// The immediate-mode GUI event that the engine delivers to OnGUI. The stand-in calls OnGUI
// once a frame; the event it sees is the one a test scripted for that frame, else a repaint
// event. Main thread only.
#pragma once

#include "platform/input/KeyCode.h"

#include <cstdint>

namespace platform {

enum class GuiEventType : int32_t { MouseDown = 0, MouseUp = 1, MouseMove = 2, MouseDrag = 3, KeyDown = 4, KeyUp = 5, Repaint = 7, Layout = 8 };

struct GuiEvent {
    GuiEventType type = GuiEventType::Repaint;
    KeyCode keyCode = KeyCode::None;
    char16_t character = 0;
    bool shift = false;

    bool isKey() const { return type == GuiEventType::KeyDown || type == GuiEventType::KeyUp; }

    // The event of the current frame.
    static GuiEvent current();
    // Scripts the event of the frame that Input::ScriptedFrame addresses.
    static void Script(GuiEvent event);
    static void ResetForTests();

private:
    static inline int32_t s_frame = -1;
    static GuiEvent s_scripted;
};

} // namespace platform
