// The platform's request for a local audio file ("file://" followed by a path), the kind a
// game uses to load sound files into clips. A WAV request reads its file as soon as it is
// sent, so a caller may wait for it at once. An MPEG request reads and scans its file on a
// worker thread and is done in the first frame at least FramesToComplete() frames after it
// was sent (default 1; 0 means as soon as the worker ends): tests step the engine to move it on.
// A request that cannot read its file reports an error text. GetContent makes the clip:
// WAV decoded at once, MPEG as a compressed clip of the file's bytes.
// Main thread only (the worker touches only the request's own buffers until it is joined).
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/routines/WaitCondition.h"

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class AudioFileRequest final : public WaitCondition {
    MORVANE_OBJECT_TYPE(AudioFileRequest)
public:
    enum class AudioType { Unknown, Wav, Mpeg };

    // A request for the url, not yet sent. Only "file://" addresses are read; any other
    // address fails with an error text when sent.
    static lang::Ref<AudioFileRequest> GetAudioClip(std::string url, AudioType type);
    AudioFileRequest(std::string url, AudioType type);
    ~AudioFileRequest() override;

    // Starts the request; a second call does nothing.
    void SendWebRequest();
    bool isDone();
    // "" unless the request failed.
    const std::string& error();
    uint64_t downloadedBytes();
    const std::string& url() const { return m_url; }
    AudioType audioType() const { return m_type; }

    // The clip of the finished request, named after the url's path; IOException when the
    // request failed or its bytes are no audio of its type, InvalidOperationException before
    // it is done or after Dispose.
    lang::Ref<AudioClip> GetContent();

    // Ends the request (waiting for its worker) and frees its bytes.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }
    bool KeepWaiting() override { return !isDone(); }

    // Test controls: the frames an MPEG request takes, an error text that every request sent
    // afterwards fails with ("" for none), and the requests alive and not disposed.
    static int32_t FramesToComplete() { return s_framesToComplete; }
    static void SetFramesToComplete(int32_t frames);
    static void FailRequestsWith(std::string error) { s_forcedError = std::move(error); }
    static int32_t OpenRequests() { return s_open; }
    static void ResetForTests();

private:
    void Work();
    void Join();

    std::string m_url;
    AudioType m_type;
    bool m_sent = false;
    bool m_done = false;
    bool m_disposed = false;
    int32_t m_sentFrame = 0;
    std::thread m_worker;
    // Written by the worker, read after Join.
    std::vector<uint8_t> m_bytes;
    std::string m_error;
    int32_t m_channels = 0;
    int32_t m_frequency = 0;
    int64_t m_frames = 0;
    std::string m_scanError;

    static inline int32_t s_framesToComplete = 1;
    static inline std::string s_forcedError;
    static inline int32_t s_open = 0;
};

} // namespace platform
