// The host's access to the binding runtime's object store and struct stores, reached by name
// because host/ is built without the binding runtime. Each operation finds its target once
// and keeps it (a lookup that finds nothing keeps nothing); StoreStruct is looked up on every
// call. A missing target fails with NullReferenceException; a failure inside the target comes
// back as TargetInvocationException. Main thread only.
#pragma once

#include "host/LoadFromAssembly.h"
#include "lang/Object.h"

#include <cstdint>

namespace host {

class NativeScriptBindingsObjectStore {
public:
    static inline MethodDescriptor methodInfoGetHandle;
    static inline MethodDescriptor methodInfoGetStructHandle;
    static inline MethodDescriptor methodInfoGetObject;
    static inline MethodDescriptor methodInfoD1ContainsKey;

    static lang::Ref<lang::Object> GetObject(int32_t handle);
    static int32_t GetHandle(const lang::Ref<lang::Object>& object);
    static int32_t GetStructHandle(const lang::Ref<lang::Object>& boxedValue);
    static bool d1ContainsKey(const lang::Ref<lang::Object>& object);

    static void ResetForTests();

    // While one lives, GetHandle and d1ContainsKey keep their argument list's value between
    // calls (it is let go when the last one ends): asking both of one value copies its
    // reference once.
    class KeptArgument {
    public:
        KeptArgument();
        ~KeptArgument();
        KeptArgument(const KeptArgument&) = delete;
        KeptArgument& operator=(const KeptArgument&) = delete;
    };
};

} // namespace host
