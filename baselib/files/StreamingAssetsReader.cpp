/*
 * Loads a file's bytes by one of two routes, chosen by comparing the start of the path with the
 * application's streaming-assets root, and throws on failure. InstallAsStreamReader registers a
 * callback with TStream that takes the same routes but turns the thrown errors into an empty
 * result.
 */
#include "baselib/files/StreamingAssetsReader.h"

#include "baselib/TStream.h"
#include "baselib/files/TFiles.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/io/FileBytes.h"
#include "platform/web/WebLoader.h"


namespace baselib {

std::vector<uint8_t> StreamingAssetsReader::ReadAllBytes(const std::u16string& filePath)
{
    platform::Debug::Log(u"TRY ReadAllBytes filepath=" + filePath);
    const std::u16string& root = platform::Application::streamingAssetsPath();
    // An empty root must be ruled out first: any text starts with it, so plain paths would go to
    // the web loader.
    if (!root.empty() && std::u16string_view(filePath).starts_with(root)) {
        if (!TFiles::IsInsideFolder(filePath, root))
            lang::Throw<lang::IOException>(u"The path leaves the streaming-assets folder: " + filePath);
        auto bytes = platform::WebLoader::LoadSync(filePath);
        if (!bytes)
            lang::Throw<lang::FileNotFoundException>(u"Could not load " + filePath);
        return std::move(*bytes);
    }
    if (!TFiles::FileExists(filePath))
        lang::Throw<lang::FileNotFoundException>(u"Could not find file '" + filePath + u"'.");
    auto bytes = platform::TryReadFileBytes(filePath);
    if (!bytes)
        lang::Throw<lang::IOException>(u"Could not read " + filePath);
    return std::move(*bytes);
}

void StreamingAssetsReader::InstallAsStreamReader()
{
    TStream::SetFileReader([](const std::u16string& path) -> std::optional<std::vector<uint8_t>> {
        try {
            return ReadAllBytes(path);
        } catch (const lang::ThrownException&) {
            // Exceptions outside the lang family are not converted and pass through to the
            // stream's caller.
            return std::nullopt;
        }
    });
}

} // namespace baselib
