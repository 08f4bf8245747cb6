// Makes textures and 3D objects at run time from image, OBJ and MTL files of the native core's
// own file system. Every
// file is fetched by name through the host's one assembly for calls by name: "Assemblies-Morvane",
// type "Morvane.UMorvaneHostBridge", operation "getFileAsTStream" (Register adds that type to
// the assembly). A missing file answers null and logs nothing; bytes that do not decode (or an
// image over 16,384 pixels a side) answer null with a warning line rather than a 2 x 2
// placeholder. A failure of the call by name or of the fetch propagates. Main thread only.
//
// Names inside OBJ and MTL text are untrusted. A material library named by the OBJ of the
// one-name LoadObj is read from the device, but only by its bare file name (after the last '/'
// or '\'; "", "." and ".." refused) inside the streaming-assets folder, then the persistent
// data folder; none found means no materials and a warning. The two-name form reads its
// materials from the given MTL bytes and ignores the OBJ's own material-library lines.
// Textures named by a material library go through the texture hook: fetched by their bare
// file name, decoded by the lower-cased extension of the path (".dds", ".tga", ".bmp", ".png",
// ".jpg", ".jpeg"; ".crn" and any other give no texture), normal maps converted to the
// normal-map form. An OBJ the loader refuses gives null with a warning line; its skin-weight
// ("vw") lines, which nothing here uses, never reach the loader.
// The object: a root named after the OBJ's bare name without extension, one child per OBJ
// group with a mesh filter and a renderer, one submesh per material in order of first use;
// positions, normals and texture coordinates as the file gives them.
#pragma once

#include "baselib/TStream.h"
#include "lang/String.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"

#include <string_view>

namespace host {

class AssetLoadingExtension {
public:
    // Adds "Morvane.UMorvaneHostBridge" with its getFileAsTStream to "Assemblies-Morvane";
    // idempotent.
    static void Register();

    // A PNG or JPG file decoded into a new texture that takes the image's size.
    static lang::Ref<platform::Texture2D> LoadImage(const lang::Ref<lang::String>& imageName);

    // A new scene object from the OBJ file; null when it is missing or refused.
    static lang::Ref<platform::GameObject> LoadObj(const lang::Ref<lang::String>& objName);
    // The same with the materials of the MTL file; null when either file is missing.
    static lang::Ref<platform::GameObject> LoadObj(const lang::Ref<lang::String>& objName, const lang::Ref<lang::String>& mtlName);

    // The texture hook: the texture a material library names by `path`, or null.
    static lang::Ref<platform::Texture2D> LoadTexture(std::u16string_view path, bool normalMap);

    // The whole file through the file-read protocol, by name; null when the native core has none.
    static lang::Ref<baselib::TStream> FetchFile(const lang::Ref<lang::String>& name);
};

} // namespace host
