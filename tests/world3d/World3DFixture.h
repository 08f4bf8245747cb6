// Shared by the 3D entry tests: the binding runtime opened over the fake native core with the
// 3D class and camera entries provided, and a clean engine, camera and switch state.
#pragma once

#include "bindings/host/PlayerCameraEntries.h"
#include "bindings/host/World3DEntries.h"
#include "bindings/runtime/ObjectStore.h"
#include "platform/loop/Engine.h"
#include "tests/bindings/BindingTableFixture.h"
#include "world/camera/InternalExtensions3D.h"
#include "world/camera/LocalPlayerLink.h"
#include "world/camera/PlayerCamera.h"
#include "world/render/RenderSettings3D.h"

namespace world3d_tests {

constexpr const char* kNullReference = "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException";
constexpr const char* kInvalidCast = "_SetManagedException:System.InvalidCastException";
constexpr const char* kArgument = "_SetManagedException:System.ArgumentException";

using Lines = std::vector<std::string>;

class World3DEntriesTest : public bindings::tests::BindingTableFixture {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        Clean();
        bindings::ProvideWorld3DEntries();
        bindings::ProvidePlayerCameraEntries();
        BindingTableFixture::SetUp();
    }
    void TearDown() override
    {
        BindingTableFixture::TearDown();
        Clean();
        platform::Engine::ResetForTests();
    }
    static void Clean()
    {
        world::PlayerCamera::ResetForTests();
        world::InternalExtensions3D::ResetForTests();
        world::LocalPlayerLink::ResetForTests();
    }
    static int32_t Hold(const lang::Ref<lang::Object>& o) { return bindings::ObjectStore::GetHandle(o); }
    template <class T>
    static lang::Ref<T> Object(int32_t handle)
    {
        return lang::TryCast<T>(bindings::ObjectStore::GetObject(handle));
    }
};

} // namespace world3d_tests
