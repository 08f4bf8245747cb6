#include "host/AssetLoadingExtension.h"

#include "host/HostAssembly.h"
#include "host/LoadFromAssembly.h"
#include "host/UMorvaneHostBridge.h"
#include "lang/Cast.h"
#include "platform/Log.h"
#include "lang/TextCodec.h"
#include "platform/app/Application.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureFileDecoding.h"
#include "platform/render/TextureFormat.h"

#include <tiny_obj_loader.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

namespace host {

namespace {

std::u16string_view BareName(std::u16string_view path)
{
    const size_t cut = path.find_last_of(u"/\\");
    return cut == std::u16string_view::npos ? path : path.substr(cut + 1);
}

std::u16string LowerExtension(std::u16string_view path)
{
    std::u16string_view bare = BareName(path);
    const size_t dot = bare.rfind(u'.');
    std::u16string ext(dot == std::u16string_view::npos ? std::u16string_view {} : bare.substr(dot));
    for (char16_t& c : ext)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return ext;
}

// The two-name form: the given MTL bytes, read once, whatever the OBJ names.
class GivenMaterials final : public tinyobj::MaterialReader {
public:
    explicit GivenMaterials(std::span<const uint8_t> mtl) : m_mtl(mtl.begin(), mtl.end()) {}
    bool operator()(const std::string& /*matId*/, std::vector<tinyobj::material_t>* materials, std::map<std::string, int>* matMap,
                    std::string* warn, std::string* err) override
    {
        if (m_read)
            return true;
        m_read = true;
        std::istringstream in(m_mtl);
        tinyobj::LoadMtl(matMap, materials, &in, warn, err);
        return true;
    }

private:
    std::string m_mtl;
    bool m_read = false;
};

// The one-name form: a material library the OBJ names, by bare file name in the two folders.
class DeviceMaterials final : public tinyobj::MaterialReader {
public:
    bool operator()(const std::string& matId, std::vector<tinyobj::material_t>* materials, std::map<std::string, int>* matMap,
                    std::string* warn, std::string* err) override
    {
        const std::u16string name(BareName(lang::text::DecodeUtf8Lossy(matId)));
        if (name.empty() || name == u"." || name == u"..") {
            platform::Debug::LogWarning(u"LoadObj: the material library name \"" + lang::text::DecodeUtf8Lossy(matId) + u"\" is refused");
            return false;
        }
        const std::filesystem::path file(lang::text::EncodeUtf8(name));
        for (const std::u16string& folder : { platform::Application::streamingAssetsPath(), platform::Application::persistentDataPath() }) {
            const std::filesystem::path candidate = std::filesystem::path(lang::text::EncodeUtf8(folder)) / file;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(candidate, ec))
                continue;
            std::ifstream in(candidate, std::ios::binary);
            if (!in)
                continue;
            tinyobj::LoadMtl(matMap, materials, &in, warn, err);
            return true;
        }
        platform::Debug::LogWarning(u"LoadObj: no material library " + name + u" in the streaming-assets or persistent data folder");
        return false;
    }
};

// The OBJ text without its skin-weight ("vw") lines, which the host never uses and whose joint
// ids the loader converts unchecked; every other line and every line end stays. A line is what
// the loader takes as one: up to "\n", "\r" or "\r\n", read after its leading blanks and tabs.
std::string WithoutSkinWeightLines(std::span<const uint8_t> obj)
{
    const std::string_view text(reinterpret_cast<const char*>(obj.data()), obj.size());
    std::string kept;
    kept.reserve(text.size());
    size_t copied = 0;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const size_t first = std::min(text.find_first_not_of(" \t", start), end);
        if (end - first >= 3 && text[first] == 'v' && text[first + 1] == 'w' && (text[first + 2] == ' ' || text[first + 2] == '\t')) {
            kept.append(text, copied, start - copied);
            copied = end;
        }
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    kept.append(text, copied);
    return kept;
}

struct VertexKey {
    int v, n, t;
    bool operator==(const VertexKey&) const = default;
};
struct VertexKeyHash {
    size_t operator()(const VertexKey& k) const
    {
        return (size_t(uint32_t(k.v)) * 73856093u) ^ (size_t(uint32_t(k.n)) * 19349663u) ^ (size_t(uint32_t(k.t)) * 83492791u);
    }
};

lang::Ref<platform::Material> MakeMaterial(const tinyobj::material_t& source,
                                           std::map<std::pair<std::string, bool>, lang::Ref<platform::Texture2D>>& textures)
{
    auto material = lang::MakeRef<platform::Material>(lang::text::DecodeUtf8Lossy(source.name), u"Standard", 1);
    auto texture = [&](const std::string& path, bool normal) -> lang::Ref<platform::Texture2D> {
        if (path.empty())
            return nullptr;
        auto key = std::make_pair(path, normal);
        auto it = textures.find(key);
        if (it == textures.end())
            it = textures.emplace(key, AssetLoadingExtension::LoadTexture(lang::text::DecodeUtf8Lossy(path), normal)).first;
        return it->second;
    };
    material->SetTexture(platform::Material::kMainTexture, texture(source.diffuse_texname, false));
    const std::string& normalName = !source.bump_texname.empty() ? source.bump_texname : source.normal_texname;
    material->SetTexture(platform::Material::kNormalMap, texture(normalName, true));
    return material;
}

lang::Ref<platform::GameObject> Build(const std::u16string& objName, std::span<const uint8_t> objBytes, tinyobj::MaterialReader& reader)
{
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> sourceMaterials;
    std::string warn, err;
    std::istringstream in(WithoutSkinWeightLines(objBytes));
    if (!tinyobj::LoadObj(&attrib, &shapes, &sourceMaterials, &warn, &err, &in, &reader, true, false)) {
        platform::Debug::LogWarning(u"LoadObj: " + objName + u" is no OBJ model the loader reads: " + lang::text::DecodeUtf8Lossy(err));
        return nullptr;
    }

    std::map<std::pair<std::string, bool>, lang::Ref<platform::Texture2D>> textures;
    std::vector<lang::Ref<platform::Material>> materials;
    materials.reserve(sourceMaterials.size());
    for (const auto& source : sourceMaterials)
        materials.push_back(MakeMaterial(source, textures));
    lang::Ref<platform::Material> fallback;

    std::u16string rootName(BareName(objName));
    if (const size_t dot = rootName.rfind(u'.'); dot != std::u16string::npos && dot > 0)
        rootName.resize(dot);
    lang::Ref<platform::GameObject> root = platform::GameObject::Create(rootName);

    const size_t positions = attrib.vertices.size() / 3, normals = attrib.normals.size() / 3, uvs = attrib.texcoords.size() / 2;
    for (const tinyobj::shape_t& shape : shapes) {
        std::vector<platform::Vector3> vertexPositions, vertexNormals;
        std::vector<platform::Vector2> vertexUvs;
        std::unordered_map<VertexKey, int32_t, VertexKeyHash> vertexOf;
        std::vector<int> groupMaterial;              // material id per submesh, in order of first use
        std::vector<std::vector<int32_t>> groupIndices;
        std::map<int, size_t> groupOf;
        bool anyNormal = false, anyUv = false;
        const auto& indices = shape.mesh.indices;
        for (size_t face = 0; face < shape.mesh.num_face_vertices.size() && face * 3 + 2 < indices.size(); ++face) {
            const tinyobj::index_t* corner = &indices[face * 3];
            bool valid = true;
            for (int k = 0; k < 3; ++k)
                valid = valid && corner[k].vertex_index >= 0 && size_t(corner[k].vertex_index) < positions &&
                        corner[k].normal_index < int(normals) && corner[k].texcoord_index < int(uvs);
            if (!valid)
                continue; // an index outside the file's arrays: the face is dropped
            const int materialId = face < shape.mesh.material_ids.size() ? shape.mesh.material_ids[face] : -1;
            auto [slot, added] = groupOf.emplace(materialId, groupIndices.size());
            if (added) {
                groupIndices.emplace_back();
                groupMaterial.push_back(materialId);
            }
            for (int k = 0; k < 3; ++k) {
                const VertexKey key { corner[k].vertex_index, corner[k].normal_index, corner[k].texcoord_index };
                auto [it, fresh] = vertexOf.emplace(key, static_cast<int32_t>(vertexPositions.size()));
                if (fresh) {
                    const size_t v = size_t(key.v);
                    vertexPositions.push_back({ attrib.vertices[v * 3], attrib.vertices[v * 3 + 1], attrib.vertices[v * 3 + 2] });
                    if (key.n >= 0) {
                        anyNormal = true;
                        const size_t n = size_t(key.n);
                        vertexNormals.push_back({ attrib.normals[n * 3], attrib.normals[n * 3 + 1], attrib.normals[n * 3 + 2] });
                    } else {
                        vertexNormals.push_back({});
                    }
                    if (key.t >= 0) {
                        anyUv = true;
                        const size_t t = size_t(key.t);
                        vertexUvs.push_back({ attrib.texcoords[t * 2], attrib.texcoords[t * 2 + 1] });
                    } else {
                        vertexUvs.push_back({});
                    }
                }
                groupIndices[slot->second].push_back(it->second);
            }
        }
        if (vertexPositions.empty())
            continue;
        auto mesh = lang::MakeRef<platform::Mesh>();
        if (vertexPositions.size() > 65535)
            mesh->SetIndexFormat(platform::IndexFormat::UInt32);
        mesh->SetVertices(vertexPositions);
        if (anyUv)
            mesh->SetUVs(vertexUvs);
        if (anyNormal)
            mesh->SetNormals(vertexNormals);
        std::vector<lang::Ref<platform::Material>> rendererMaterials;
        for (size_t g = 0; g < groupIndices.size(); ++g) {
            mesh->SetTriangles(groupIndices[g], static_cast<int32_t>(g));
            const int id = groupMaterial[g];
            if (id >= 0 && size_t(id) < materials.size()) {
                rendererMaterials.push_back(materials[size_t(id)]);
            } else {
                if (!fallback)
                    fallback = lang::MakeRef<platform::Material>(u"default", u"Standard", 1);
                rendererMaterials.push_back(fallback);
            }
        }
        lang::Ref<platform::GameObject> child = platform::GameObject::Create(shape.name.empty() ? u"default" : lang::text::DecodeUtf8Lossy(shape.name));
        child->transform()->SetParent(root->transform(), false);
        child->AddComponent<platform::MeshFilter>()->SetSharedMesh(mesh);
        child->AddComponent<platform::MeshRenderer>()->SetSharedMaterials(std::move(rendererMaterials));
    }
    return root;
}

} // namespace

