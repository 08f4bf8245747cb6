#include "platform/Log.h"

#include "lang/TextCodec.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace platform {

namespace {

struct HookEntry {
    int id;
    bool threaded;
    std::shared_ptr<LogHook> hook;
};

struct LogState {
    std::mutex mutex;
    std::vector<HookEntry> hooks;
    std::vector<LogCapture*> captures;
    int nextId = 1;
    std::atomic<bool> mainThreadSet { false };
    std::thread::id mainThread;
};

LogState& State()
{
    static LogState state;
    return state;
}

const char* LevelName(LogType type)
{
    switch (type) {
    case LogType::Error: return "Error";
    case LogType::Assert: return "Assert";
    case LogType::Warning: return "Warning";
    case LogType::Log: return "Log";
    case LogType::Exception: return "Exception";
    }
    return "Log";
}

int AddHook(LogHook hook, bool threaded)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.hooks.push_back({ id, threaded, std::make_shared<LogHook>(std::move(hook)) });
    return id;
}

} // namespace

void SetMainThread()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
    s.mainThreadSet = true;
}

bool IsMainThread()
{
    LogState& s = State();
    if (!s.mainThreadSet) {
        SetMainThread();
        return true;
    }
    std::lock_guard lock(s.mutex);
    return s.mainThread == std::this_thread::get_id();
}

void Debug::LogException(const lang::Ref<lang::Exception>& exception)
{
    Write(LogType::Exception, exception ? exception->ToString() : u"null exception");
}

void Debug::Write(LogType type, std::u16string_view text, std::u16string_view stackTrace)
{
    LogLine line { type, std::u16string(text), std::u16string(stackTrace) };
    bool onMain = IsMainThread();
    std::vector<std::shared_ptr<LogHook>> hooks;
    bool captured;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        for (LogCapture* c : s.captures)
            c->Add(line);
        captured = !s.captures.empty();
        for (const HookEntry& h : s.hooks)
            if (h.threaded || onMain)
                hooks.push_back(h.hook);
    }
    if (!captured)
        std::fprintf(stderr, "[%s] %s\n", LevelName(type), lang::text::EncodeUtf8(text).c_str());
    for (const auto& hook : hooks)
        (*hook)(line.text, line.stackTrace, type);
}

int LogHooks::AddMessageHook(LogHook hook) { return AddHook(std::move(hook), false); }
int LogHooks::AddThreadedHook(LogHook hook) { return AddHook(std::move(hook), true); }

void LogHooks::Remove(int id)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.hooks, [id](const HookEntry& h) { return h.id == id; });
}

LogCapture::LogCapture()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
}

void LogCapture::Add(const LogLine& line)
{
    std::lock_guard lock(m_mutex);
    m_lines.push_back(line);
}

std::vector<LogLine> LogCapture::Lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::string> LogCapture::Texts() const
{
    std::vector<std::string> out;
    for (const LogLine& l : Lines())
        out.push_back(lang::text::EncodeUtf8(l.text));
    return out;
}

std::vector<std::string> LogCapture::Texts(LogType type) const
{
    std::vector<std::string> out;
    for (const LogLine& l : Lines())
        if (l.type == type)
            out.push_back(lang::text::EncodeUtf8(l.text));
    return out;
}

void LogCapture::Clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

} // namespace platform
