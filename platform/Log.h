// The platform log: every line has a level, goes to the two hooks and to standard error
// (through the buffer of LogBuffer.h, which keeps the lines in order and writes them out at
// every error-level line and before the native core runs).
// The message hook sees the lines logged on the main thread only; the threaded hook sees the
// lines of every thread, on the thread that logged them. LogCapture records lines for tests.
// Any thread may log. Hooks are called without any log lock held, so a hook may log again
// (that line reaches the hooks too) or change the hooks.
#pragma once

#include "lang/Exception.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogLine {
    LogType type;
    std::u16string text;
    std::u16string stackTrace;
};

using LogHook = std::function<void(const std::u16string& text, const std::u16string& stackTrace, LogType type)>;

class Debug {
public:
    static void Log(std::u16string_view text) { Write(LogType::Log, text); }
    static void LogWarning(std::u16string_view text) { Write(LogType::Warning, text); }
    static void LogError(std::u16string_view text) { Write(LogType::Error, text); }
    static void LogAssertion(std::u16string_view text) { Write(LogType::Assert, text); }
    // The exception's text at level Exception.
    static void LogException(const lang::Ref<lang::Exception>& exception);
    static void Write(LogType type, std::u16string_view text, std::u16string_view stackTrace = {});
};

// Hook registration. A hook id is returned so that the owner can remove its own hook.
class LogHooks {
public:
    static int AddMessageHook(LogHook hook);
    static int AddThreadedHook(LogHook hook);
    static void Remove(int id);
};

// The thread on which the engine runs; the message hook fires only for its lines.
// The first thread that steps the engine or calls this becomes the main thread.
void SetMainThread();
bool IsMainThread();

// Records every line logged while it lives (all threads), in order. Standard error stays
// quiet while a capture is active.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    // Texts only, in UTF-8, for compact assertions.
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogType type) const;
    void Clear();

private:
    friend class Debug;
    void Add(const LogLine& line);
    mutable std::mutex m_mutex;
    std::vector<LogLine> m_lines;
};

} // namespace platform
