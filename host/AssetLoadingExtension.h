// Makes textures at run time from image files of the native core's own file system. Every
// file is fetched by name through the host's one assembly for calls by name: "Assemblies-Morvane",
// type "Morvane.UMorvaneHostBridge", operation "getFileAsTStream" (Register adds that type to
// the assembly). A missing file answers null and logs nothing; bytes that do not decode (or an
// image over 16,384 pixels a side) answer null with a warning line rather than a 2 x 2
// placeholder. A failure of the call by name or of the fetch propagates. Main thread only.
#pragma once

#include "baselib/TStream.h"
#include "lang/String.h"
#include "platform/render/Texture2D.h"

namespace host {

class AssetLoadingExtension {
public:
    // Adds "Morvane.UMorvaneHostBridge" with its getFileAsTStream to "Assemblies-Morvane";
    // idempotent.
    static void Register();

    // A PNG or JPG file decoded into a new texture that takes the image's size.
    static lang::Ref<platform::Texture2D> LoadImage(const lang::Ref<lang::String>& imageName);

    // The whole file through the file-read protocol, by name; null when the native core has none.
    static lang::Ref<baselib::TStream> FetchFile(const lang::Ref<lang::String>& name);
};

} // namespace host
