// The world-file tests' fixture: a fresh temporary folder with the app's three folders in it
// (streaming assets, persistent data, the app's data folder), and every static of the level
// archive, the bundles and the resource store put back after each test.
#pragma once

#include "baselib/bundles/ResourcesSystem.h"
#include "baselib/resources/ZipArchive.h"
#include "platform/Log.h"
#include "platform/culture/CultureInfo.h"
#include "platform/culture/ZipStrings.h"
#include "platform/resources/Resources.h"
#include "tests/baselib_files/FilesTestSupport.h"
#include "worldfiles/archive/CompressLevels.h"
#include "worldfiles/files/VellFileUtilities.h"

#include <algorithm>
#include <set>

namespace worldfiles_tests {

using namespace files_tests;
using worldfiles::CompressLevels;
using worldfiles::VellFileUtilities;

class WorldFilesTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        fs::create_directories(Data());
        platform::Application::SetDataPath(U(Data().string()));
        Reset();
    }
    void TearDown() override
    {
        Reset();
        TempFolderTest::TearDown();
    }
    static void Reset()
    {
        CompressLevels::ResetForTests();
        baselib::ResourcesSystem::ResetForTests();
        platform::Resources::ResetForTests();
        platform::ZipStrings::ResetForTests();
        platform::CultureInfo::ResetForTests();
        baselib::ZipArchive::SetMaxEntrySize(uint64_t(256) << 20);
        VellFileUtilities::logJSON = false;
    }
    fs::path Data() const { return Root() / "appdata"; }

    // Every file below the temporary root, as paths relative to it.
    std::set<std::string> AllFiles() const
    {
        std::set<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(Root()))
            if (!e.is_directory())
                files.insert(fs::relative(e.path(), Root()).string());
        return files;
    }

    static std::string Text(const std::vector<uint8_t>* bytes) { return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>"; }
    static std::vector<std::string> Names(const worldfiles::FileTable& table)
    {
        std::vector<std::string> names;
        for (const auto& e : table.Entries())
            names.push_back(N(e.name));
        return names;
    }
};

} // namespace worldfiles_tests
