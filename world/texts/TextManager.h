// Texts inside the 3D world: labels that stand at a world position or follow a scene object,
// on the world-space canvas, tilted toward that canvas's camera. TextManager owns the two
// canvases and every text made (there is no removal: Show(false) hides one); LookAtCam keeps
// an object turned toward the player camera about the vertical axis. Main thread only.
#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/ScriptComponent.h"
#include "platform/ui/RectTransform.h"
#include "platform/widgets/Text.h"

#include <string>
#include <vector>

namespace world {

enum class Morvane3DTextType : int32_t { WORLDPOS = 0, SCENEOBJECT = 1, SCREENPOS = 2 };

class Morvane3DText final : public lang::Object {
    MORVANE_OBJECT_TYPE(Morvane3DText)
public:
    Morvane3DText() = default;
    // Stores the values; Make also makes the text object (a text joins the manager's list by
    // reference, which a constructor cannot hand out yet).
    Morvane3DText(Morvane3DTextType type, std::u16string content, lang::Ref<platform::GameObject> sceneObject, platform::Vector3 offset);
    static lang::Ref<Morvane3DText> Make(Morvane3DTextType type, std::u16string content, lang::Ref<platform::GameObject> sceneObject,
        platform::Vector3 offset);

    Morvane3DTextType type = Morvane3DTextType::WORLDPOS;
    std::u16string content;
    platform::Vector3 worldPos {};
    lang::Ref<platform::GameObject> sceneObject;
    platform::Vector3 offset {};
    bool sizeRelative = false;
    bool usezbuffer = false;
    lang::Ref<platform::GameObject> textGO;
    lang::Ref<platform::Text> text;
    bool show = false;

    // A copy of the manager's text template under the world-space canvas, at the world
    // position or the followed object's, font size 15, appended to the manager's list.
    // NullReferenceException without a manager, or (after the copy is made) for a
    // SCENEOBJECT text without its object.
    void Create();
    // The shown string only; content stays.
    void SetText(std::u16string value);
    void Show(bool value);
    // While shown: at the followed object plus the offset, tilted toward the canvas camera.
    void Update();
};

class TextManager final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(TextManager)
    MORVANE_DECLARED_FIELDS(TextManager, textTemplate, canvasWorldSpace, canvasScreenSpace, morvaneTexts)
public:
    TextManager() = default;
    TextManager(const TextManager& other) = default;
    MORVANE_COMPONENT_CLONE(TextManager)

    static lang::Ref<TextManager> Instance();

    lang::Ref<platform::GameObject> textTemplate;
    lang::Ref<platform::Canvas> canvasWorldSpace;
    lang::Ref<platform::Canvas> canvasScreenSpace;
    std::vector<lang::Ref<Morvane3DText>> morvaneTexts;

    static lang::Ref<Morvane3DText> AddText(std::u16string content, platform::Vector3 worldPos, bool sizeRelative, bool usezbuffer);
    static lang::Ref<Morvane3DText> AddText(std::u16string content, const lang::Ref<platform::GameObject>& sceneObject, platform::Vector3 offset,
        bool sizeRelative, bool usezbuffer);
    // The object found by name (none if there is none: the text then fails in Create).
    static lang::Ref<Morvane3DText> AddText(std::u16string content, std::u16string_view goName, platform::Vector3 offset, bool sizeRelative,
        bool usezbuffer);
    // The UI-document asset "uxml" of the base static bundle, its element tree built (the
    // asset records it). No such document: NullReferenceException (after the loader's log
    // line); a document that does not read: FormatException with the reason.
    static void AddUXML();
    void Test() {}

    // Publishes itself and finds "CanvasWorldSpace" and "CanvasScreenSpace" among its children.
    void Awake() override;
    void Update() override;
    void RemapReferences(const platform::ReferenceMap& map) override;

    static void ResetForTests() { s_instance = nullptr; }

private:
    static inline lang::Ref<TextManager> s_instance;
};

class LookAtCam final : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(LookAtCam)
public:
    LookAtCam() = default;
    LookAtCam(const LookAtCam& other) = default;
    MORVANE_COMPONENT_CLONE(LookAtCam)

    void Start() override {}
    void Update() override;
};

} // namespace world
