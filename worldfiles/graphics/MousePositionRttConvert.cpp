/*
 * Converts screen positions of the pointer into pixels of a render texture, separately for each
 * registered user. AddUseRtt puts a receiver into a process-wide list; Update sends the mouse or
 * the touches through FindMousePosition and stores the results in that receiver. MouseHover and
 * GetMousePosition read those stored values, so they answer for the last Update and not for the
 * pointer's present place. FindMousePosition settles the hover first and then takes the point from
 * the screen to the image's rectangle and on to texture pixels.
 */
#include "worldfiles/graphics/MousePositionRttConvert.h"

#include "platform/eventsystems/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace worldfiles {

using platform::Vector2;

const lang::TypeInfo& MousePositionOnPointerEvent::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "MousePositionOnPointerEvent",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

const lang::TypeInfo& MousePositionRttConvert::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "MousePositionRttConvert",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

const lang::TypeInfo& MousePositionRttConvert::MousePositionRttReceiver::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "MousePositionRttConvert.MousePositionRttReceiver",
        .baseType = &lang::Object::StaticType() });
    return type;
}

// The list is created on the first call, so it does not depend on the order in which static
// objects are initialized. Callers get the list itself and change it in place.
std::vector<lang::Ref<MousePositionRttConvert::MousePositionRttReceiver>>& MousePositionRttConvert::mousePositionRttReceivers()
{
    static std::vector<lang::Ref<MousePositionRttReceiver>> receivers;
    return receivers;
}

void MousePositionRttConvert::ResetForTests()
{
    mousePositionRttReceivers().clear();
    _useRtt = false;
}

lang::Ref<MousePositionRttConvert::MousePositionRttReceiver> MousePositionRttConvert::GetMousePositionRttReceiver(RttUser user)
{
    for (const auto& receiver : mousePositionRttReceivers())
        if (receiver->rttUser == user)
            return receiver;
    return nullptr;
}

// Removing the user's old entry first keeps one receiver per user, which the lookup relies on
// because it stops at the first match. A user registered again moves to the end of the list and
// starts with zeroed positions.
void MousePositionRttConvert::AddUseRtt(RttUser rttuser, const lang::Ref<platform::RawImage>& rtt, const lang::Ref<platform::Button>& rttButton,
    const lang::Ref<platform::Canvas>& canvas, const lang::Ref<platform::Camera>& realCam, bool multiTouch)
{
    _useRtt = true;
    RemoveARttUser(rttuser);
    auto receiver = lang::MakeRef<MousePositionRttReceiver>();
    receiver->rtt = rtt;
    receiver->realCam = realCam;
    receiver->canvas = canvas;
    receiver->rttUser = rttuser;
    receiver->rttButton = rttButton;
    receiver->enabled = true;
    receiver->multitouch = multiTouch;
    // Without a live button pointerEvent stays null, which mouse mode takes as not hovered.
    // Multitouch finds its hits by raycast and does not need it.
    if (platform::IsAlive(rttButton))
        receiver->pointerEvent = rttButton->gameObject()->AddComponent<MousePositionOnPointerEvent>();
    mousePositionRttReceivers().push_back(std::move(receiver));
}

void MousePositionRttConvert::RemoveARttUser(RttUser rttuser)
{
    auto& receivers = mousePositionRttReceivers();
    for (auto it = receivers.begin(); it != receivers.end(); ++it)
        if ((*it)->rttUser == rttuser) {
            // Erasing invalidates the iterator, so the loop must end here; there is no second
            // entry for the user to look for.
            receivers.erase(it);
            return;
        }
}

// Update skips a disabled receiver, so its position and hover flag stay at the values they had
// when it was disabled.
void MousePositionRttConvert::EnableARttUser(RttUser rttuser, bool enable)
{
    if (auto receiver = GetMousePositionRttReceiver(rttuser))
        receiver->enabled = enable;
}

bool MousePositionRttConvert::MouseHover(RttUser user)
{
    const auto receiver = GetMousePositionRttReceiver(user);
    return receiver && receiver->mouseHover;
}

Vector2 MousePositionRttConvert::GetMousePosition(RttUser user)
{
    const auto receiver = GetMousePositionRttReceiver(user);
    return receiver ? receiver->mousePos : Vector2 {};
}

Vector2 MousePositionRttConvert::GetMouseCoordsFrom(const platform::RectTransform& rectTransform, const lang::Ref<platform::Camera>& canvasCamera, Vector2 screenPosition)
{
    Vector2 local {};
    rectTransform.ScreenPointToLocalPointInRectangle(screenPosition, canvasCamera, local);
    return local;
}

