/* The sample native core: performs the handshake from Init, reads its folders and the game
 * name through the host bridge, keeps the asset archive the host hands over, serves one file
 * through the file-read protocol, counts the host's calls, and asks the host to quit after a
 * number of frames (MORVANE_SAMPLE_QUIT_AFTER, default 240). It reports what it received on
 * standard error when the host quits. */
#include "SampleCore.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const char kServedName[] = "sample-core.txt";
static const char kServedText[] = "Served by the sample native core through the file-read protocol.\n";

static struct {
    void* table;
    int32_t started;
    int64_t updates;
    int64_t fixedUpdates;
    int32_t focus;
    int32_t paused;
    int32_t quits;
    int32_t failures;
    int64_t logLines;
    int32_t archiveBytes;
    uint32_t archiveSum;
    int32_t filesServed;
    int64_t quitAfter;
    int32_t quitAsked;
    char answer[512];
} core;

static void* Entry(int32_t index) { return MorvaneBindingEntry(core.table, index); }

/* Reads the text behind a string handle: the host answers through GetManagedString2. */
static const char* TextOf(int32_t handle)
{
    core.answer[0] = '\0';
    if (handle == 0)
        return core.answer;
    ((MorvaneFn_MorvaneUMorvaneHostBridgeMethodGetStringFromHandle_handleSystemSystem_Int32)Entry(
        MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodGetStringFromHandle_handleSystemSystem_Int32))(handle);
    ((MorvaneFn_ReleaseObject)Entry(MORVANE_ENTRY_ReleaseObject))(handle);
    return core.answer;
}

void Init(void* memory, int32_t size, uint8_t mode)
{
    (void)mode;
    memset(&core, 0, sizeof core);
    core.table = memory;
    const char* quitAfter = getenv("MORVANE_SAMPLE_QUIT_AFTER");
    core.quitAfter = quitAfter != NULL ? atoll(quitAfter) : 240;
    fprintf(stderr, "vivorezovizo sample: Init with a block of %d bytes\n", (int)size);
    fprintf(stderr, "vivorezovizo sample: streaming assets at %s\n",
            TextOf(((MorvaneFn_MorvaneUMorvaneHostBridgeMethodGetStreamingAssetsPath)Entry(
                MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodGetStreamingAssetsPath))()));
    fprintf(stderr, "vivorezovizo sample: user data at %s\n",
            TextOf(((MorvaneFn_MorvaneUMorvaneHostBridgeMethodGetPersistentDataPath)Entry(
                MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodGetPersistentDataPath))()));
    fprintf(stderr, "vivorezovizo sample: game %s\n",
            TextOf(((MorvaneFn_MorvaneUMorvaneHostBridgeMethodGetGameFromHost)Entry(
                MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodGetGameFromHost))()));
    ((MorvaneFn_MorvaneUMorvaneHostBridgeMethodSetMorvaneBridgeCreated)Entry(
        MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodSetMorvaneBridgeCreated))();
    ((MorvaneFn_MorvaneUMorvaneHostBridgeMethodSetMorvaneInitialized)Entry(
        MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodSetMorvaneInitialized))();
}

void _SetManagedException(int32_t handle)
{
    ++core.failures;
    ((MorvaneFn_ReleaseObject)Entry(MORVANE_ENTRY_ReleaseObject))(handle);
}

void _SetManagedExceptionSystemNullReferenceException(int32_t handle) { _SetManagedException(handle); }

void SetStartServerAmberReach(void)
{
    ++core.started;
    fprintf(stderr, "vivorezovizo sample: started\n");
}

void MorvaneUpdate(void)
{
    ++core.updates;
    if (core.quitAfter > 0 && core.updates >= core.quitAfter && !core.quitAsked) {
        core.quitAsked = 1;
        int32_t reason = ((MorvaneFn_StringNew)Entry(MORVANE_ENTRY_StringNew))("sample finished");
        ((MorvaneFn_MorvaneUMorvaneHostBridgeMethodQuit_reasonSystemSystem_String)Entry(
            MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodQuit_reasonSystemSystem_String))(reason);
        ((MorvaneFn_ReleaseObject)Entry(MORVANE_ENTRY_ReleaseObject))(reason);
    }
}

void MorvaneFixedUpdate(void) { ++core.fixedUpdates; }

void OnApplicationFocus(int32_t hasFocus) { core.focus = hasFocus != 0; }

void OnApplicationPause(int32_t status) { core.paused = status != 0; }

void DoQuit(void)
{
    ++core.quits;
    fprintf(stderr,
            "vivorezovizo sample: quit after %lld updates and %lld fixed updates (starts %d, quits %d); "
            "received Assets.zip of %d bytes (sum %u), %lld log lines, served %d file(s), %d failure(s)\n",
            (long long)core.updates, (long long)core.fixedUpdates, (int)core.started, (int)core.quits,
            (int)core.archiveBytes, (unsigned)core.archiveSum, (long long)core.logLines, (int)core.filesServed,
            (int)core.failures);
}

void LogFromHost(const char* log, int32_t logsize, int32_t level)
{
    (void)log;
    (void)logsize;
    (void)level;
    ++core.logLines;
}

void GetManagedString2(const char* s, int32_t stringsize)
{
    (void)stringsize; /* UTF-16 units: the text ends at its NUL */
    snprintf(core.answer, sizeof core.answer, "%s", s != NULL ? s : "");
}

void SendFileToCpp(const char* filename, int32_t filenamesize, void* ptr, int32_t size)
{
    (void)filenamesize;
    if (filename == NULL || strcmp(filename, "Assets.zip") != 0 || ptr == NULL || size < 0)
        return;
    /* The bytes live only during this call: keep what is needed now. */
    const uint8_t* bytes = (const uint8_t*)ptr;
    uint32_t sum = 0;
    for (int32_t i = 0; i < size; ++i)
        sum = sum * 31u + bytes[i];
    core.archiveBytes = size;
    core.archiveSum = sum;
}

int32_t AskFileExists(const char* s, int32_t stringsize)
{
    (void)stringsize;
    if (s == NULL || strcmp(s, kServedName) != 0)
        return 0;
    return (int32_t)(sizeof kServedText - 1);
}

int32_t FillPointerWithFile(const char* s, int32_t stringsize, void* ptr)
{
    if (ptr == NULL || AskFileExists(s, stringsize) == 0)
        return 0;
    memcpy(ptr, kServedText, sizeof kServedText - 1);
    ++core.filesServed;
    return 1;
}
