/*
 * Answers input queries from scripted static state. Scripting calls stamp edges, touches and typed
 * text with the frame they belong to, and queries compare that stamp with Time::frameCount(), so
 * old input expires without being cleared. Held states and axes carry no stamp.
 */
#include "platform/input/Input.h"

#include "lang/Exception.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"

namespace platform {

namespace {

// inputString() returns a reference, so the empty answer needs an object that outlives the call.
const std::u16string kNoText;

} // namespace

// With the frame count at 10, this gives 10 inside a step and 11 between steps.
int32_t Input::ScriptedFrame() { return Time::frameCount() + (Engine::IsStepping() ? 0 : 1); }

void Input::CheckButton(int32_t button)
{
    if (button < 0 || button >= kMouseButtons)
        lang::Throw<lang::ArgumentException>(u"Invalid mouse button index.");
}

bool Input::GetMouseButton(int32_t button)
{
    // Counted before the check, so a query that throws is counted too.
    ++s_queries;
    CheckButton(button);
    return s_buttonHeld[button];
}

bool Input::GetMouseButtonDown(int32_t button)
{
    ++s_queries;
    CheckButton(button);
    return s_buttonDownFrame[button] == Time::frameCount();
}

bool Input::GetMouseButtonUp(int32_t button)
{
    ++s_queries;
    CheckButton(button);
    return s_buttonUpFrame[button] == Time::frameCount();
}

float Input::GetAxis(const std::u16string& axisName)
{
    ++s_queries;
    auto found = s_axes.find(axisName);
    // Looked up with find, since indexing would silently set up the unknown axis.
    if (found == s_axes.end())
        lang::Throw<lang::ArgumentException>(u"Input axis " + axisName + u" is not set up.");
    return found->second;
}

int32_t Input::touchCount()
{
    ++s_queries;
    return s_touchFrame == Time::frameCount() ? static_cast<int32_t>(s_touches.size()) : 0;
}

Touch Input::GetTouch(int32_t index)
{
    ++s_queries;
    // Touches from an earlier frame are still stored, so the stamp is checked as well as the
    // range.
    if (s_touchFrame != Time::frameCount() || index < 0 || index >= static_cast<int32_t>(s_touches.size()))
        lang::Throw<lang::ArgumentException>(u"Index out of bounds.");
    return s_touches[static_cast<size_t>(index)];
}

bool Input::GetKey(KeyCode key)
{
    ++s_queries;
    // A key never scripted has no record and reads as not held; the lookup adds none.
    auto found = s_keys.find(key);
    return found != s_keys.end() && found->second.held;
}

bool Input::GetKeyDown(KeyCode key)
{
    ++s_queries;
    auto found = s_keys.find(key);
    return found != s_keys.end() && found->second.downFrame == Time::frameCount();
}

bool Input::GetKeyUp(KeyCode key)
{
    ++s_queries;
    auto found = s_keys.find(key);
    return found != s_keys.end() && found->second.upFrame == Time::frameCount();
}

const std::u16string& Input::inputString()
{
    ++s_queries;
    return s_inputStringFrame == Time::frameCount() ? s_inputString : kNoText;
}

void Input::PressMouseButton(int32_t button)
{
    CheckButton(button);
    // The held state changes at once, while the edge waits for its frame. Press and release
    // scripted for the same frame leave the button not held, yet both its down and up queries
    // answer true there.
    s_buttonHeld[button] = true;
    s_buttonDownFrame[button] = ScriptedFrame();
}

void Input::ReleaseMouseButton(int32_t button)
{
    CheckButton(button);
    s_buttonHeld[button] = false;
    s_buttonUpFrame[button] = ScriptedFrame();
}

void Input::SetTouches(std::vector<Touch> touches)
{
    s_touches = std::move(touches);
    s_touchFrame = ScriptedFrame();
}

void Input::PressKey(KeyCode key)
{
    KeyRecord& record = s_keys[key];
    record.held = true;
    record.downFrame = ScriptedFrame();
}

void Input::ReleaseKey(KeyCode key)
{
    KeyRecord& record = s_keys[key];
    record.held = false;
    record.upFrame = ScriptedFrame();
}

void Input::SetInputString(std::u16string text)
{
    s_inputString = std::move(text);
    s_inputStringFrame = ScriptedFrame();
}

// The stamps return to -1, the value that means no such input was scripted.
void Input::ResetForTests()
{
    s_mousePosition = {};
    for (int32_t i = 0; i < kMouseButtons; ++i) {
        s_buttonHeld[i] = false;
        s_buttonDownFrame[i] = -1;
        s_buttonUpFrame[i] = -1;
    }
    s_axes.clear();
    s_touches.clear();
    s_touchFrame = -1;
    s_keys.clear();
    s_inputString.clear();
    s_inputStringFrame = -1;
    s_queries = 0;
}

} // namespace platform
