/*
 * Creates text labels as copies of a template object and keeps them in place step by step. AddText
 * and Make both end in Morvane3DText::Create, which needs a live TextManager whose Awake has run,
 * with its template set and its world-space canvas found; Create then appends the text to the
 * manager's list. TextManager::Update passes over that list and lets each text move itself. A new
 * text starts with its show flag off, so it neither follows nor tilts until Show(true). AddUXML
 * and LookAtCam work apart from that list.
 */
#include "world/texts/TextManager.h"

#include "baselib/bundles/BundleAssetDictionary.h"
#include "host/AssetsTool.h"
#include "lang/Cast.h"
#include "lang/Exception.h"
#include "lang/String.h"
#include "lang/TextCodec.h"
#include "platform/bundles/BundleAsset.h"
#include "platform/scene/Instantiate.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIDocumentAsset.h"
#include "world/camera/PlayerCamera.h"

namespace world {

namespace {
constexpr int32_t kTextFontSize = 15;
constexpr std::u16string_view kUxmlAsset = u"uxml";
}

const lang::TypeInfo& Morvane3DText::StaticType()
{
    // The function-local static defines the type once, on the first call; asking for the base's
    // StaticType in the initializer makes sure the base is defined before it.
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "Morvane3DText",
        .baseType = &lang::Object::StaticType() });
    return type;
}

const lang::TypeInfo& TextManager::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "TextManager",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

const lang::TypeInfo& LookAtCam::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "LookAtCam",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

Morvane3DText::Morvane3DText(Morvane3DTextType type_, std::u16string content_, lang::Ref<platform::GameObject> sceneObject_, platform::Vector3 offset_)
    : type(type_), content(std::move(content_)), sceneObject(std::move(sceneObject_)), offset(offset_)
{
}

lang::Ref<Morvane3DText> Morvane3DText::Make(Morvane3DTextType type, std::u16string content, lang::Ref<platform::GameObject> sceneObject,
    platform::Vector3 offset)
{
    auto text = lang::MakeRef<Morvane3DText>(type, std::move(content), std::move(sceneObject), offset);
    text->Create();
    return text;
}

void Morvane3DText::Create()
{
    auto manager = TextManager::Instance();
    if (!manager)
        lang::Throw<lang::NullReferenceException>(u"There is no TextManager.");
    textGO = platform::Instantiate(manager->textTemplate);
    if (!textGO)
        lang::Throw<lang::NullReferenceException>(u"The TextManager has no text template.");
    if (!manager->canvasWorldSpace)
        lang::Throw<lang::NullReferenceException>(u"The TextManager has no world-space canvas.");
    // Parent first, position after: the position set below is then final, whatever the parenting
    // does to the transform.
    textGO->transform()->SetParent(manager->canvasWorldSpace->transform(), false);
    if (type == Morvane3DTextType::WORLDPOS) {
        textGO->transform()->SetPosition(worldPos);
    } else {
        // Every type but WORLDPOS comes here, SCREENPOS included, and so needs a live object. The
        // offset is not added yet; Update adds it once the text is shown.
        if (!sceneObject || sceneObject->IsDestroyed())
            lang::Throw<lang::NullReferenceException>(u"The text follows no object.");
        textGO->transform()->SetPosition(sceneObject->transform()->position());
    }
    text = textGO->GetComponent<platform::Text>();
    if (!text)
        lang::Throw<lang::NullReferenceException>(u"The text template carries no text.");
    text->SetText(content);
    text->SetFontSize(kTextFontSize);
    // Joining the list comes last, so a Create that throws leaves no half-made text for the
    // manager to update. Calling Create again on the same text would make another copy and list
    // the text twice.
    manager->morvaneTexts.push_back(std::static_pointer_cast<Morvane3DText>(shared_from_this()));
}

// Works only after Create has set the text component; before that it throws.
void Morvane3DText::SetText(std::u16string value)
{
    if (!text)
        lang::Throw<lang::NullReferenceException>(u"The text has no text component.");
    text->SetText(std::move(value));
}

void Morvane3DText::Show(bool value)
{
    // The flag is stored before the check, so it keeps the new value even when the call throws for
    // want of an object.
    show = value;
    if (!textGO)
        lang::Throw<lang::NullReferenceException>(u"The text has no object.");
    textGO->SetActive(value);
}

void Morvane3DText::Update()
{
    // A text without a scene object, such as one made from a world position, stops here and keeps
    // the place Create gave it. One whose object has been destroyed stays where it last was.
    if (!show || !textGO || textGO->IsDestroyed() || !sceneObject || sceneObject->IsDestroyed())
        return;
    auto own = textGO->transform();
    own->SetPosition(sceneObject->transform()->position() + offset);
    // A missing manager or canvas yields the same null camera as a canvas without one, so the
    // single check below covers all three cases.
    auto manager = TextManager::Instance();
    lang::Ref<platform::Camera> camera = manager && manager->canvasWorldSpace ? manager->canvasWorldSpace->worldCamera() : nullptr;
    if (!camera || camera->IsDestroyed())
        lang::Throw<lang::NullReferenceException>(u"The world-space canvas has no camera.");
    const platform::Vector3 eye = camera->transform()->position();
    const platform::Vector3 p = own->position();
    // The target borrows the text's own x, so the look direction has no x part and the text tilts
    // up or down without turning sideways. With the text at (5, 2, 0) and the eye at (9, 6, -10),
    // the target is (5, 6, -10) and the direction (0, 4, -10).
    own->LookAt({ p.x, eye.y, eye.z }, platform::Vector3::Up());
}

