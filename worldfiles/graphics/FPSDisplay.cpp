/*
 * Averages the rates of single frames over an interval and writes the mean into the text component
 * that Start looked up.
 */
#include "worldfiles/graphics/FPSDisplay.h"

#include "lang/Cast.h"
#include "lang/TextCodec.h"
#include "platform/loop/Time.h"

#include <cstdio>

namespace worldfiles {

const lang::TypeInfo& FPSDisplay::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "FPSDisplay",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void FPSDisplay::Start()
{
    text = GetComponent<platform::Text>();
    timeleft = updateInterval;
    lang::deref(text).SetColor(platform::Color::Red());
}

void FPSDisplay::Update()
{
    const float dt = platform::Time::deltaTime();
    // Written as a negation so that a NaN duration is skipped as well.
    if (!(dt > 0.0f))
        return;
    timeleft -= dt;
    // Dividing the time scale by the step cancels slow motion: scale 0.5 and step 0.01 count as
    // 50, not 100.
    accum += platform::Time::timeScale() / dt;
    ++frames;
    if (timeleft <= 0.0f) {
        // "{0:F2}"
        char buffer[64];
        // At least one frame has been counted here, so the divisor is not 0.
        std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(accum / static_cast<float>(frames)));
        lang::deref(text).SetText(lang::text::TryDecodeUtf8Strict(buffer).value_or(u""));
        timeleft = updateInterval;
        accum = 0.0f;
        frames = 0;
    }
}

} // namespace worldfiles
