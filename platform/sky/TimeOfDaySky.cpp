/*
 * Registers the sky types and keeps the published controller in one weak reference shared by the
 * controller's static and lifecycle methods. Activation fills it, deactivation or destruction
 * clears it, and instance() locks it for callers. Being weak, it does not keep a controller alive.
 */
#include "platform/sky/TimeOfDaySky.h"

namespace platform {

namespace {

lang::WeakRef<TimeOfDaySkyController>& Published()
{
    static lang::WeakRef<TimeOfDaySkyController> published;
    return published;
}

} // namespace

const lang::TypeInfo& SkyMaterialController::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "TimeOfDay", .name = "SkyMaterialController",
        .baseType = &lang::Object::StaticType() });
    return type;
}

const lang::TypeInfo& SkyProfile::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "TimeOfDay", .name = "SkyProfile",
        .baseType = &lang::Object::StaticType() });
    return type;
}

const lang::TypeInfo& TimeOfDaySkyController::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "TimeOfDay", .name = "TimeOfDaySkyController",
        .baseType = &Component::StaticType() });
    return type;
}

bool SkyProfile::IsFeatureEnabled(const std::u16string& key) const
{
    // A key that was never set reads as off, and find() leaves the map unchanged where operator[]
    // would insert it.
    auto it = m_features.find(key);
    return it != m_features.end() && it->second;
}

const std::vector<std::u16string>& TimeOfDaySkyController::FeatureKeys()
{
    static const std::vector<std::u16string> keys = { u"MobileQualityFeature", u"GradientSkyFeature", u"FogFeature",
        u"SunFeature", u"MoonFeature", u"CloudFeature", u"StarFeature" };
    return keys;
}

lang::Ref<TimeOfDaySkyController> TimeOfDaySkyController::instance() { return Published().lock(); }

void TimeOfDaySkyController::ResetForTests()
{
    // Both values are static state that would otherwise carry over into the next test.
    Published().reset();
    RenderSettings::skybox = nullptr;
}

void TimeOfDaySkyController::OnHierarchyActiveChanged(bool active)
{
    // The latest activation wins. If A and then B become active, B is published, and A going
    // inactive later fails the comparison and leaves B in place.
    if (active)
        Published() = std::static_pointer_cast<TimeOfDaySkyController>(shared_from_this());
    else if (Published().lock().get() == this)
        Published().reset();
}

void TimeOfDaySkyController::BeginDestroy()
{
    if (Published().lock().get() == this)
        Published().reset();
}

} // namespace platform