void AssetLoadingExtension::Register()
{
    HostAssembly::AddTypes("UMorvaneHostBridge", [](lang::Assembly& assembly) {
        assembly.AddType("Morvane", "UMorvaneHostBridge")
            .AddMethod(lang::MethodInfo("getFileAsTStream", { "String" }, [](const lang::ObjectArgs& args) -> lang::Ref<lang::Object> {
                return UMorvaneHostBridge::getFileAsTStream(lang::cast<lang::String>(args.at(0)));
            }));
    });
}

lang::Ref<baselib::TStream> AssetLoadingExtension::FetchFile(const lang::Ref<lang::String>& name)
{
    lang::Ref<lang::Object> answer = LoadFromAssembly::InvokeStaticMethod(HostAssembly::kName, "Morvane.UMorvaneHostBridge",
                                                                          "getFileAsTStream", lang::ObjectArgs { name });
    return lang::cast<baselib::TStream>(answer);
}

lang::Ref<platform::Texture2D> AssetLoadingExtension::LoadImage(const lang::Ref<lang::String>& imageName)
{
    lang::Ref<baselib::TStream> stream = FetchFile(imageName);
    if (!stream)
        return nullptr;
    auto texture = lang::MakeRef<platform::Texture2D>(2, 2, platform::TextureFormat::RGBA32, true, false);
    const bool decoded = texture->LoadImage(stream->Data());
    stream->Dispose();
    if (!decoded) {
        platform::Debug::LogWarning(u"LoadImage: " + lang::deref(imageName).Units() + u" gives no texture");
        return nullptr;
    }
    return texture;
}

