#include "host/KeyState.h"

#include "platform/loop/Time.h"

namespace host {

namespace {

// The 32-bit float nearest to one thirtieth of a second.
constexpr float kRepeatStep = 1.0f / 30.0f;

} // namespace

bool ShouldRepeatAt(float now, float starttime, int32_t& countTime)
{
    if (now < starttime + 0.5f)
        return false;
    const float due = starttime + 0.5f + static_cast<float>(countTime) * kRepeatStep;
    if (now >= due) {
        ++countTime;
        return true;
    }
    return false;
}

KeyState::KeyState(platform::KeyCode key, std::u16string text) : keyCode(key), str(std::move(text)), starttime(platform::Time::time()) {}

bool KeyState::ShouldRepeat() { return ShouldRepeatAt(platform::Time::time(), starttime, countTime); }

bool KeyState::ShouldDispatch()
{
    using platform::KeyCode;
    if (keyCode == KeyCode::UpArrow || keyCode == KeyCode::DownArrow || keyCode == KeyCode::LeftArrow || keyCode == KeyCode::RightArrow)
        return true;
    lastEvent += platform::Time::deltaTime();
    if (lastEvent < 0.05)
        return false;
    lastEvent = 0.0;
    return true;
}

KeyState2::KeyState2(platform::Key key, lang::Ref<platform::KeyControl> keyControl, int32_t scan)
    : keyCode(key), control(std::move(keyControl)), scanCode(scan), starttime(platform::Time::time())
{
}

bool KeyState2::ShouldRepeat() { return ShouldRepeatAt(platform::Time::time(), starttime, countTime); }

} // namespace host
