// Shared by the sound tests: a fixture that starts each test from a clean engine, clean sound
// statics and a fresh temporary folder; helpers that make sound files with sox, espeak-ng,
// lame and python3 (a missing tool makes the test skip), a frame step that polls the sound
// loads as the host's frame step does, and a small builder of WAVE bytes.
#pragma once

#include "baselib/resources/TResourceFunctions.h"
#include "platform/Log.h"
#include "platform/audio/AudioFileRequest.h"
#include "platform/audio/AudioListener.h"
#include "platform/loop/Engine.h"
#include "platform/loop/Time.h"
#include "sound/TSoundEffect.h"
#include "sound/TSoundPlayer.h"
#include "sound/TSounds.h"
#include "tests/baselib_files/FilesTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sound::tests {

using files_tests::fs::path;
using files_tests::HasTool;
using files_tests::Quoted;
using files_tests::ReadBytes;
using files_tests::RunTool;
using files_tests::U;
using files_tests::WriteBytes;

// The captured lines as "Error: text", "Warning: text", "Log: text".
inline std::vector<std::string> Logged(const platform::LogCapture& capture)
{
    std::vector<std::string> out;
    for (const auto& line : capture.Lines()) {
        const char* level = line.type == platform::LogType::Error ? "Error: "
            : line.type == platform::LogType::Warning             ? "Warning: "
            : line.type == platform::LogType::Exception           ? "Exception: "
                                                                  : "Log: ";
        out.push_back(level + files_tests::N(line.text));
    }
    return out;
}

inline void ResetSound()
{
    platform::Engine::ResetForTests();
    TSoundEffect::ResetForTests();
    TSoundPlayer::ResetForTests();
    TSounds::ResetForTests();
    platform::AudioFileRequest::ResetForTests();
    platform::AudioListener::ResetForTests();
    baselib::TResourceFunctions::ResetForTests();
}

class SoundTest : public files_tests::TempFolderTest {
protected:
    void SetUp() override
    {
        ResetSound();
        TempFolderTest::SetUp();
        m_openRequests = platform::AudioFileRequest::OpenRequests();
    }
    void TearDown() override
    {
        ResetSound();
        TempFolderTest::TearDown();
    }

    // One frame of dt seconds, then the host's per-frame sound poll.
    static void Frame(double dt = 0.02)
    {
        platform::Engine::Step(dt);
        TSoundEffect::CheckSounds();
    }
    // Moves game time on past the restart guard.
    static void Wait(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += 0.25)
            Frame(std::min(0.25, seconds - t));
    }

    // The requests made during the test that were not disposed.
    int32_t LeakedRequests() const { return platform::AudioFileRequest::OpenRequests() - m_openRequests; }

    // A file made by a shell command that writes `name` in the temporary folder; empty when the tool failed.
    std::u16string Make(const std::string& name, const std::string& command)
    {
        path file = Root() / name;
        if (!RunTool(command + " " + Quoted(file)))
            return {};
        return U(file.string());
    }
    // A sine tone made by sox: "-r 22050 -c 2 -b 16" style options and a length in seconds.
    std::u16string SoxTone(const std::string& name, const std::string& format, double seconds)
    {
        if (!HasTool("sox"))
            return {};
        path file = Root() / name;
        if (!RunTool("sox -n " + format + " " + Quoted(file) + " synth " + std::to_string(seconds) + " sine 440"))
            return {};
        return U(file.string());
    }
    // An MP3 of a sox tone, encoded by lame.
    std::u16string Mp3Tone(const std::string& name, double seconds)
    {
        if (!HasTool("lame"))
            return {};
        std::u16string wav = SoxTone(name + ".wav", "-r 44100 -c 2 -b 16", seconds);
        if (wav.empty())
            return {};
        path file = Root() / name;
        if (!RunTool("lame --quiet " + Quoted(path(files_tests::N(wav))) + " " + Quoted(file)))
            return {};
        return U(file.string());
    }
    // soxi -D of the file, or a negative value without sox.
    static double SoxiSeconds(const std::u16string& file)
    {
        auto out = RunTool("soxi -D " + Quoted(path(files_tests::N(file))));
        return out ? std::stod(*out) : -1.0;
    }

    int32_t m_openRequests = 0;
};

// WAVE bytes built chunk by chunk: odd chunk sizes get their pad byte.
class WaveBuilder {
public:
    WaveBuilder& Riff()
    {
        Tag("RIFF");
        U32(0); // set by Bytes()
        Tag("WAVE");
        return *this;
    }
    WaveBuilder& Fmt(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t format = 1)
    {
        Tag("fmt ");
        U32(16);
        U16(format);
        U16(channels);
        U32(rate);
        uint16_t block = static_cast<uint16_t>(channels * (bits < 8 ? 1 : bits / 8));
        U32(rate * block);
        U16(block);
        U16(bits);
        return *this;
    }
    WaveBuilder& Chunk(const char* tag, const std::vector<uint8_t>& body, int64_t declared = -1)
    {
        Tag(tag);
        U32(declared < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(declared));
        m_bytes.insert(m_bytes.end(), body.begin(), body.end());
        if (body.size() % 2 == 1)
            m_bytes.push_back(0);
        return *this;
    }
    WaveBuilder& Data(const std::vector<uint8_t>& body, int64_t declared = -1) { return Chunk("data", body, declared); }
    std::vector<uint8_t> Bytes() const
    {
        auto bytes = m_bytes;
        if (bytes.size() >= 8 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
            auto size = static_cast<uint32_t>(bytes.size() - 8);
            for (int i = 0; i < 4; ++i)
                bytes[4 + i] = static_cast<uint8_t>(size >> (8 * i));
        }
        return bytes;
    }

private:
    void Tag(const char* t) { m_bytes.insert(m_bytes.end(), t, t + 4); }
    void U16(uint16_t v)
    {
        m_bytes.push_back(static_cast<uint8_t>(v));
        m_bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t> m_bytes;
};

// Deterministic bytes for sample data.
inline std::vector<uint8_t> Pattern(size_t n)
{
    std::vector<uint8_t> bytes(n);
    uint32_t x = 12345;
    for (auto& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 16);
    }
    return bytes;
}

} // namespace sound::tests