lang::Ref<platform::GameObject> AssetLoadingExtension::LoadObj(const lang::Ref<lang::String>& objName)
{
    lang::Ref<baselib::TStream> obj = FetchFile(objName);
    if (!obj)
        return nullptr;
    DeviceMaterials reader;
    lang::Ref<platform::GameObject> go = Build(lang::deref(objName).Units(), obj->Data(), reader);
    obj->Dispose();
    return go;
}

lang::Ref<platform::GameObject> AssetLoadingExtension::LoadObj(const lang::Ref<lang::String>& objName, const lang::Ref<lang::String>& mtlName)
{
    lang::Ref<baselib::TStream> obj = FetchFile(objName);
    if (!obj)
        return nullptr;
    lang::Ref<baselib::TStream> mtl = FetchFile(mtlName);
    if (!mtl) {
        obj->Dispose();
        return nullptr;
    }
    // The given library is read first, whatever material-library lines the OBJ carries: its
    // reader answers the given bytes once, so a line naming it leads the OBJ text.
    std::vector<uint8_t> text;
    static constexpr std::string_view kLead = "mtllib given.mtl\n";
    text.reserve(kLead.size() + obj->Data().size());
    text.insert(text.end(), kLead.begin(), kLead.end());
    text.insert(text.end(), obj->Data().begin(), obj->Data().end());
    GivenMaterials reader(mtl->Data());
    lang::Ref<platform::GameObject> go = Build(lang::deref(objName).Units(), text, reader);
    obj->Dispose();
    mtl->Dispose();
    return go;
}

