// A loaded scene, named by a handle: its name and its root objects in order. A handle stays
// valid while the scene is loaded; a later LoadScene makes a new scene with a new handle.
// The objects kept across loads live in a scene of their own, "DontDestroyOnLoad".
// Main thread only.
#pragma once

#include "lang/Ref.h"
#include "platform/scene/Forward.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Scene {
    int32_t handle = 0;

    bool IsValid() const;
    // Empty for a scene that is no longer loaded.
    std::u16string name() const;
    std::vector<lang::Ref<GameObject>> GetRootGameObjects() const;
    int32_t rootCount() const;

    friend bool operator==(Scene a, Scene b) { return a.handle == b.handle; }
};

} // namespace platform
