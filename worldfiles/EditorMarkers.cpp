/*
 * Builds the scene-display marker and keeps a process-wide table from record type to lookup
 * function. Field tables add their lookup through Register, and Find picks the one for a type and
 * asks it for the field.
 */
#include "worldfiles/EditorMarkers.h"

#include <map>
#include <mutex>

namespace worldfiles {

VellShowAt::VellShowAt(std::u16string fieldName, std::u16string_view persistent)
    : m_fieldName(std::move(fieldName)), m_persistent(persistent == u"true")
{
}

VellShowAt::VellShowAt(std::u16string fieldName, std::u16string labelName, std::u16string_view persistent)
    : m_fieldName(std::move(fieldName)), m_labelName(std::move(labelName)), m_persistent(persistent == u"true")
{
}

namespace {

struct Registry {
    std::mutex mutex;
    std::map<const lang::TypeInfo*, EditorMarkers::Lookup> lookups;
};

Registry& TheRegistry()
{
    // Built on first use, so a registration made during static initialisation still finds it
    // ready.
    static Registry r;
    return r;
}

} // namespace

void EditorMarkers::Register(const lang::TypeInfo& recordType, Lookup lookup)
{
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Keyed by the descriptor's address; registering the same type again replaces its lookup.
    r.lookups[&recordType] = lookup;
}

const FieldMarkers* EditorMarkers::Find(const lang::TypeInfo& recordType, std::string_view fieldName)
{
    Lookup lookup = nullptr;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        auto it = r.lookups.find(&recordType);
        if (it == r.lookups.end())
            return nullptr;
        // Copied out so the call runs unlocked: a lookup that reached Register would otherwise
        // deadlock on this non-recursive mutex.
        lookup = it->second;
    }
    return lookup(fieldName);
}

} // namespace worldfiles
