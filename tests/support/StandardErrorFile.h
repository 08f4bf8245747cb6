// Standard error sent to a file of its own while the object lives, for the tests of what the
// log writes there. The log's waiting lines are flushed on both ends, so each side keeps its own.
// Header only; the caller's thread only.
#pragma once

#include "platform/LogBuffer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

class StandardErrorFile {
public:
    // `stem` names the file in the test's temporary folder.
    explicit StandardErrorFile(const std::string& stem)
    {
        platform::LogBuffer::Flush();
        m_path = ::testing::TempDir() + stem + "_" + std::to_string(::getpid()) + ".txt";
        std::FILE* file = std::fopen(m_path.c_str(), "w+");
        m_saved = ::dup(STDERR_FILENO);
        ::dup2(::fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~StandardErrorFile()
    {
        platform::LogBuffer::Flush();
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        std::remove(m_path.c_str());
    }
    StandardErrorFile(const StandardErrorFile&) = delete;
    StandardErrorFile& operator=(const StandardErrorFile&) = delete;

    // What has reached the file so far (the buffer is left as it is).
    std::string Written() const
    {
        std::ifstream in(m_path, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

private:
    std::string m_path;
    int m_saved;
};

} // namespace testsupport
