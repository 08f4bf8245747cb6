// The procedural sky of the stand-in: a controller component with a sky time (redrawn on
// request, each redraw counted), automatic advance with a speed, a material controller that
// holds the sky material, and an optional profile whose features are switched by key. The
// facility publishes one running controller: the last one that became active in the hierarchy,
// until it becomes inactive or is destroyed. The scene's skybox lives in RenderSettings
// (render/RenderSettings.h). Main thread only.
#pragma once

#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Component.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

class SkyMaterialController final : public lang::Object {
    MORVANE_OBJECT_TYPE(SkyMaterialController)
public:
    explicit SkyMaterialController(lang::Ref<Material> material) : SkyMaterial(std::move(material)) {}
    lang::Ref<Material> SkyMaterial;
};

class SkyProfile final : public lang::Object {
    MORVANE_OBJECT_TYPE(SkyProfile)
public:
    // Every feature starts off.
    void SetFeatureEnabled(const std::u16string& key, bool enabled) { m_features[key] = enabled; }
    bool IsFeatureEnabled(const std::u16string& key) const;

private:
    std::map<std::u16string, bool> m_features;
};

class TimeOfDaySkyController final : public Component {
    MORVANE_OBJECT_TYPE(TimeOfDaySkyController)
    MORVANE_DECLARED_FIELDS(TimeOfDaySkyController, skyMaterialController, skyProfile, skyTime, automaticTimeIncrement, automaticIncrementSpeed)
public:
    TimeOfDaySkyController() = default;

    // The facility's feature keys, in its order.
    static const std::vector<std::u16string>& FeatureKeys();
    // The running controller the facility publishes, or null.
    static lang::Ref<TimeOfDaySkyController> instance();
    static void ResetForTests();

    lang::Ref<SkyMaterialController> skyMaterialController;
    lang::Ref<SkyProfile> skyProfile;
    float skyTime = 0.0f;
    bool automaticTimeIncrement = false;
    float automaticIncrementSpeed = 0.01f;

    // Draws the sky for skyTime.
    void UpdateSkyForCurrentTime() { ++m_redrawCount; }
    int32_t RedrawCount() const { return m_redrawCount; }

protected:
    void OnHierarchyActiveChanged(bool active) override;
    void BeginDestroy() override;

private:
    int32_t m_redrawCount = 0;
};

} // namespace platform
