/* The entry points of the sample native core that the host calls now. Plain C, the
 * platform's C calling convention; booleans cross as 32-bit integers. The host calls every
 * entry point on its main thread, one call at a time. */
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

SAMPLE_CORE_EXPORT void SetStartServerAmberReach(void);
SAMPLE_CORE_EXPORT void MorvaneUpdate(void);
SAMPLE_CORE_EXPORT void MorvaneFixedUpdate(void);
SAMPLE_CORE_EXPORT void OnApplicationFocus(int32_t hasFocus);
SAMPLE_CORE_EXPORT void OnApplicationPause(int32_t status);
SAMPLE_CORE_EXPORT void DoQuit(void);

#ifdef __cplusplus
}
#endif

#endif
