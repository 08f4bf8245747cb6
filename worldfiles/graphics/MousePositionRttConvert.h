// The pointer position in pixels of a render texture shown by a raw image inside a button,
// for the editor views that show a camera through a render texture. One registration per
// view ("user"), process-wide, in registration order; the frame step of the component
// converts, for every enabled registration, the mouse position (or every touch) into texture
// pixels with a flag telling whether the pointer is over the image. A pointer that leaves
// the image keeps reporting the last position it had over it, with the flag false.
// Ended and cancelled touches are converted like the others; the first touch, ended or not,
// sets mousePos. For a user that is not registered the operations change nothing and answer
// no hover and (0, 0); an image with an empty rectangle is never hovered.
// Main thread only (the registrations are unsynchronised).
#pragma once

#include "platform/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/scene/ScriptComponent.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/widgets/Button.h"
#include "worldfiles/graphics/MousePositionOnPointerEvent.h"

#include <cstdint>
#include <vector>

namespace worldfiles {

class MousePositionRttConvert : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(MousePositionRttConvert)
public:
    MousePositionRttConvert() = default;
    MousePositionRttConvert(const MousePositionRttConvert&) = default;
    MORVANE_COMPONENT_CLONE(MousePositionRttConvert)
    enum class RttUser : int32_t { Vell3DEditorTileEditor = 0, Vell3DEditorAutoPlay = 1 };

    class MousePositionRttReceiver : public lang::Object {
        MORVANE_OBJECT_TYPE(MousePositionRttReceiver)
    public:
        lang::Ref<platform::RawImage> rtt;
        lang::Ref<platform::Camera> realCam;
        lang::Ref<platform::Canvas> canvas;
        RttUser rttUser = RttUser::Vell3DEditorTileEditor;
        lang::Ref<platform::Button> rttButton;
        platform::Vector2 lastMousePos {};
        platform::Vector2 mousePos {};
        bool mouseHover = false;
        lang::Ref<MousePositionOnPointerEvent> pointerEvent;
        bool enabled = false;
        bool multitouch = false;
        std::vector<platform::Vector2> touchPos;
        std::vector<bool> touchHover;
    };

    static inline bool _useRtt = false;
    static std::vector<lang::Ref<MousePositionRttReceiver>>& mousePositionRttReceivers();

    static void AddUseRtt(RttUser rttuser, const lang::Ref<platform::RawImage>& rtt, const lang::Ref<platform::Button>& rttButton,
        const lang::Ref<platform::Canvas>& canvas, const lang::Ref<platform::Camera>& realCam, bool multiTouch);
    static void RemoveARttUser(RttUser rttuser);
    static void EnableARttUser(RttUser rttuser, bool enable);
    static void DoNotUseRtt() { _useRtt = false; }
    static bool MouseHover(RttUser user);
    static platform::Vector2 GetMousePosition(RttUser user);
    // Null when the user is not registered.
    static lang::Ref<MousePositionRttReceiver> GetMousePositionRttReceiver(RttUser user);
    static platform::Vector2 FindMousePosition(RttUser user, bool& mouseHover, platform::Vector2 pointerPos, bool useRayCast);
    static platform::Vector2 GetMouseCoordsFrom(const platform::RectTransform& rectTransform, const lang::Ref<platform::Camera>& canvasCamera, platform::Vector2 screenPosition);
    static platform::Vector2 GetRelPosInButton(const platform::RawImage& image, platform::Vector2 localPosition);
    static platform::Vector2 GetRttPixel(const platform::RawImage& image, platform::Vector2 localPosition);

    // Clears the registrations and the flag.
    static void ResetForTests();

    void Update() override;
};

} // namespace worldfiles
