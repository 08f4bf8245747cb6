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

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // One InvokeStaticMethod whose names and key are made once, for callers that make the same
    // call often: Invoke finds the descriptor through the same cache as InvokeStaticMethod
    // (the same trace lines and failures), once, and again only after the cache was reset.
    class StaticCall {
    public:
        StaticCall(std::string_view assemblyName, std::string_view typeName, std::string_view funcName);
        lang::Ref<lang::Object> Invoke(const lang::ObjectArgs& objs);

    private:
        std::string m_assembly, m_type, m_func, m_key;
        MethodDescriptor m_method;
        uint64_t m_generation = 0; // of the cache m_method came from; 0 before the first call
        int32_t m_depth = 0; // calls under way through this object
        std::vector<MethodDescriptor> m_retired; // descriptors replaced while a call was under way
    };

private:
    enum class Caller { InvokeStaticMethod, GetMethodInfo };
    static MethodDescriptor Resolve(Caller caller, std::string_view assemblyName, std::string_view typeName,
                                    std::string_view funcName, const std::optional<lang::ObjectArgs>& objs);
    static std::map<std::string, MethodDescriptor, std::less<>>& Cache();
    // The cached descriptor of a key, resolved and cached when missing.
    // The cache key of a method: "assembly,type,function".
    static std::string Key(std::string_view assemblyName, std::string_view typeName, std::string_view funcName);
    static const MethodDescriptor& Cached(std::string&& key, std::string_view assemblyName, std::string_view typeName,
                                          std::string_view funcName, const std::optional<lang::ObjectArgs>& objs);
    // Counts the cache's resets from 1, so a StaticCall can tell that its descriptor is stale.
    static inline uint64_t s_generation = 1;
};

} // namespace host
