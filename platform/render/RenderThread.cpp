/*
 * Runs render tasks either at once on the caller's thread or on a single worker thread. Post
 * queues a task under a lock, the worker takes the whole queue as a batch and passes each task to
 * RenderThread::Run, and Flush waits until the finished count equals the posted count. Mode and
 * run count are atomic because they are used without that lock.
 */
#include "platform/render/RenderThread.h"

#include "platform/Log.h"
#include "platform/LogBuffer.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

class Worker {
public:
    ~Worker()
    {
        {
            std::lock_guard lock(m_lock);
            // Set under the lock so that the worker cannot miss the wake-up between testing the
            // flag and going to sleep. Tasks still queued are run before the join returns.
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void Post(RenderTask&& task)
    {
        {
            std::lock_guard lock(m_lock);
            // The thread starts with the first queued task; its loop then waits for this lock, so
            // it finds the task already in the queue.
            if (!m_thread.joinable())
                m_thread = std::thread([this] { Loop(); });
            m_queue.push_back(std::move(task));
            ++m_posted;
        }
        m_wake.notify_all();
    }

    void Flush()
    {
        // On the worker itself the wait would never end, as its current batch counts as finished
        // only after the running task returns.
        if (std::this_thread::get_id() == m_threadId.load())
            return;
        std::unique_lock lock(m_lock);
        m_done.wait(lock, [this] { return m_finished == m_posted; });
    }

    bool IsWorker() const { return std::this_thread::get_id() == m_threadId.load(); }

    std::atomic<int64_t> tasksRun { 0 };
    std::atomic<RenderThread::Mode> mode { RenderThread::Mode::Threaded };

private:
    void Loop()
    {
        m_threadId.store(std::this_thread::get_id());
        std::vector<RenderTask> batch;
        std::unique_lock lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty() && m_stop)
                return;
            // Leaves the queue empty and lets the tasks run unlocked, so other threads can go on
            // posting meanwhile.
            batch.swap(m_queue);
            lock.unlock();
            for (const RenderTask& task : batch)
                RenderThread::Run(task);
            // Taken before the clear, which drops the tasks' texture references before Flush can
            // see the batch as finished.
            const int64_t count = static_cast<int64_t>(batch.size());
            batch.clear();
            lock.lock();
            m_finished += count;
            m_done.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::vector<RenderTask> m_queue;
    int64_t m_posted = 0;
    int64_t m_finished = 0;
    bool m_stop = false;
    std::thread m_thread;
    // Until the worker starts, this is the default id, which matches no running thread.
    std::atomic<std::thread::id> m_threadId {};
};

Worker& TheWorker()
{
    static Worker worker;
    return worker;
}

} // namespace

void RenderThread::SetMode(Mode mode)
{
    // Tasks already queued finish first, so a later inline task cannot overtake them.
    Flush();
    TheWorker().mode.store(mode);
}

RenderThread::Mode RenderThread::mode() { return TheWorker().mode.load(); }

void RenderThread::Post(RenderTask task)
{
    if (mode() == Mode::Inline) {
        Run(task);
        return;
    }
    TheWorker().Post(std::move(task));
}

void RenderThread::Flush() { TheWorker().Flush(); }

bool RenderThread::IsRenderThread() { return TheWorker().IsWorker(); }

int64_t RenderThread::TasksRun() { return TheWorker().tasksRun.load(); }

void RenderThread::ResetForTests()
{
    Flush();
    TheWorker().mode.store(Mode::Threaded);
    TheWorker().tasksRun.store(0);
}

void RenderThread::Run(const RenderTask& task)
{
    // Counted before the checks, so a task without a function counts too.
    TheWorker().tasksRun.fetch_add(1);
    if (!task.function)
        return;
    LogBuffer::FlushIfPending(); // the native core's callback may write output of its own
    switch (task.kind) {
    case RenderCommandKind::IssuePluginEvent:
        reinterpret_cast<PluginEventFunction>(task.function)(task.eventId);
        break;
    case RenderCommandKind::IssuePluginEventAndData:
        reinterpret_cast<PluginEventAndDataFunction>(task.function)(task.eventId, task.data);
        break;
    case RenderCommandKind::IssuePluginCustomTextureUpdate: {
        if (!task.texture)
            break;
        Texture& texture = *task.texture;
        TextureUpdateParams params { task.userData, static_cast<int32_t>(texture.format()), texture.width(), texture.height(),
            BytesPerPixel(texture.format()), nullptr };
        auto callback = reinterpret_cast<PluginEventAndDataFunction>(task.function);
        callback(TextureUpdateBegin, &params);
        // Null pixels skip the copy, but the end event still follows. The size is read from params
        // after the callback, which may have changed them: 4 by 2 at 4 bytes each gives 32 bytes.
        // Widening before multiplying avoids 32-bit overflow.
        if (params.texData)
            texture.WritePixels(static_cast<const uint8_t*>(params.texData),
                static_cast<size_t>(params.width) * static_cast<size_t>(params.height) * static_cast<size_t>(params.bpp));
        callback(TextureUpdateEnd, &params);
        break;
    }
    default:
        break;
    }
}

} // namespace platform
