// The start scene of the host over the fake native core (HostStartFixture), with the input,
// touch, on-screen keyboard, display and cursor components on the host object, the modules
// wired the way the app wires them, and every stand-in these components use reset between
// tests. Entries are reached by index, as a native core reaches them.
#pragma once

#include "app/ModuleWiring.h"
#include "bindings/runtime/StructStore.h"
#include "host/DisplayMetricsAndroid.h"
#include "host/HostCursors.h"
#include "host/HostInputs.h"
#include "host/HostRender.h"
#include "host/MultiTouch.h"
#include "host/TWindowFromHost.h"
#include "host/VirtualKeyboard.h"
#include "platform/android/AndroidJNI.h"
#include "platform/android/JavaVM.h"
#include "platform/app/Display.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/Screen.h"
#include "platform/cursors/Cursor.h"
#include "platform/input/GuiEvent.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/math/Random.h"
#include "platform/render/SystemInfo.h"
#include "render/MorvaneC2DRenderer.h"
#include "tests/hoststart/HostStartFixture.h"

namespace hostinput::tests {

using hoststart::tests::HostStartFixture;

class InputFixture : public HostStartFixture {
protected:
    void SetUp() override
    {
        ResetInput();
        HostStartFixture::SetUp();
        app::RegisterModules();
        app::ConnectInputAndDisplay();
    }

    void TearDown() override
    {
        HostStartFixture::TearDown();
        ResetInput();
    }

    static void ResetInput()
    {
        host::HostInputs::ResetForTests();
        host::HostRender::ResetForTests();
        host::VirtualKeyboard::ResetForTests();
        host::DisplayMetricsAndroid::ResetForTests();
        host::TWindowFromHost::ResetForTests();
        host::HostCursors::ResetForTests();
        render::MorvaneC2DRenderer::ResetForTests();
        platform::Input::ResetForTests();
        platform::InputSystem::ResetForTests();
        platform::GuiEvent::ResetForTests();
        platform::TouchScreenKeyboard::ResetForTests();
        platform::Screen::ResetForTests();
        platform::QualitySettings::ResetForTests();
        platform::Display::ResetForTests();
        platform::SystemInfo::ResetForTests();
        platform::Random::ResetForTests();
        platform::Cursor::ResetForTests();
        platform::JavaVM::ResetForTests();
        platform::AndroidJNI::ResetForTests();
        platform::Application::ResetForTests();
    }

    // The start scene with the four input and display components and the cursor component.
    void BuildInputScene()
    {
        BuildScene();
        lang::Ref<platform::GameObject> hostObject = lang::deref(m_main).gameObject();
        m_cursors = hostObject->AddComponent<host::HostCursors>();
        m_inputs = hostObject->AddComponent<host::HostInputs>();
        hostObject->AddComponent<host::MultiTouch>();
        hostObject->AddComponent<host::VirtualKeyboard>();
        m_render = hostObject->AddComponent<host::HostRender>();
    }

    // The input scene after its first frame; a test's own records start after it, at m_first.
    void StartInputScene()
    {
        BuildInputScene();
        Step();
        m_first = m_core->CallCount();
    }

    // The records of one native entry after `from`, in their one-line form.
    std::vector<std::string> CallsOf(const std::string& entry, int32_t from = 0) const
    {
        std::vector<std::string> calls;
        for (int32_t i = from; i < m_core->CallCount(); ++i)
            if (m_core->CallName(i) == entry)
                calls.push_back(m_core->CallText(i));
        return calls;
    }

    std::u16string TextOf(int32_t handle) const
    {
        auto s = lang::TryCast<lang::String>(bindings::ObjectStore::GetObject(handle));
        return s ? s->Units() : u"<not a string>";
    }

    int32_t m_first = 0;
    lang::Ref<host::HostCursors> m_cursors;
    lang::Ref<host::HostInputs> m_inputs;
    lang::Ref<host::HostRender> m_render;
};

} // namespace hostinput::tests