// The static reference can outlast the component's destruction, so a destroyed manager is reported
// as none.
lang::Ref<TextManager> TextManager::Instance()
{
    return s_instance && !s_instance->IsDestroyed() ? s_instance : nullptr;
}

void TextManager::Awake()
{
    // The manager that woke last replaces any earlier one. A canvas child that is not found leaves
    // its field as it was.
    s_instance = std::static_pointer_cast<TextManager>(shared_from_this());
    auto own = transform();
    if (auto world = own->Find(u"CanvasWorldSpace"))
        canvasWorldSpace = world->GetComponent<platform::Canvas>();
    if (auto screen = own->Find(u"CanvasScreenSpace"))
        canvasScreenSpace = screen->GetComponent<platform::Canvas>();
}

void TextManager::Update()
{
    // A text made during this step joins from the next one.
    const auto texts = morvaneTexts;
    // Looping over the list itself would be unsafe, since Create's push_back can reallocate it and
    // invalidate the iterators.
    for (const auto& t : texts)
        t->Update();
}

void TextManager::RemapReferences(const platform::ReferenceMap& map)
{
    map.MapInPlace(canvasWorldSpace);
    map.MapInPlace(canvasScreenSpace);
}

lang::Ref<Morvane3DText> TextManager::AddText(std::u16string content, platform::Vector3 worldPos, bool sizeRelative, bool usezbuffer)
{
    auto t = lang::MakeRef<Morvane3DText>();
    t->type = Morvane3DTextType::WORLDPOS;
    t->content = std::move(content);
    t->worldPos = worldPos;
    t->sizeRelative = sizeRelative;
    t->usezbuffer = usezbuffer;
    // Create reads the type, content and position, so they must be set before this call.
    t->Create();
    return t;
}

lang::Ref<Morvane3DText> TextManager::AddText(std::u16string content, const lang::Ref<platform::GameObject>& sceneObject, platform::Vector3 offset,
    bool sizeRelative, bool usezbuffer)
{
    auto t = lang::MakeRef<Morvane3DText>();
    t->type = Morvane3DTextType::SCENEOBJECT;
    t->content = std::move(content);
    t->sceneObject = sceneObject;
    t->offset = offset;
    t->sizeRelative = sizeRelative;
    t->usezbuffer = usezbuffer;
    t->Create();
    return t;
}

lang::Ref<Morvane3DText> TextManager::AddText(std::u16string content, std::u16string_view goName, platform::Vector3 offset, bool sizeRelative,
    bool usezbuffer)
{
    // The name is looked up once, here; the text then follows that object, not whichever later
    // bears the name.
    return AddText(std::move(content), platform::GameObject::Find(goName), offset, sizeRelative, usezbuffer);
}

void TextManager::AddUXML()
{
    const std::u16string bundle(baselib::BundleAssetDictionary::base3dassetsstring);
    auto asset = host::AssetsTool::LoadTemplateAndInstantiate(lang::String::FromUtf16(bundle), lang::String::FromUtf16(std::u16string(kUxmlAsset)),
        platform::UIDocumentAsset::StaticType());
    if (auto document = lang::TryCast<platform::UIDocumentAsset>(asset)) {
        document->CloneTree();
        return;
    }
    // A document that does not read stays a plain asset of its kind: say why it is unusable.
    if (auto plain = lang::TryCast<platform::BundleAsset>(asset)) {
        std::string why = "it is empty";
        const auto& bytes = plain->Bytes();
        // The bytes are read again only to obtain the reason, and the result is ignored. With no
        // bytes the preset reason stands.
        if (!bytes.empty())
            platform::UIDocumentAsset::ReadForm(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why);
        lang::Throw<lang::FormatException>(u"The UI document \"" + std::u16string(kUxmlAsset) + u"\" of the bundle \"" + bundle
            + u"\" cannot be read: " + lang::text::DecodeUtf8Lossy(why));
    }
    // Reached when the load gave nothing, or an object of neither kind tested above.
    lang::Throw<lang::NullReferenceException>(u"There is no UI document \"" + std::u16string(kUxmlAsset) + u"\" in the bundle \"" + bundle + u"\".");
}

void LookAtCam::Update()
{
    auto camera = PlayerCamera::Instance();
    if (!camera || !camera->cam || camera->cam->IsDestroyed())
        return;
    auto own = transform();
    const platform::Vector3 eye = camera->cam->transform()->position();
    // Taking the object's own height for the target keeps the direction level. From (0, 1, 0) with
    // the eye at (3, 8, 4), the target is (3, 1, 4) and the direction (3, 0, 4).
    own->LookAt({ eye.x, own->position().y, eye.z }, platform::Vector3::Up());
}

} // namespace world
