// Shows the average frame rate of the last update interval in the text widget of its object,
// in red, with two decimals. A frame of zero duration is skipped (it has no rate). Main thread.
#pragma once

#include "platform/scene/ReferenceMap.h"
#include "platform/scene/ScriptComponent.h"
#include "platform/widgets/Text.h"

#include <cstdint>

namespace worldfiles {

class FPSDisplay : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(FPSDisplay)
    MORVANE_DECLARED_FIELDS(FPSDisplay, updateInterval, accum, frames, timeleft, text)
public:
    FPSDisplay() = default;
    FPSDisplay(const FPSDisplay&) = default;
    MORVANE_COMPONENT_CLONE(FPSDisplay)
    float updateInterval = 0.5f;
    float accum = 0.0f;
    int32_t frames = 0;
    float timeleft = 0.0f;
    lang::Ref<platform::Text> text;

    void Start() override;
    void Update() override;
    void RemapReferences(const platform::ReferenceMap& map) override { map.MapInPlace(text); }
};

} // namespace worldfiles
