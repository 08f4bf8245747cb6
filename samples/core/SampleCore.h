/* The entry points of the sample native core. Plain C, the platform's C calling convention;
 * booleans cross as 32-bit integers; a text is a NUL-terminated UTF-8 copy that lives only
 * for the call (its length argument counts UTF-16 units, never bytes). The host calls every
 * entry point on its main thread, one call at a time; the core calls the binding table back
 * from inside those calls only. */
#ifndef MORVANE_SAMPLE_CORE_H
#define MORVANE_SAMPLE_CORE_H

#include <stdint.h>

#if defined(__GNUC__)
#define SAMPLE_CORE_EXPORT __attribute__((visibility("default")))
#else
#define SAMPLE_CORE_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

SAMPLE_CORE_EXPORT void Init(void* memory, int32_t size, uint8_t mode);
SAMPLE_CORE_EXPORT void _SetManagedException(int32_t handle);
SAMPLE_CORE_EXPORT void _SetManagedExceptionSystemNullReferenceException(int32_t handle);
SAMPLE_CORE_EXPORT void SetStartServerAmberReach(void);
SAMPLE_CORE_EXPORT void MorvaneUpdate(void);
SAMPLE_CORE_EXPORT void MorvaneFixedUpdate(void);
SAMPLE_CORE_EXPORT void OnApplicationFocus(int32_t hasFocus);
SAMPLE_CORE_EXPORT void OnApplicationPause(int32_t status);
SAMPLE_CORE_EXPORT void DoQuit(void);
SAMPLE_CORE_EXPORT void LogFromHost(const char* log, int32_t logsize, int32_t level);
SAMPLE_CORE_EXPORT void GetManagedString2(const char* s, int32_t stringsize);
SAMPLE_CORE_EXPORT void MessageReceiveFromComponent(const char* message, int32_t messagesize, const char* objects, int32_t objectssize);
SAMPLE_CORE_EXPORT void SendFileToCpp(const char* filename, int32_t filenamesize, void* ptr, int32_t size);
SAMPLE_CORE_EXPORT int32_t AskFileExists(const char* s, int32_t stringsize);
SAMPLE_CORE_EXPORT int32_t FillPointerWithFile(const char* s, int32_t stringsize, void* ptr);
SAMPLE_CORE_EXPORT void SendFileToHttpRequest(const char* filename, int32_t filenamesize, void* ptr, int32_t size);
/* Not an entry point: one more file for the file-read protocol, the bytes kept by the caller
 * (the host's benchmarks serve bundles this way). A null name removes it. */
SAMPLE_CORE_EXPORT void SampleCore_ServeFile(const char* name, const uint8_t* bytes, int32_t size);
SAMPLE_CORE_EXPORT void* GetRenderEventFunc(void);
SAMPLE_CORE_EXPORT void* GetTextureUpdateCallback(void);
SAMPLE_CORE_EXPORT int32_t GetCurrentWrappersLength(void);
SAMPLE_CORE_EXPORT int32_t GetCurrentWrappersCurrentDone(void);
SAMPLE_CORE_EXPORT void NewResolutionFromHost(int32_t width, int32_t height);
SAMPLE_CORE_EXPORT void OnTouchEvent(int32_t pointerid, int32_t type, int32_t x, int32_t y);
SAMPLE_CORE_EXPORT void ManageMultiTouch(int32_t asMouseOnly);
SAMPLE_CORE_EXPORT void SetVirtualKeyboardText(const char* s, int32_t stringsize);
/* The 3D client's notices. */
SAMPLE_CORE_EXPORT void Update3D(void);
SAMPLE_CORE_EXPORT void SetPlayerPosition(float x, float y, float z);
SAMPLE_CORE_EXPORT void SendPlayerCurModified(int32_t curmodified);
SAMPLE_CORE_EXPORT void base3DAssetsLoadedFromHost(void);
SAMPLE_CORE_EXPORT void OnLevel3DLoaded(const char* levelName, int32_t stringsize);
SAMPLE_CORE_EXPORT void OnLevel3DEnter(const char* levelName, int32_t stringsize);
SAMPLE_CORE_EXPORT void DestroyRealObjectFromManaged(int32_t handle);
SAMPLE_CORE_EXPORT void SetFrameTick(int32_t tick);

#ifdef __cplusplus
}
#endif

#endif
