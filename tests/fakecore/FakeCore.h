/* The fake native core: a shared library named like the real one (libvivorezovizo.so) that
 * exports every entry point the host imports, records each call with its arguments and
 * answers as a test scripts it. Tests load it through the host's own dynamic loader and
 * reach this control API by symbol lookup in the same loaded instance.
 *
 * Contract of the entry points, as any native core must treat them:
 *  - a text argument is the address of a NUL-terminated UTF-8 copy that lives only during
 *    the call; a null text is a null address;
 *  - the length beside a text counts the host text's UTF-16 units and must never be used as
 *    a byte count (the two differ for text outside ASCII): the text ends at its NUL;
 *  - buffers (address and byte count) are valid only during the call, so the record keeps a
 *    copy; booleans arrive as 1 or 0.
 *
 * Records: one per call, in order, with the entry's name, its integer, boolean and handle
 * arguments (the lengths included), its float arguments, its text and buffer arguments as
 * copied bytes (NULL for a null address), and every pointer argument as it arrived.
 * Texts are recorded without their NUL. The record's one-line form reads like
 * LogFromHost("hi",2,0): texts quoted with bytes outside printable ASCII as \xHH, a null text
 * as null, a buffer as bytes[N], an address as addr or null, integers in decimal.
 *
 * Threads: any thread may call an entry point or the control API; records and scripts are
 * guarded by one lock, and hooks run without it (a hook may call back into this API).
 * Pointers returned by the accessors stay valid until FakeCore_Reset.
 */
#ifndef MORVANE_TESTS_FAKECORE_FAKECORE_H
#define MORVANE_TESTS_FAKECORE_FAKECORE_H

#include <stdint.h>

#if defined(__GNUC__)
#define FAKECORE_API __attribute__((visibility("default")))
#else
#define FAKECORE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Clears the records, the scripted results, the files and the hooks. */
FAKECORE_API void FakeCore_Reset(void);

/* Init records its call, calls the call hook, then this hook (for example to call
 * binding-table entries). */
typedef void (*FakeCoreInitHook)(void* memory, int32_t size, uint8_t mode, void* user);
FAKECORE_API void FakeCore_SetInitHook(FakeCoreInitHook hook, void* user);

/* Called inside every recorded call, after recording, with the entry's name. */
typedef void (*FakeCoreCallHook)(const char* entry, void* user);
FAKECORE_API void FakeCore_SetCallHook(FakeCoreCallHook hook, void* user);

/* Records. i counts from 0 in call order; k counts the arguments of one kind in order.
 * Out-of-range indices give 0, NULL or an empty text. */
FAKECORE_API int32_t FakeCore_CallCount(void);
FAKECORE_API const char* FakeCore_CallName(int32_t i);
FAKECORE_API const char* FakeCore_CallText(int32_t i);
FAKECORE_API int32_t FakeCore_CallIntCount(int32_t i);
FAKECORE_API int64_t FakeCore_CallInt(int32_t i, int32_t k);
FAKECORE_API int32_t FakeCore_CallFloatCount(int32_t i);
FAKECORE_API double FakeCore_CallFloat(int32_t i, int32_t k);
FAKECORE_API int32_t FakeCore_CallBytesCount(int32_t i, int32_t k);
FAKECORE_API const uint8_t* FakeCore_CallBytes(int32_t i, int32_t k);
FAKECORE_API int32_t FakeCore_CallAddressCount(int32_t i);
FAKECORE_API const void* FakeCore_CallAddress(int32_t i, int32_t k);
/* The index of the first record of that entry at or after from, or -1. */
FAKECORE_API int32_t FakeCore_FindCall(const char* entry, int32_t from);

/* Integer and boolean results (AskFileExists, FillPointerWithFile, TFileDownload_CanDownload,
 * GetCurrentWrappersLength, GetCurrentWrappersCurrentDone). A queued value answers one call,
 * in order; then the set value answers every call; unset, the answer is 0. */
FAKECORE_API void FakeCore_SetIntResult(const char* entry, int32_t value);
FAKECORE_API void FakeCore_QueueIntResult(const char* entry, int32_t value);

/* Address results (GetTextureUpdateCallback, GetRenderEventFunc,
 * GetRenderEventFuncWithMeshPointer). Unset, they answer the fake core's own callbacks below. */
FAKECORE_API void FakeCore_SetPointerResult(const char* entry, void* value);

/* Files of the file-read protocol: AskFileExists answers the size of a file added here (ahead
 * of any scripted result), and FillPointerWithFile copies its bytes into the buffer and
 * answers 1. Names compare as the UTF-8 bytes received. A file added again is replaced. */
FAKECORE_API void FakeCore_AddFile(const char* name, const uint8_t* data, int32_t size);

/* The block and size of the last Init, and entry i of the binding table in it: the five
 * core callbacks at 8*i, the wrappers from byte 44 on at 8*i + 4; NULL outside the block. */
FAKECORE_API void* FakeCore_InitMemory(void);
FAKECORE_API int32_t FakeCore_InitSize(void);
FAKECORE_API void* FakeCore_TableEntry(int32_t index);

/* The default render-thread callbacks: each records a call (RenderEvent, RenderEventWithData,
 * TextureUpdate) with its arguments, then calls the call hook. */
FAKECORE_API void FakeCore_RenderEvent(int32_t eventId);
FAKECORE_API void FakeCore_RenderEventWithData(int32_t eventId, void* data);
FAKECORE_API void FakeCore_TextureUpdate(int32_t eventId, void* data);

#ifdef __cplusplus
}
#endif

#endif
