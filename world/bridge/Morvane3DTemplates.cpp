// The seven templates of the 3D client as the scene would set them, built in code: the 3D
// root, the local and remote players, the NPC, the player camera, the map loader and the UI
// event system.
#include "platform/audio/AudioListener.h"
#include "platform/eventsystems/EventSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/widgets/Text.h"
#include "world/bridge/MapLoadingManager.h"
#include "world/bridge/Morvane3DBridge.h"
#include "world/camera/PlayerCamera.h"
#include "world/loading/SimpleLoadMap.h"
#include "world/players/UPlayer3D.h"
#include "world/texts/TextManager.h"

namespace world {

namespace {

using platform::GameObject;

// Makes the child as a template too and attaches its transform to the parent, so it belongs to the
// hierarchy that is copied along with the root.
lang::Ref<GameObject> Child(const lang::Ref<GameObject>& parent, std::u16string name)
{
    auto child = GameObject::CreateTemplate(std::move(name), parent);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

lang::Ref<GameObject> Canvas(const lang::Ref<GameObject>& parent, std::u16string name, platform::Canvas::RenderMode mode)
{
    auto child = Child(parent, std::move(name));
    child->AddComponent<platform::Canvas>()->SetRenderMode(mode);
    return child;
}

// The flags pick one of three kinds, and local wins over npc. The local player gets a
// CharacterController besides its own component; the remote kinds carry just the component that
// CreateAvatar looks for on the copy.
lang::Ref<GameObject> Avatar(std::u16string name, bool local, bool npc)
{
    auto root = GameObject::CreateTemplate(std::move(name));
    if (local) {
        root->AddComponent<platform::CharacterController>();
        root->AddComponent<UPlayer3D>();
    } else if (npc) {
        root->AddComponent<UServerNPC3D>();
    } else {
        root->AddComponent<UServerPlayer3D>();
    }
    Child(root, u"Model"); // the first child, turned by RotatePlayer
    return root;
}

} // namespace

// Builds the templates first and the live host last, so that the host's components can be given
// finished templates.
lang::Ref<GameObject> CreateMorvane3DHostObject()
{
    auto text = GameObject::CreateTemplate(u"Text3D");
    text->AddComponent<platform::Text>();

    auto root = GameObject::CreateTemplate(u"Morvane3D");
    // The bridge and the level manager share one root, so a single Instantiate brings both.
    // SetLevelActive needs the two together.
    root->AddComponent<Morvane3DBridge>();
    root->AddComponent<MapLoadingManager>();
    Canvas(root, u"CanvasWorldSpace", platform::Canvas::RenderMode::WorldSpace);
    Canvas(root, u"CanvasScreenSpace", platform::Canvas::RenderMode::ScreenSpaceCamera);
    root->AddComponent<TextManager>()->textTemplate = text;
    // These three names must match the ones Morvane3DBridge::Awake searches for; a renamed child
    // would leave that root null and make level lookup or avatar creation fail.
    Child(root, u"Scenes");
    Child(root, u"NPC3Ds");
    Child(root, u"ServerPlayer3Ds");

    auto camera = GameObject::CreateTemplate(u"TPlayerCamera");
    camera->AddComponent<platform::Camera>();
    camera->AddComponent<PlayerCamera>();
    // The 3D camera brings its own listener, which is why the 2D camera's listener is removed
    // before this template is copied.
    camera->AddComponent<platform::AudioListener>();

    auto mapLoader = GameObject::CreateTemplate(u"MapLoader");
    mapLoader->AddComponent<Morvane3D::SimpleLoadMap>();

    auto events = GameObject::CreateTemplate(u"EventSystem");
    events->AddComponent<platform::EventSystem>();

    // Unlike the others, the host is made with Create and not CreateTemplate: it is a live object
    // in the scene.
    auto host = GameObject::Create(u"Morvane3DHost");
    auto templates = host->AddComponent<TemplateManager>();
    templates->Morvane3D = root;
    templates->eventSystem = events;
    templates->TPlayer = Avatar(u"TPlayer", true, false);
    templates->TPlayerCamera = camera;
    templates->TServerPlayer3D = Avatar(u"TServerPlayer3D", false, false);
    templates->TNPC3D = Avatar(u"TNPC3D", false, true);
    templates->MapLoader = mapLoader;
    // Added after all the templates are set, since its loading step copies them through
    // TemplateManager and would find empty references earlier.
    host->AddComponent<LoadBase3DAssets>();
    return host;
}

} // namespace world
