// The loaded scenes: the active scene, which new objects join, and the scene of the objects
// kept across loads. LoadScene(name) destroys every object of the active scene (their
// OnDisable and OnDestroy run) and makes a new, empty active scene of that name, then runs
// the builder registered for the name, if any (there are no scene files: code builds
// scenes). Called during a frame step, the load happens at the end of that frame; called
// outside a step it happens at once. Main thread only.
#pragma once

#include "platform/scene/EngineObject.h"
#include "platform/scene/Scene.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SceneManager {
public:
    static Scene GetActiveScene();
    // The scene of the objects kept across loads.
    static Scene GetKeptScene();
    static int32_t sceneCount();

    static void LoadScene(std::u16string_view name);
    // The code that fills the scene `name` whenever it is loaded.
    static void RegisterScene(std::u16string name, std::function<void()> build);
    // Keeps a root object (or the root object of a component) across loads; for an object
    // that has a parent it logs a warning and does nothing.
    static void DontDestroyOnLoad(const lang::Ref<EngineObject>& object);

    // Active scene first, then the kept scene.
    static std::vector<lang::Ref<GameObject>> AllRootObjects();
    // Every live object, in no particular order.
    static std::vector<lang::Ref<GameObject>> AllObjects();

    // Runs a load requested during the frame; the frame loop calls it.
    static void ProcessPendingLoad();
    // Drops every object without callbacks and starts over with one empty scene.
    static void ResetForTests();

private:
    friend class GameObject;
    friend class Transform;
    friend struct Scene;
    static void Register(const lang::Ref<GameObject>& object);
    static void Unregister(const GameObject& object);
    static void AddRoot(const lang::Ref<GameObject>& object, int32_t sceneHandle, int32_t index = -1);
    static void RemoveRoot(const GameObject& object);
    static std::vector<lang::Ref<GameObject>>* TryRoots(int32_t sceneHandle);
    static void LoadNow(const std::u16string& name);
};

} // namespace platform
