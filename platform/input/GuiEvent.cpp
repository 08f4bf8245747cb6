/*
 * Keeps a single scripted event with its frame number; current() returns it only while the frame
 * count matches, otherwise a default event.
 */
#include "platform/input/GuiEvent.h"

#include "platform/input/Input.h"
#include "platform/loop/Time.h"

namespace platform {

GuiEvent GuiEvent::s_scripted;

GuiEvent GuiEvent::current() { return s_frame == Time::frameCount() ? s_scripted : GuiEvent {}; }

void GuiEvent::Script(GuiEvent event)
{
    s_scripted = event;
    s_frame = Input::ScriptedFrame();
}

void GuiEvent::ResetForTests()
{
    s_scripted = {};
    s_frame = -1;
}

} // namespace platform
