/*
 * Keeps the table of loaded scenes, their root lists and the registry of live objects in one
 * static SceneState. A Scene is just a handle looked up in that table at each call, so a handle
 * whose scene is gone gives empty results instead of failing. Loading empties the active scene,
 * replaces it under a fresh handle and runs the registered builder. During a frame step LoadScene
 * only stores the name, and ProcessPendingLoad does the work later.
 */
#include "platform/scene/SceneManager.h"

#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace platform {

namespace {

// Fixed handle of the kept scene; nextHandle starts at 2, so no loaded scene can take it.
constexpr int32_t kKeptSceneHandle = 1;

struct SceneData {
    std::u16string name;
    std::vector<lang::Ref<GameObject>> roots;
};

struct SceneState {
    std::map<int32_t, SceneData> scenes;
    int32_t activeHandle = 0;
    int32_t nextHandle = 2;
    // Holds a Ref to every registered object, children included as well as roots, until Unregister
    // or ResetForTests takes it out.
    std::unordered_map<const GameObject*, lang::Ref<GameObject>> live;
    std::map<std::u16string, std::function<void()>> builders;
    // One slot only: a second LoadScene in the same step replaces the first request.
    std::optional<std::u16string> pendingLoad;

    SceneState() { Start(); }

    // Leaves nextHandle running, so a Scene handle from before a restart does not match the new
    // active scene. On first use the kept scene is 1 and "Main" becomes 2.
    void Start()
    {
        scenes.clear();
        scenes[kKeptSceneHandle] = { u"DontDestroyOnLoad", {} };
        activeHandle = nextHandle++;
        scenes[activeHandle] = { u"Main", {} };
        pendingLoad.reset();
    }
};

SceneState& State()
{
    static SceneState state;
    return state;
}

} // namespace

bool Scene::IsValid() const { return State().scenes.contains(handle); }

std::u16string Scene::name() const
{
    auto& scenes = State().scenes;
    auto it = scenes.find(handle);
    return it == scenes.end() ? std::u16string {} : it->second.name;
}

std::vector<lang::Ref<GameObject>> Scene::GetRootGameObjects() const
{
    auto* roots = SceneManager::TryRoots(handle);
    return roots ? *roots : std::vector<lang::Ref<GameObject>> {};
}

int32_t Scene::rootCount() const
{
    auto* roots = SceneManager::TryRoots(handle);
    return roots ? static_cast<int32_t>(roots->size()) : 0;
}

Scene SceneManager::GetActiveScene() { return { State().activeHandle }; }
Scene SceneManager::GetKeptScene() { return { kKeptSceneHandle }; }
int32_t SceneManager::sceneCount() { return static_cast<int32_t>(State().scenes.size()); }

// The pointer goes straight into the scene table, so it is valid only while that scene stays
// loaded.
std::vector<lang::Ref<GameObject>>* SceneManager::TryRoots(int32_t sceneHandle)
{
    auto& scenes = State().scenes;
    auto it = scenes.find(sceneHandle);
    return it == scenes.end() ? nullptr : &it->second.roots;
}

void SceneManager::LoadScene(std::u16string_view name)
{
    if (Engine::IsStepping())
        State().pendingLoad = std::u16string(name);
    else
        LoadNow(std::u16string(name));
}

void SceneManager::ProcessPendingLoad()
{
    auto& state = State();
    if (!state.pendingLoad)
        return;
    std::u16string name = std::move(*state.pendingLoad);
    // Cleared before the load, so a LoadScene that a callback or the builder defers during it
    // remains pending for the next call instead of being wiped.
    state.pendingLoad.reset();
    LoadNow(name);
}