// The rectangle's width and height must not be 0, which FindMousePosition checks before it gets
// here. A local x of 50 in a rectangle 200 wide gives 0.25.
Vector2 MousePositionRttConvert::GetRelPosInButton(const platform::RawImage& image, Vector2 localPosition)
{
    const auto rect = image.GetComponent<platform::RectTransform>();
    const platform::Rect r = rect ? rect->rect() : platform::Rect {};
    return { localPosition.x / r.width, localPosition.y / r.height };
}

Vector2 MousePositionRttConvert::GetRttPixel(const platform::RawImage& image, Vector2 localPosition)
{
    const Vector2 rel = GetRelPosInButton(image, localPosition);
    const auto& texture = image.texture();
    const float width = texture ? static_cast<float>(texture->width()) : 0.0f;
    const float height = texture ? static_cast<float>(texture->height()) : 0.0f;
    // Adding 0.5 moves the origin from the rectangle's centre to its corner, which fits a
    // rectangle with a centred pivot. A relative x of 0.25 on a texture 512 wide gives 0.75 * 512
    // = 384. Without a texture the result is (0, 0).
    return { (rel.x + 0.5f) * width, (rel.y + 0.5f) * height };
}

// Sets mouseHover on every path. Once the user is found, each miss answers lastMousePos, which
// changes just on a hit.
Vector2 MousePositionRttConvert::FindMousePosition(RttUser user, bool& mouseHover, Vector2 pointerPos, bool useRayCast)
{
    const auto receiver = GetMousePositionRttReceiver(user);
    if (!receiver) {
        mouseHover = false;
        return {};
    }
    if (useRayCast) {
        std::vector<platform::RaycastResult> hits;
        if (auto system = platform::EventSystem::current()) {
            auto data = lang::MakeRef<platform::PointerEventData>();
            data->position = pointerPos;
            system->RaycastAll(data, hits);
        }
        // Only the first hit counts, so something else lying in front of the image ends the hover.
        // Without an event system the list stays empty and the pointer counts as outside.
        const auto image = hits.empty() ? nullptr : hits.front().gameObject->GetComponent<platform::RawImage>();
        if (!image || image != receiver->rtt) {
            mouseHover = false;
            return receiver->lastMousePos;
        }
    } else if (!receiver->pointerEvent || !receiver->pointerEvent->mouseOnIt) {
        mouseHover = false;
        return receiver->lastMousePos;
    }
    const auto rect = platform::IsAlive(receiver->rtt) ? receiver->rtt->GetComponent<platform::RectTransform>() : nullptr;
    // The relative position divides by the rectangle's size.
    if (!rect || rect->rect().width == 0.0f || rect->rect().height == 0.0f) {
        mouseHover = false;
        return receiver->lastMousePos;
    }
    mouseHover = true;
    receiver->lastMousePos = GetRttPixel(*receiver->rtt, GetMouseCoordsFrom(*rect, nullptr, pointerPos));
    return receiver->lastMousePos;
}

void MousePositionRttConvert::Update()
{
    // A copy: the conversion may not change the list, but a caller's handler might.
    const auto receivers = mousePositionRttReceivers();
    // The copied references also keep a receiver alive for its turn if it is taken off the list
    // meanwhile.
    for (const auto& receiver : receivers) {
        if (!receiver->enabled)
            continue;
        const RttUser user = receiver->rttUser;
        if (!receiver->multitouch) {
            const platform::Vector3 mouse = platform::Input::mousePosition();
            bool hover = false;
            receiver->mousePos = FindMousePosition(user, hover, { mouse.x, mouse.y }, false);
            receiver->mouseHover = hover;
            continue;
        }
        const int32_t count = platform::Input::touchCount();
        // Both lists are rebuilt to this frame's touch count, so index i means the same touch in
        // each and nothing remains from earlier frames.
        receiver->touchPos.assign(static_cast<size_t>(count), Vector2 {});
        receiver->touchHover.assign(static_cast<size_t>(count), false);
        if (count == 0) {
            // Only the flag is cleared; mousePos keeps the position of the last first touch.
            receiver->mouseHover = false;
            continue;
        }
        for (int32_t i = 0; i < count; ++i) {
            bool hover = false;
            const Vector2 pos = FindMousePosition(user, hover, platform::Input::GetTouch(i).position, true);
            // The first touch also fills the single-pointer fields, so MouseHover and
            // GetMousePosition work in multitouch mode too.
            if (i == 0) {
                receiver->mousePos = pos;
                receiver->mouseHover = hover;
            }
            receiver->touchPos[static_cast<size_t>(i)] = pos;
            receiver->touchHover[static_cast<size_t>(i)] = hover;
        }
    }
}

} // namespace worldfiles
