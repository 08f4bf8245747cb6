/* Generated from tiny.tsv by GenerateBindings.py: edits are lost. */
/* The binding table that the host hands to the native core's Init, for native-core authors.
 * Layout (little-endian, packed): the five core callbacks at bytes 0-39 (entry i at byte 8*i),
 * the object capacity 10000 as a signed 32-bit integer at byte 40, then the 8-byte
 * addresses of the wrappers (entry i at byte 8*i + 4, not 8-byte aligned: read them with memcpy).
 * Handles are signed 32-bit: object handles 1..10000 and struct handles 1..500, 0 for null.
 * A failing entry stores its exception object under a new object handle, calls the native
 * _SetManagedExceptionSystemNullReferenceException (null reference) or _SetManagedException
 * (anything else) with that handle, sets its outputs to zero (by-reference variables keep
 * their value) and returns zero. The native core owns every handle it receives.
 * An entry marked 'not provided' has no operation in this host yet: every call fails with
 * NotImplementedException, reported through _SetManagedException, and returns zero. */
#ifndef MORVANE_BINDING_TABLE_GEN_H
#define MORVANE_BINDING_TABLE_GEN_H

#include <stdint.h>
#include <string.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MORVANE_BINDING_ENTRY_COUNT 10
#define MORVANE_BINDING_TABLE_BYTES 84
#define MORVANE_BINDING_OBJECT_CAPACITY 10000
#define MORVANE_BINDING_OBJECT_CAPACITY_OFFSET 40
#define MORVANE_BINDING_ENTRY_OFFSET(i) ((i) < 5 ? 8 * (i) : 8 * (i) + 4)

/* The address of entry `index` in the table. */
static inline void* MorvaneBindingEntry(const void* table, int32_t index)
{
    void* address;
    memcpy(&address, (const uint8_t*)table + MORVANE_BINDING_ENTRY_OFFSET(index), sizeof address);
    return address;
}

/* Full structs: passed by pointer as arguments, returned by value. */
typedef struct MorvaneVector3 { float x; float y; float z; } MorvaneVector3;
typedef struct MorvaneQuaternion { float x; float y; float z; float w; } MorvaneQuaternion;
typedef struct MorvaneVector4 { float x; float y; float z; float w; } MorvaneVector4;
typedef struct MorvaneColor { float r; float g; float b; float a; } MorvaneColor;
typedef struct MorvaneFrustumPlanes { float left; float right; float bottom; float top; float zNear; float zFar; } MorvaneFrustumPlanes;
typedef struct MorvaneLightBakingOutput { int32_t probeOcclusionLightIndex; int32_t occlusionMaskChannel; int32_t lightmapBakeType; int32_t mixedLightingMode; int32_t isBaked; } MorvaneLightBakingOutput;
typedef struct MorvaneArticulationDrive { float lowerLimit; float upperLimit; float stiffness; float damping; float forceLimit; float target; float targetVelocity; int32_t driveType; } MorvaneArticulationDrive;
typedef struct MorvaneRangeInt { int32_t start; int32_t length; } MorvaneRangeInt;

/* Core callbacks */
/* 0  part core  Core  ReleaseObject
   handle: object handle (0 for null)
   result: nothing */
#define MORVANE_ENTRY_ReleaseObject 0
typedef void (*MorvaneFn_ReleaseObject)(int32_t handle);
/* 1  part core  Core  StringNew
   text: NUL-terminated UTF-8 text, may be null
   result: object handle (0 for null) */
#define MORVANE_ENTRY_StringNew 1
typedef int32_t (*MorvaneFn_StringNew)(const char* text);
/* 2  part core  Core  SetException
   handle: object handle (0 for null)
   result: nothing */
#define MORVANE_ENTRY_SetException 2
typedef void (*MorvaneFn_SetException)(int32_t handle);
/* 3  part core  Core  ArrayGetLength
   handle: object handle (0 for null)
   result: signed 32-bit integer */
#define MORVANE_ENTRY_ArrayGetLength 3
typedef int32_t (*MorvaneFn_ArrayGetLength)(int32_t handle);
/* 4  part core  Core  EnumerableGetEnumerator
   handle: object handle (0 for null)
   result: object handle (0 for null) */
#define MORVANE_ENTRY_EnumerableGetEnumerator 4
typedef int32_t (*MorvaneFn_EnumerableGetEnumerator)(int32_t handle);

/* ---- BindingsPart0: entries 5 to 7 (3 wrappers) ---- */
/* 5  part 0  PropertyGet  SystemStringPropertyGet_Length
   thisHandle: object handle (0 for null)
   result: signed 32-bit integer
   failure: zero result, outputs zeroed, reported as described at the top */
#define MORVANE_ENTRY_SystemStringPropertyGet_Length 5
typedef int32_t (*MorvaneFn_SystemStringPropertyGet_Length)(int32_t thisHandle);
/* 6  part 0  Method  EngineVector3MethodNormalize
   thisPtr: by reference: pointer to the caller's full struct Vector3
   result: nothing
   failure: zero result, outputs zeroed, reported as described at the top */
#define MORVANE_ENTRY_EngineVector3MethodNormalize 6
typedef void (*MorvaneFn_EngineVector3MethodNormalize)(MorvaneVector3* thisPtr);
/* 7  part 0  Method: not provided */
#define MORVANE_ENTRY_ReservedMethod7 7
typedef float (*MorvaneFn_ReservedMethod7)(int32_t flag, int32_t* result);

/* ---- BindingsPart1: entries 8 to 9 (2 wrappers) ---- */
/* 8  part 1  Constructor  SystemExceptionConstructorSystemSystem_String
   messageHandle: object handle (0 for null)
   result: object handle (0 for null)
   failure: zero result, outputs zeroed, reported as described at the top */
#define MORVANE_ENTRY_SystemExceptionConstructorSystemSystem_String 8
typedef int32_t (*MorvaneFn_SystemExceptionConstructorSystemSystem_String)(int32_t messageHandle);
/* 9  part 1  Box  BoxSystem_Char
   val: character: the low 8 bits of the UTF-16 code unit
   result: object handle (0 for null)
   failure: zero result, outputs zeroed, reported as described at the top */
#define MORVANE_ENTRY_BoxSystem_Char 9
typedef int32_t (*MorvaneFn_BoxSystem_Char)(uint8_t val);

#ifdef __cplusplus
}
#endif

#endif /* MORVANE_BINDING_TABLE_GEN_H */
