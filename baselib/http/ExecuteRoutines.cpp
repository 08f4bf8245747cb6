/*
 * Registers each newly constructed component as the shared instance and passes routines given to
 * it on to StartCoroutine.
 */
#include "baselib/http/ExecuteRoutines.h"

namespace baselib {

const lang::TypeInfo& ExecuteRoutines::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "", .name = "ExecuteRoutines",
                                                           .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

ExecuteRoutines::ExecuteRoutines() { s_instance = this; }

ExecuteRoutines::~ExecuteRoutines()
{
    // A newer component may have replaced this one already; its registration must survive the
    // older one's destruction.
    if (s_instance == this)
        s_instance = nullptr;
}

platform::RoutineHandle ExecuteRoutines::ExecuteRoutine(platform::Routine routine) { return StartCoroutine(std::move(routine)); }

} // namespace baselib
