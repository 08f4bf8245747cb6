// bundlepack: builds an asset bundle (docs/BUNDLES.md) from the files of a folder.
//   bundlepack <folder> <output> [--prefix <asset-name prefix>] [--encrypt]
// Each file becomes one asset named prefix + its path below the folder, lower-cased; its kind
// follows its extension. A ".sheet" file becomes a Texture2D with one Sprite sub-asset per
// non-empty line. A ".prefab" file must be a template in the form of docs/BUNDLES.md; one that is
// not stops the packing with its error. --encrypt enciphers the result with the bundle key (level and static bundles).
#include "baselib/bundles/BundleCipherSettings.h"
#include "baselib/bundles/Cipher.h"
#include "platform/bundles/BundleFormat.h"
#include "platform/bundles/GameObjectTemplate.h"
#include "platform/io/FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string KindOf(std::string ext)
{
    static const std::map<std::string, std::string> kinds = {
        { ".mat", "Material" }, { ".prefab", "GameObject" }, { ".asset", "Sprite" }, { ".mesh", "Mesh" },
        { ".png", "Texture2D" }, { ".jpg", "Texture2D" }, { ".wav", "AudioClip" }, { ".mp3", "AudioClip" },
    };
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = kinds.find(ext);
    return it == kinds.end() ? "TextAsset" : it->second;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bundlepack <folder> <output> [--prefix P] [--encrypt]\n");
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path output = argv[2];
    std::string prefix;
    bool encrypt = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--prefix" && i + 1 < argc)
            prefix = argv[++i];
        else if (a == "--encrypt")
            encrypt = true;
        else {
            std::fprintf(stderr, "bundlepack: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    std::error_code ec;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file())
            files.push_back(it->path());
    if (ec) {
        std::fprintf(stderr, "bundlepack: cannot read %s\n", folder.c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());
    std::vector<platform::BundleEntry> entries;
    for (const fs::path& file : files) {
        auto bytes = platform::TryReadFileBytes(file);
        if (!bytes) {
            std::fprintf(stderr, "bundlepack: cannot read %s\n", file.c_str());
            return 1;
        }
        std::vector<uint8_t> data = std::move(*bytes);
        const std::string name = Lower(prefix + fs::relative(file, folder).generic_string());
        if (file.extension() == ".sheet") {
            const int32_t main = static_cast<int32_t>(entries.size());
            entries.push_back({ name, "Texture2D", -1, {} });
            std::istringstream lines(std::string(data.begin(), data.end()));
            for (std::string line; std::getline(lines, line);)
                if (!line.empty())
                    entries.push_back({ Lower(line), "Sprite", main, {} });
            continue;
        }
        const std::string kind = KindOf(file.extension().string());
        if (kind == "GameObject") {
            // A template that is not in the form would only fail when a game loads it.
            std::string error;
            if (!platform::GameObjectTemplate::CheckForm(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), &error)) {
                std::fprintf(stderr, "bundlepack: %s is not a template: %s\n", file.c_str(), error.c_str());
                return 1;
            }
        }
        entries.push_back({ name, kind, -1, std::move(data) });
    }
    std::vector<uint8_t> bytes = platform::BundleFormat::Encode(entries);
    if (encrypt)
        bytes = baselib::Cipher::Encrypt(bytes, baselib::BundleCipherSettings::Key());
    std::ofstream out(output, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "bundlepack: cannot write %s\n", output.c_str());
        return 1;
    }
    std::printf("%zu assets\n", entries.size());
    return 0;
}
