#include "host/MultiTouch.h"

#include "host/NativeTypedDelegates.h"
#include "host/Truncate.h"
#include "host/UMorvaneHostBridge.h"
#include "lang/TypeInfo.h"
#include "platform/input/Input.h"

namespace host {

const lang::TypeInfo& MultiTouch::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "MultiTouch",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

int32_t MultiTouch::TypeOf(int32_t phase)
{
    using platform::TouchPhase;
    if (phase == static_cast<int32_t>(TouchPhase::Ended))
        return 3;
    if (phase == static_cast<int32_t>(TouchPhase::Moved) || phase == static_cast<int32_t>(TouchPhase::Stationary))
        return 2;
    if (phase == static_cast<int32_t>(TouchPhase::Began))
        return 1;
    return -1;
}

void MultiTouch::Update()
{
    if (!UMorvaneHostBridge::MorvaneInitialized)
        return;
    m_reports.clear();
    const int32_t count = platform::Input::touchCount();
    if (count < 1) {
        m_reports.push_back({ 0, 0, 0, 0 });
    } else {
        for (int32_t i = 0; i < count; ++i) {
            const platform::Touch touch = platform::Input::GetTouch(i);
            m_reports.push_back({ touch.fingerId, TypeOf(touch.phase), TruncateToInt32(touch.position.x), TruncateToInt32(touch.position.y) });
        }
    }
    for (const auto& report : m_reports)
        NativeTypedDelegates::OnTouchEvent(report[0], report[1], report[2], report[3]);
    NativeTypedDelegates::ManageMultiTouch(false);
}

} // namespace host