lang::Ref<platform::Texture2D> AssetLoadingExtension::LoadTexture(std::u16string_view path, bool normalMap)
{
    const std::u16string_view bare = BareName(path);
    if (bare.empty())
        return nullptr;
    const std::u16string ext = LowerExtension(path);
    const bool platformDecoded = ext == u".png" || ext == u".jpg" || ext == u".jpeg";
    if (!platformDecoded && ext != u".dds" && ext != u".tga" && ext != u".bmp") {
        // ".crn" included: its supercompressed data has no decoder here.
        platform::Debug::LogWarning(u"LoadObj: no decoder for the texture " + std::u16string(path));
        return nullptr;
    }
    lang::Ref<baselib::TStream> stream = FetchFile(lang::String::FromUtf16(std::u16string(bare)));
    if (!stream)
        return nullptr;
    lang::Ref<platform::Texture2D> texture = lang::MakeRef<platform::Texture2D>(1, 1, platform::TextureFormat::RGBA32, true, false);
    bool decoded = false;
    if (platformDecoded) {
        decoded = texture->LoadImage(stream->Data());
    } else {
        std::string error;
        std::optional<platform::DecodedImage> image = ext == u".dds" ? platform::DecodeDds(stream->Data(), error)
                                                      : ext == u".tga" ? platform::DecodeTga(stream->Data(), error)
                                                                       : platform::DecodeBmp(stream->Data(), error);
        if (image) {
            texture->LoadRawRgba(image->width, image->height, image->rgba);
            decoded = true;
        } else {
            platform::Debug::LogWarning(u"LoadObj: " + std::u16string(bare) + u": " + lang::text::DecodeUtf8Lossy(error));
        }
    }
    stream->Dispose();
    if (!decoded) {
        platform::Debug::LogWarning(u"LoadObj: the texture " + std::u16string(bare) + u" gives no texture");
        return nullptr;
    }
    if (normalMap)
        texture->ConvertToNormalMap();
    return texture;
}

} // namespace host
