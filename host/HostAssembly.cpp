/*
 * Builds the host's assembly for calls by name from one built-in method and the contributed types.
 * Contributions are kept after use, so Load can rebuild the whole assembly whenever one is added
 * late.
 */
#include "host/HostAssembly.h"

#include "host/HostEvents.h"
#include "lang/Array.h"
#include "lang/Cast.h"
#include "lang/String.h"
#include "platform/scene/GameObject.h"

#include <utility>
#include <vector>

namespace host {

namespace {

struct State {
    bool loaded = false;
    std::vector<std::pair<std::string, HostAssembly::Contribution>> contributions;
};

State& S()
{
    static State state;
    return state;
}

lang::Ref<lang::Object> SendToCppByName(const lang::ObjectArgs& args)
{
    HostEvents::SendToCppByName(args);
    return nullptr;
}

} // namespace

void HostAssembly::AddTypes(std::string key, Contribution contribution)
{
    auto& contributions = S().contributions;
    bool replaced = false;
    // A known key keeps its place in the order: adding a, b and then a again runs the new a before
    // b.
    for (auto& [existing, adder] : contributions)
        if (existing == key) {
            adder = std::move(contribution);
            replaced = true;
        }
    if (!replaced)
        contributions.emplace_back(std::move(key), std::move(contribution));
    if (S().loaded)
        Load();
}

void HostAssembly::Register()
{
    if (!S().loaded)
        Load();
}

bool HostAssembly::IsRegistered() { return S().loaded; }

void HostAssembly::Load()
{
    auto assembly = std::make_shared<lang::Assembly>(std::string(kName));
    assembly->AddType("Morvane", "HostEvents")
        .AddMethod(lang::MethodInfo("SendToCpp", { "String", "GameObject", "Object[]" }, &SendToCppByName));
    // An empty contribution is skipped, so replacing a key's adder with an empty one leaves its
    // types out of the next build.
    for (const auto& [key, adder] : S().contributions)
        if (adder)
            adder(*assembly);
    // The previous assembly is unloaded only after the new one is complete, so an adder that
    // throws leaves the old one in place.
    lang::AssemblyLoader::Instance().Unload(kName);
    lang::AssemblyLoader::Instance().Load(std::move(assembly));
    S().loaded = true;
}

void HostAssembly::ResetForTests()
{
    lang::AssemblyLoader::Instance().Unload(kName);
    S().loaded = false;
    S().contributions.clear();
}

} // namespace host
