/*
 * Keeps one process-wide registry with two tables: property names with their ids, and the shader
 * names that are known. An id is a position in a growing list, so PropertyName reads by index
 * while a hash map serves PropertyToID. Each public call holds the registry's single mutex through
 * its table work.
 */
#include "platform/render/Shader.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

struct Registry {
    std::mutex lock;
    std::unordered_map<std::string, int32_t> ids;
    // Slot 0 is filled from the start, so the first name added gets id 1.
    std::vector<std::string> names { "" };
    std::vector<std::u16string> shaders { std::u16string(Shader::UnlitLightmap), std::u16string(Shader::TransparentDiffuse),
        std::u16string(Shader::UnlitTransparent), std::u16string(Shader::UnlitColor), std::u16string(Shader::UnlitTexture),
        u"Vell/TransparentGhost", u"Vell/TransparentGhostZWrite", u"Vell/MobileDiffuse", u"Vell/WaterTransp" };
};

Registry& Ids()
{
    static Registry registry;
    return registry;
}

} // namespace

int32_t Shader::PropertyToID(std::string_view name)
{
    Registry& r = Ids();
    std::lock_guard lock(r.lock);
    // The candidate id is the list's current size, so map and list must grow together under one
    // lock: with two names given the size is 3, and the third name gets 3.
    auto [it, added] = r.ids.try_emplace(std::string(name), static_cast<int32_t>(r.names.size()));
    if (added)
        r.names.emplace_back(name);
    return it->second;
}

std::string Shader::PropertyName(int32_t id)
{
    Registry& r = Ids();
    std::lock_guard lock(r.lock);
    return id > 0 && static_cast<size_t>(id) < r.names.size() ? r.names[static_cast<size_t>(id)] : std::string();
}

bool Shader::Find(std::u16string_view name)
{
    Registry& r = Ids();
    std::lock_guard lock(r.lock);
    return std::find(r.shaders.begin(), r.shaders.end(), name) != r.shaders.end();
}

void Shader::Register(std::u16string_view name)
{
    Registry& r = Ids();
    std::lock_guard lock(r.lock);
    if (std::find(r.shaders.begin(), r.shaders.end(), name) == r.shaders.end())
        r.shaders.emplace_back(name);
}

} // namespace platform
