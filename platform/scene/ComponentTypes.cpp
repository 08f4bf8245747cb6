/*
 * Maps the address of a type descriptor to the functions that build such a component and add what
 * it requires. Registration fills the map and the other calls look entries up in it, so a type
 * must be registered before it can be created. Two descriptors count as one type only when they
 * are the same object.
 */
#include "platform/scene/ComponentTypes.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <unordered_map>

namespace platform {

namespace {

struct Registration {
    ComponentTypes::Factory factory;
    ComponentTypes::AddRequired required;
};

std::unordered_map<const lang::TypeInfo*, Registration>& Factories()
{
    // Built on first use, so registrations made during static initialization find the map ready.
    static std::unordered_map<const lang::TypeInfo*, Registration> factories;
    return factories;
}

} // namespace

void ComponentTypes::Register(const lang::TypeInfo& type, Factory factory, AddRequired required)
{
    // Registering a type again replaces both functions.
    Factories()[&type] = { std::move(factory), std::move(required) };
}

bool ComponentTypes::IsRegistered(const lang::TypeInfo& type) { return Factories().contains(&type); }

lang::Ref<Component> ComponentTypes::Create(const lang::TypeInfo& type)
{
    auto it = Factories().find(&type);
    if (it == Factories().end() || !it->second.factory)
        lang::Throw<lang::ArgumentException>(u"The type " + lang::text::WidenAscii(type.FullName()) + u" is not a component type that can be added.");
    return it->second.factory();
}

void ComponentTypes::AddRequiredComponents(const lang::TypeInfo& type, GameObject& object)
{
    auto it = Factories().find(&type);
    if (it != Factories().end() && it->second.required) {
        auto required = it->second.required; // a registration made meanwhile cannot pull it away
        required(object);
    }
}

} // namespace platform
