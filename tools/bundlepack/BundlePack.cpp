// bundlepack: builds an asset bundle (docs/BUNDLES.md) from the files of a folder.
//   bundlepack <folder> <output> [--prefix <asset-name prefix>] [--encrypt]
// Each file becomes one asset named prefix + its path below the folder, lower-cased; its kind
// follows its extension. A ".sheet" file (the texture's size and one rectangle per sprite) becomes
// a Texture2D with one Sprite sub-asset per sprite. ".prefab" templates, ".sheet" files,
// ".uidoc" UI documents and ".wav"/".mp3" clips must be in the form of docs/BUNDLES.md; one that is not stops the packing
// with its error (an empty clip is a placeholder and is packed as it is). --encrypt enciphers the result with the bundle key (level and static bundles).
#include "baselib/bundles/BundleCipherSettings.h"
#include "baselib/bundles/Cipher.h"
#include "platform/bundles/BundleFormat.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/audio/AudioDecoding.h"
#include "platform/bundles/GameObjectTemplate.h"
#include "platform/bundles/SheetAsset.h"
#include "platform/io/FileBytes.h"
#include "platform/ui/UIDocumentAsset.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string KindOf(std::string ext)
{
    static const std::map<std::string, std::string> kinds = {
        { ".mat", "Material" }, { ".prefab", "GameObject" }, { ".asset", "Sprite" }, { ".mesh", "Mesh" },
        { ".png", "Texture2D" }, { ".jpg", "Texture2D" }, { ".wav", "AudioClip" }, { ".mp3", "AudioClip" }, { ".uidoc", "UIDocumentAsset" },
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
        const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
        if (file.extension() == ".sheet") {
            std::string error;
            const auto sheet = platform::SheetAsset::ReadSheet(text, &error);
            if (!sheet) {
                std::fprintf(stderr, "bundlepack: %s is not a sprite sheet: %s\n", file.c_str(), error.c_str());
                return 1;
            }
            const int32_t main = static_cast<int32_t>(entries.size());
            const std::string textureData = platform::SheetAsset::TextureData(*sheet);
            entries.push_back({ name, "Texture2D", -1, { textureData.begin(), textureData.end() } });
            for (const auto& sprite : sheet->sprites) {
                const std::string spriteData = platform::SheetAsset::SpriteData(sprite);
                entries.push_back({ Lower(sprite.name), "Sprite", main, { spriteData.begin(), spriteData.end() } });
            }
            continue;
        }
        const std::string kind = KindOf(file.extension().string());
        if (kind == "AudioClip" && !data.empty()) {
            // The bundle decodes clips when they are loaded; bytes that are no audio would only
            // fail there.
            try {
                if (file.extension() == ".mp3")
                    platform::audio::ScanMpegFile(data);
                else
                    platform::audio::DecodeSampledFile(data);
            } catch (const lang::ThrownException& e) {
                std::fprintf(stderr, "bundlepack: %s is not an audio clip: %s\n", file.c_str(),
                             lang::text::EncodeUtf8(e.Object()->Message()).c_str());
                return 1;
            }
        }
        if (kind == "GameObject") {
            // A template that is not in the form would only fail when a game loads it.
            std::string error;
            if (!platform::GameObjectTemplate::CheckForm(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), &error)) {
                std::fprintf(stderr, "bundlepack: %s is not a template: %s\n", file.c_str(), error.c_str());
                return 1;
            }
        }
        if (kind == "UIDocumentAsset" && !data.empty()) {
            std::string error;
            if (!platform::UIDocumentAsset::ReadForm(text, &error)) {
                std::fprintf(stderr, "bundlepack: %s is not a UI document: %s\n", file.c_str(), error.c_str());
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