void SceneManager::LoadNow(const std::u16string& name)
{
    auto& state = State();
    // Destroy callbacks may create objects: loop until the old scene is empty.
    int32_t old = state.activeHandle;
    // activeHandle still names the old scene here, so objects created by destroy callbacks land in
    // it and the next pass picks them up. The bound ends the loop even if callbacks keep creating
    // objects.
    for (int guard = 0; guard < 64; ++guard) {
        auto* roots = TryRoots(old);
        if (!roots || roots->empty())
            break;
        // Iterates over a copy because destroying a root and the callbacks it runs can change the
        // list.
        auto copy = *roots;
        for (auto& root : copy)
            EngineObject::DestroyImmediate(root);
    }
    state.scenes.erase(old);
    // The new scene becomes active before the builder runs, so the objects the builder creates
    // join it.
    state.activeHandle = state.nextHandle++;
    state.scenes[state.activeHandle] = { name, {} };
    Time::MarkLevelLoaded();
    auto builder = state.builders.find(name);
    if (builder != state.builders.end() && builder->second) {
        try {
            builder->second();
        } catch (...) {
            // A throwing builder is logged and the load still counts: the scene stays active with
            // whatever was built so far.
            Debug::LogException(lang::CurrentExceptionObject());
        }
    }
}

void SceneManager::RegisterScene(std::u16string name, std::function<void()> build)
{
    // Registering a name again replaces its earlier builder.
    State().builders[std::move(name)] = std::move(build);
}

void SceneManager::DontDestroyOnLoad(const lang::Ref<EngineObject>& object)
{
    lang::Ref<GameObject> go = std::dynamic_pointer_cast<GameObject>(object);
    // For a component the object that owns it is meant; a null reference fails both casts and ends
    // in the return below.
    if (!go)
        if (auto component = std::dynamic_pointer_cast<Component>(object))
            go = component->gameObject();
    if (!go || go->IsDestroyed())
        return;
    if (go->transform()->parent()) {
        Debug::LogWarning(u"DontDestroyOnLoad keeps root objects only; \"" + go->GetName() + u"\" has a parent.");
        return;
    }
    if (go->m_sceneHandle == kKeptSceneHandle)
        return;
    // Removal must come first: RemoveRoot finds the list through m_sceneHandle, which AddRoot
    // overwrites.
    RemoveRoot(*go);
    AddRoot(go, kKeptSceneHandle);
}

std::vector<lang::Ref<GameObject>> SceneManager::AllRootObjects()
{
    std::vector<lang::Ref<GameObject>> out = GetActiveScene().GetRootGameObjects();
    auto kept = GetKeptScene().GetRootGameObjects();
    out.insert(out.end(), kept.begin(), kept.end());
    return out;
}

std::vector<lang::Ref<GameObject>> SceneManager::AllObjects()
{
    std::vector<lang::Ref<GameObject>> out;
    for (auto& [key, object] : State().live)
        out.push_back(object);
    return out;
}

void SceneManager::Register(const lang::Ref<GameObject>& object) { State().live[object.get()] = object; }

void SceneManager::Unregister(const GameObject& object) { State().live.erase(&object); }

void SceneManager::AddRoot(const lang::Ref<GameObject>& object, int32_t sceneHandle, int32_t index)
{
    if (object->isTemplate()) {
        object->m_sceneHandle = -1; // a template root stays outside every scene
        return;
    }
    auto* roots = TryRoots(sceneHandle);
    // A handle that is not loaded falls back to the active scene, and the object records the
    // handle it really joined.
    if (!roots) {
        sceneHandle = State().activeHandle;
        roots = TryRoots(sceneHandle);
    }
    object->m_sceneHandle = sceneHandle;
    // A negative index or one past the end appends. With three roots, index 1 inserts before the
    // second, while -1 and 3 both append.
    if (index < 0 || index >= static_cast<int32_t>(roots->size()))
        roots->push_back(object);
    else
        roots->insert(roots->begin() + index, object);
}

// Leaves m_sceneHandle as it was, and does nothing when that handle names no loaded scene.
void SceneManager::RemoveRoot(const GameObject& object)
{
    if (auto* roots = TryRoots(object.m_sceneHandle))
        std::erase_if(*roots, [&](const lang::Ref<GameObject>& r) { return r.get() == &object; });
}

void SceneManager::ResetForTests()
{
    auto& state = State();
    // Moved to a local, so changes to state.live cannot disturb the loop and these references are
    // released only when the function returns, after the scenes have been restarted.
    auto live = std::move(state.live);
    state.live.clear();
    for (auto& [key, object] : live)
        GameObject::MarkTreeDestroyed(*object);
    state.builders.clear();
    state.Start();
}

} // namespace platform
