#include "platform/scene/ComponentTypes.h"

#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <unordered_map>

namespace platform {

namespace {

std::unordered_map<const lang::TypeInfo*, ComponentTypes::Factory>& Factories()
{
    static std::unordered_map<const lang::TypeInfo*, ComponentTypes::Factory> factories;
    return factories;
}

} // namespace

void ComponentTypes::Register(const lang::TypeInfo& type, Factory factory) { Factories()[&type] = std::move(factory); }

bool ComponentTypes::IsRegistered(const lang::TypeInfo& type) { return Factories().contains(&type); }

lang::Ref<Component> ComponentTypes::Create(const lang::TypeInfo& type)
{
    auto it = Factories().find(&type);
    if (it == Factories().end() || !it->second)
        lang::Throw<lang::ArgumentException>(u"The type " + lang::text::WidenAscii(type.FullName()) + u" is not a component type that can be added.");
    return it->second();
}

} // namespace platform
