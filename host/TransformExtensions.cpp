/*
 * Finds a transform by name with a queue instead of recursion: the front entry is compared, then
 * its children join the back, so a whole level is tested before the next one.
 */
#include "host/TransformExtensions.h"

#include "lang/Cast.h"
#include "lang/String.h"
#include "platform/scene/GameObject.h"

#include <deque>

namespace host {

const lang::TypeInfo& TransformExtensions::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "TransformExtensions",
                                                           .baseType = &lang::Object::StaticType() });
    return type;
}

lang::Ref<platform::Transform> TransformExtensions::FindDeepChild(const lang::Ref<platform::Transform>& parent,
                                                                   const lang::Ref<lang::String>& name)
{
    // A null parent must throw here, before it is queued and reached through current.
    lang::deref(parent);
    const std::u16string& wanted = lang::deref(name).Units();
    std::deque<lang::Ref<platform::Transform>> queue { parent };
    // With A holding B and C, and B holding D, the order is A, B, C, D.
    while (!queue.empty()) {
        lang::Ref<platform::Transform> current = std::move(queue.front());
        queue.pop_front();
        if (current->GetName() == wanted)
            return current;
        for (int32_t i = 0; i < current->childCount(); ++i)
            queue.push_back(current->GetChild(i));
    }
    return nullptr;
}

} // namespace host
