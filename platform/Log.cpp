/*
 * Carries a log line from Debug::Write to captures, hooks and a buffered standard error. Write
 * records the line in the live captures and copies out the matching hooks under the state mutex;
 * with that lock dropped, it buffers the line unless a capture took it, and calls the hooks last.
 * LogState and Sink each have their own mutex, and the two are not held together. Buffered lines
 * go out on an error-level line, at the size threshold, on LogBuffer::Flush, and at exit or abort.
 */
#include "platform/Log.h"

#include "lang/TextCodec.h"
#include "platform/LogBuffer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <thread>

#include <unistd.h>

namespace platform {

namespace {

struct HookEntry {
    int id;
    bool threaded;
    // Shared so that Write can call the hook after releasing the mutex, even if Remove erases this
    // entry meanwhile.
    std::shared_ptr<LogHook> hook;
};

struct LogState {
    std::mutex mutex;
    std::vector<HookEntry> hooks;
    // Not owned: a capture adds itself in its constructor and takes itself out in its destructor.
    std::vector<LogCapture*> captures;
    // hooks.size() + captures.size(), changed under the mutex: a line with nobody listening
    // goes straight to the buffer.
    std::atomic<size_t> listeners { 0 };
    int nextId = 1;
    // No thread id until a thread becomes the main thread.
    std::atomic<std::thread::id> mainThread {};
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
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "Log";
}

int AddHook(LogHook hook, bool threaded)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.hooks.push_back({ id, threaded, std::make_shared<LogHook>(std::move(hook)) });
    s.listeners.store(s.hooks.size() + s.captures.size(), std::memory_order_release);
    return id;
}

// The lines on their way to standard error (LogBuffer.h).
struct Sink {
    std::mutex mutex;
    std::string buffer;
    bool immediate = false; // exit has begun: write every line as it comes
    bool hooked = false;    // the exit and abort flushes are in place
};

// Never destroyed: static destructors may still log after exit has begun.
Sink& TheSink()
{
    static Sink* sink = new Sink();
    return *sink;
}

// A threshold, not a limit: a line is appended whole before the size is tested.
constexpr size_t kFlushBytes = 16 * 1024;

// Loops because write may take part of the data, or be interrupted before taking any. It uses no
// lock and no heap, which matters when it runs in the abort handler.
void WriteAll(const char* data, size_t size) noexcept
{
    while (size > 0) {
        ssize_t n = ::write(STDERR_FILENO, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return; // standard error is gone: the lines cannot be shown anywhere
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

// Needs sink.mutex held. The pending flag is cleared even for an empty buffer, so it agrees with
// the buffer afterwards.
void FlushLocked(Sink& sink) noexcept
{
    if (!sink.buffer.empty()) {
        WriteAll(sink.buffer.data(), sink.buffer.size());
        sink.buffer.clear();
    }
    LogBuffer::s_pending.store(false, std::memory_order_relaxed);
}

void FlushAtExit()
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    FlushLocked(sink);
    // Later exit handlers and static destructors may still log, and this flush will not run again
    // for them, so Append now writes at once.
    sink.immediate = true;
}

struct sigaction g_previousAbort {};

// Best effort: the buffer is written unless the aborting thread is in the middle of changing it.
void FlushOnAbort(int signal, siginfo_t* info, void* context)
{
    Sink& sink = TheSink();
    // A blocking lock could wait for ever, since the signal may have interrupted the very thread
    // that holds the mutex.
    if (sink.mutex.try_lock()) {
        if (!sink.buffer.empty())
            WriteAll(sink.buffer.data(), sink.buffer.size());
        sink.buffer.clear();
        sink.mutex.unlock();
    }
    // Whoever handled the signal before still does; abort() itself ends the process after.
    if (g_previousAbort.sa_flags & SA_SIGINFO) {
        // SA_SIGINFO says that the three-argument handler is the one set. Otherwise sa_handler
        // applies, where SIG_DFL and SIG_IGN are markers, not functions to call.
        if (g_previousAbort.sa_sigaction)
            g_previousAbort.sa_sigaction(signal, info, context);
    } else if (g_previousAbort.sa_handler != SIG_DFL && g_previousAbort.sa_handler != SIG_IGN) {
        g_previousAbort.sa_handler(signal);
    }
}

// Called from Append with sink.mutex held; the hooked flag makes the setup happen once.
void HookExitAndAbort(Sink& sink)
{
    sink.hooked = true;
    // The buffer is below the threshold before a line is added, so a line of up to 1024 bytes fits
    // without a reallocation.
    sink.buffer.reserve(kFlushBytes + 1024);
    std::atexit(FlushAtExit);
    struct sigaction action {};
    action.sa_sigaction = FlushOnAbort;
    // SA_NODEFER leaves SIGABRT unblocked while the handler runs, so an abort raised by the
    // previous handler is not held back.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    // Saves the earlier disposition, to which FlushOnAbort passes the signal on.
    sigaction(SIGABRT, &action, &g_previousAbort);
}

// The line's text in UTF-8, ending where the text has its first NUL, as a C string would.
void AppendUtf8(std::string& out, std::u16string_view text)
{
    size_t ascii = 0;
    // Stops at a NUL as well as at a wider unit, so the test after the copy can tell a finished
    // line from one that still needs the encoder.
    while (ascii < text.size() && text[ascii] < 0x80 && text[ascii] != 0)
        ++ascii;
    size_t at = out.size();
    out.resize(at + ascii);
    char* p = out.data() + at;
    for (size_t i = 0; i < ascii; ++i)
        p[i] = static_cast<char>(text[i]);
    if (ascii == text.size() || text[ascii] == 0)
        return;
    std::u16string_view rest = text.substr(ascii);
    // Without a NUL, find gives npos and substr keeps the whole rest.
    rest = rest.substr(0, rest.find(u'\0'));
    out += lang::text::EncodeUtf8(rest);
}

void Append(LogType type, std::u16string_view text)
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    if (!sink.hooked)
        HookExitAndAbort(sink);
    std::string& out = sink.buffer;
    out += '[';
    out += LevelName(type);
    out += "] ";
    AppendUtf8(out, text);
    out += '\n';
    bool errorLine = type == LogType::Error || type == LogType::Assert || type == LogType::Exception;
    // Flushing for an error line writes the buffered lines before it first, so the order of
    // logging is kept.
    if (errorLine || sink.immediate || out.size() >= kFlushBytes)
        FlushLocked(sink);
    else
        LogBuffer::s_pending.store(true, std::memory_order_relaxed);
}

} // namespace

void LogBuffer::Flush() noexcept
{
    Sink& sink = TheSink();
    std::lock_guard lock(sink.mutex);
    FlushLocked(sink);
}

void SetMainThread()
{
    State().mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

bool IsMainThread()
{
    LogState& s = State();
    std::thread::id self = std::this_thread::get_id();
    std::thread::id main = s.mainThread.load(std::memory_order_acquire);
    if (main == std::thread::id{}) {
        // The first thread to ask becomes the main thread.
        s.mainThread.compare_exchange_strong(main, self, std::memory_order_acq_rel);
        // After a successful exchange main still holds the empty id, so this thread has won. After
        // a failed one it holds the winner's id, which is compared with self.
        return main == std::thread::id{} || main == self;
    }
    return main == self;
}

void Debug::LogException(const lang::Ref<lang::Exception>& exception)
{
    Write(LogType::Exception, exception ? exception->ToString() : u"null exception");
}

void Debug::Write(LogType type, std::u16string_view text, std::u16string_view stackTrace)
{
    LogState& s = State();
    std::vector<std::shared_ptr<LogHook>> hooks;
    bool captured = false;
    std::optional<LogLine> line;
    // With no listeners the texts are not copied and the state mutex is not taken. A hook added by
    // another thread at this moment may miss the line.
    if (s.listeners.load(std::memory_order_acquire) != 0) {
        bool onMain = IsMainThread();
        // Hooks take std::u16string and captures keep the line, so the caller's views are copied
        // into owned text once.
        line.emplace(LogLine { type, std::u16string(text), std::u16string(stackTrace) });
        std::lock_guard lock(s.mutex);
        for (LogCapture* c : s.captures)
            c->Add(*line);
        captured = !s.captures.empty();
        for (const HookEntry& h : s.hooks)
            if (h.threaded || onMain)
                hooks.push_back(h.hook);
    } else {
        IsMainThread(); // the first thread that logs still becomes the main thread
    }
    // Any live capture keeps the line off standard error, whatever its level; the hooks below
    // still get it.
    if (!captured)
        Append(type, text);
    // A non-empty list implies that line is set, as both are filled in the same branch. A hook
    // removed after the list was copied can still receive this line.
    for (const auto& hook : hooks)
        (*hook)(line->text, line->stackTrace, type);
}

int LogHooks::AddMessageHook(LogHook hook) { return AddHook(std::move(hook), false); }
int LogHooks::AddThreadedHook(LogHook hook) { return AddHook(std::move(hook), true); }

// An unknown id removes nothing. The call does not wait for a hook that is already running, so
// what the hook uses must outlive such a call.
void LogHooks::Remove(int id)
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.hooks, [id](const HookEntry& h) { return h.id == id; });
    s.listeners.store(s.hooks.size() + s.captures.size(), std::memory_order_release);
}

LogCapture::LogCapture()
{
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
    s.listeners.store(s.hooks.size() + s.captures.size(), std::memory_order_release);
}

LogCapture::~LogCapture()
{
    LogState& s = State();
    // Write calls Add under this same mutex, so once the capture is erased no thread can still be
    // adding to it while its members are destroyed.
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, this);
    s.listeners.store(s.hooks.size() + s.captures.size(), std::memory_order_release);
}

void LogCapture::Add(const LogLine& line)
{
    // The state mutex is already held by Write here, but the readers take m_mutex alone, so this
    // lock is needed too. The order is state first, then capture; taking the state mutex under
    // m_mutex could deadlock.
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
    // Lines() returns a copy that lives for the whole loop, so the encoding runs without the lock
    // and does not hold up logging threads.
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
