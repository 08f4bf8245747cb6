// Shared fixtures of the file tests: a fresh temporary folder per test, the streaming-assets
// and user folders pointed into it, small file helpers, and running external tools (python3,
// zip, openssl) for cross-checks; a missing tool gives nothing and the test skips.
#pragma once

#include "baselib/files/TFiles.h"
#include "lang/TextCodec.h"
#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace files_tests {

namespace fs = std::filesystem;

inline std::u16string U(std::string_view utf8) { return lang::text::DecodeUtf8Lossy(utf8); }
inline std::string N(std::u16string_view units) { return lang::text::EncodeUtf8(units); }

inline void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteText(const fs::path& path, std::string_view text)
{
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

inline std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::vector<uint8_t> Bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Runs a shell command; its standard output, or nothing when it fails.
inline std::optional<std::string> RunTool(const std::string& command)
{
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string text;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        text.append(buf, n);
    if (pclose(pipe) != 0)
        return std::nullopt;
    return text;
}

// A path in single quotes for a shell command line.
inline std::string Quoted(const fs::path& path)
{
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

inline bool HasTool(const std::string& tool) { return RunTool("command -v " + tool + " >/dev/null").has_value(); }

// Runs a python3 script written to a file in folder.
inline std::optional<std::string> RunPython(const fs::path& folder, const std::string& script, const std::string& args = {})
{
    const fs::path code = folder / "script.py";
    WriteText(code, script);
    return RunTool("python3 '" + code.string() + "' " + args);
}

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/morvane_files_XXXXXX";
        m_root = fs::path(mkdtemp(pattern));
        fs::create_directories(Streaming());
        fs::create_directories(User());
        platform::Application::SetStreamingAssetsPath(U(Streaming().string()));
        platform::Application::SetPersistentDataPath(U(User().string()));
        baselib::TFiles::ResetForTests();
    }
    void TearDown() override
    {
        platform::Application::ResetForTests();
        baselib::TFiles::ResetForTests();
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    const fs::path& Root() const { return m_root; }
    fs::path Streaming() const { return m_root / "StreamingAssets"; }
    fs::path User() const { return m_root / "user"; }

private:
    fs::path m_root;
};

} // namespace files_tests
