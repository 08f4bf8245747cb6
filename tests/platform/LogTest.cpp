/*
 * Checks which log lines reach hooks and captures: message hooks hear the main thread only,
 * threaded hooks hear both threads, and a capture records lines with or without hooks. Hooks stay
 * registered until removed by id, and these hold references to locals, so each test removes its
 * own before returning.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

TEST(Log, MessageHookSeesMainThreadLinesThreadedHookSeesAll)
{
    SetMainThread();
    LogCapture capture;
    std::vector<std::u16string> main, all;
    int a = LogHooks::AddMessageHook([&](const std::u16string& t, const std::u16string&, LogType) { main.push_back(t); });
    std::mutex m;
    int b = LogHooks::AddThreadedHook([&](const std::u16string& t, const std::u16string&, LogType) {
        std::lock_guard lock(m);
        all.push_back(t);
    });
    Debug::Log(u"on main");
    // Joining at once fixes the order of the lines and ends the worker before the hooks go.
    std::thread([] { Debug::LogWarning(u"on worker"); }).join();
    LogHooks::Remove(a);
    LogHooks::Remove(b);
    Debug::Log(u"after");
    EXPECT_EQ(main, (std::vector<std::u16string>{ u"on main" }));
    EXPECT_EQ(all, (std::vector<std::u16string>{ u"on main", u"on worker" }));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{ "on main", "on worker", "after" }));
    EXPECT_EQ(capture.Texts(LogType::Warning), (std::vector<std::string>{ "on worker" }));
}

TEST(Log, HookMayLogAgain)
{
    SetMainThread();
    LogCapture capture;
    int depth = 0;
    int id = LogHooks::AddMessageHook([&](const std::u16string&, const std::u16string&, LogType) {
        // The hook is called for its own line too; the counter stops it from logging without end.
        if (depth++ == 0)
            Debug::Log(u"from hook");
    });
    Debug::LogError(u"first");
    LogHooks::Remove(id);
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{ "first", "from hook" }));
}
