// One map's settings, the record of its "_info.json": editor switches, the map's extreme
// coordinates, where a player starts (mapCenter) and the editor scene's transforms. Every
// member defaults to false, 0, none or the zero vector. Loaded and saved under the external
// rule: a missing file gives the defaults, a text that is not valid JSON (or of the wrong
// shape) raises JsonReadException, a failed save raises. Plain value; main thread for the
// load and save.
#pragma once

#include "platform/math/Vector3.h"
#include "worldfiles/json/FieldTable.h"

#include <optional>
#include <string>

namespace worldfiles {

struct VellEditorMapSettings {
    bool isEditorLightOn = false;
    bool isCastShadows = false;
    bool XZsnapping = false;
    bool OverlapDetection = false;
    bool isShowGrid = false;
    bool CalculateXZPivot = false;
    bool snapOnTop = false;
    std::optional<std::u16string> boundsInfo;
    float mostLeft = 0.0f;
    float mostRight = 0.0f;
    float mostForward = 0.0f;
    float mostBack = 0.0f;
    float mostUp = 0.0f;
    float mostBottom = 0.0f;
    platform::Vector3 mapCenter {};
    platform::Vector3 MAINtransformposition {};
    platform::Vector3 MAINtransformlocalEulerAngles {};
    platform::Vector3 YAreatransformlocalEulerAngles {};
    platform::Vector3 MapEditorCameratransformlocalEulerAngles {};

    static const lang::TypeInfo& StaticType();
    static const FieldTable<VellEditorMapSettings>& Fields();

    static VellEditorMapSettings LoadVellEditorMapSettings(const std::u16string& jsonPath);
    static void SaveVellEditorMapSettings(const VellEditorMapSettings& settings, const std::u16string& jsonPath);
};

} // namespace worldfiles
