// Shared by the platform kernel tests: a fixture that starts every test from a clean
// engine, and a component that records its callbacks as "tag:Callback" lines (a null
// journal records nothing). Routines still running at a reset have their locals destroyed
// then, so a test ends (or resets) them while what they point to still exists.
#pragma once

#include "platform/Log.h"
#include "platform/loop/Engine.h"
#include "platform/scene/ScriptComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::ResetForTests(); }
    void TearDown() override { Engine::ResetForTests(); }
};

using Journal = std::vector<std::string>;

class Recorder : public ScriptComponent {
public:
    Recorder(Journal* journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}
    MORVANE_COMPONENT_CLONE(Recorder)

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

private:
    void Note(const char* what)
    {
        if (m_journal)
            m_journal->push_back(m_tag + ":" + what);
    }
    Journal* m_journal;
    std::string m_tag;
};

} // namespace platform::testing
