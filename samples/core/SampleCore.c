/* The sample native core: counts the host's calls and reports them when the host quits. */
#include "SampleCore.h"

#include <stdio.h>

static struct {
    int32_t started;
    int64_t updates;
    int64_t fixedUpdates;
    int32_t focus;
    int32_t paused;
    int32_t quits;
} counts;

void SetStartServerAmberReach(void)
{
    ++counts.started;
    fprintf(stderr, "vivorezovizo sample: started\n");
}

void MorvaneUpdate(void) { ++counts.updates; }

void MorvaneFixedUpdate(void) { ++counts.fixedUpdates; }

void OnApplicationFocus(int32_t hasFocus) { counts.focus = hasFocus != 0; }

void OnApplicationPause(int32_t status) { counts.paused = status != 0; }

void DoQuit(void)
{
    ++counts.quits;
    fprintf(stderr, "vivorezovizo sample: quit after %lld updates and %lld fixed updates (starts %d, quits %d)\n",
            (long long)counts.updates, (long long)counts.fixedUpdates, (int)counts.started, (int)counts.quits);
}
