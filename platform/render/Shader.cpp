#include "platform/render/Shader.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {
namespace {

struct Registry {
    std::mutex lock;
    std::unordered_map<std::string, int32_t> ids;
    std::vector<std::string> names { "" };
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

} // namespace platform
