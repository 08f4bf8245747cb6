/*
 * Writes files of several sizes to a temporary folder and checks that they are read back byte for
 * byte, and that a missing path or a folder gives no value.
 */
#include "platform/io/FileBytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(FileBytes, ReadsWholeFilesAndRefusesMissingOnes)
{
    fs::path dir = fs::temp_directory_path() / ("morvane_filebytes_test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string big(100000, 'x');
    // A zero byte at the end would be lost if the content were handled as a C string.
    big[99999] = '\0';
    struct Case { const char* name; std::string content; };
    for (const Case& c : { Case { "empty", "" }, Case { "small", "a\nb" }, Case { "big", big } }) {
        fs::path p = dir / c.name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the read.
        std::ofstream(p, std::ios::binary).write(c.content.data(), static_cast<std::streamsize>(c.content.size()));
        auto bytes = platform::TryReadFileBytes(p);
        ASSERT_TRUE(bytes) << c.name;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.content) << c.name;
    }
    EXPECT_EQ(platform::TryReadFileBytes(std::u16string(u"/no/such/file")), std::nullopt);
    EXPECT_EQ(platform::TryReadFileBytes(dir), std::nullopt);  // a folder is not a file
    fs::remove_all(dir);
}
