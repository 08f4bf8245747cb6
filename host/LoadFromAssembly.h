// Calls by name between modules that have no build dependency on each other. A module
// registers an assembly (lang::AssemblyLoader) with its types and public static operations;
// callers name the assembly's simple name, a type and an operation. The type name is cut to
// its simple name (the part after the last '.'), and of several types with that simple name
// the last one in the assembly wins. InvokeStaticMethod remembers what it found per
// "assembly,type,operation" key, an operation that was not found included, and never looks
// that key up again; GetMethodInfo searches on every call.
// Names are UTF-8, as the assembly registry keeps them; matching is exact (case-sensitive).
// Main thread only: the cache is a plain map without a lock.
#pragma once

#include "lang/Reflection.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// A found operation; it keeps its assembly alive, so it stays callable after an unload.
using MethodDescriptor = std::shared_ptr<const lang::MethodInfo>;

class LoadFromAssembly {
public:
    // Trace lines of the name resolution; off, and nothing in the system turns it on.
    static inline bool DEBUGLOADFROMASSEMBLY = false;

    // Calls the public static operation `funcName` of the type `typeName` in the assembly
    // `assemblyName` with `objs` (nullopt for no arguments) and gives its result (null for
    // none). A missing assembly, type or operation raises NullReferenceException; a failure
    // inside the operation comes back as TargetInvocationException with the operation's
    // own exception as inner exception.
    static lang::Ref<lang::Object> InvokeStaticMethod(std::string_view assemblyName, std::string_view typeName,
                                                      std::string_view funcName,
                                                      const std::optional<lang::ObjectArgs>& objs);

    // The operation's descriptor, or null when the type has no such public static operation.
    // A missing assembly or type raises NullReferenceException. Nothing is cached.
    static MethodDescriptor GetMethodInfo(std::string_view assemblyName, std::string_view typeName,
                                          std::string_view funcName);

    // The loaded assembly of exactly this simple name, or null. Two loaded assemblies of
    // that name raise InvalidOperationException.
    static std::shared_ptr<const lang::Assembly> GetAssemblyByName(std::string_view name);

    // Tests only: forgets every cached descriptor.
    static void ResetCacheForTests();

private:
    enum class Caller { InvokeStaticMethod, GetMethodInfo };
    static MethodDescriptor Resolve(Caller caller, std::string_view assemblyName, std::string_view typeName,
                                    std::string_view funcName, const std::optional<lang::ObjectArgs>& objs);
    static std::map<std::string, MethodDescriptor, std::less<>>& Cache();
};

} // namespace host
