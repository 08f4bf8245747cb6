/* The sample native core: performs the handshake from Init, reads its folders and the game
 * name through the host bridge, keeps the asset archive the host hands over, serves one file
 * through the file-read protocol, draws a moving quad every frame through the renderer's
 * entries (answering the render event from the host's render thread), plays the sample
 * sound once, counts the host's calls, and asks the host to quit after a number of frames
 * (MORVANE_SAMPLE_QUIT_AFTER, default 240). It reports what it received on standard error
 * when the host quits. With MORVANE_SAMPLE_IDLE=1 it only creates the bridge and otherwise
 * does nothing, which the host's frame benchmark uses. */
#include "SampleCore.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"

#include <stdatomic.h>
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
    int64_t eventMessages;
    int32_t archiveBytes;
    uint32_t archiveSum;
    int32_t filesServed;
    int64_t quitAfter;
    int32_t idle;
    int32_t quitAsked;
    int64_t framesDrawn;
    int32_t soundPlayed;
    atomic_int renderEvents;
    char answer[512];
    char userData[512];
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
    const char* idle = getenv("MORVANE_SAMPLE_IDLE");
    core.idle = idle != NULL && strcmp(idle, "1") == 0;
    if (core.idle) {
        ((MorvaneFn_MorvaneUMorvaneHostBridgeMethodSetMorvaneBridgeCreated)Entry(
            MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodSetMorvaneBridgeCreated))();
        return;
    }
    fprintf(stderr, "vivorezovizo sample: Init with a block of %d bytes\n", (int)size);
    fprintf(stderr, "vivorezovizo sample: streaming assets at %s\n",
            TextOf(((MorvaneFn_MorvaneUMorvaneHostBridgeMethodGetStreamingAssetsPath)Entry(
                MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodGetStreamingAssetsPath))()));
    snprintf(core.userData, sizeof core.userData, "%s",
             TextOf(((MorvaneFn_MorvaneUMorvaneHostBridgeMethodGetPersistentDataPath)Entry(
                 MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodGetPersistentDataPath))()));
    fprintf(stderr, "vivorezovizo sample: user data at %s\n", core.userData);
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
    if (!core.idle)
        fprintf(stderr, "vivorezovizo sample: started\n");
}

#define CALL(name) ((MorvaneFn_##name)Entry(MORVANE_ENTRY_##name))

/* One frame: a 64-pixel quad that moves across the screen, in one colour. */
static void DrawFrame(void)
{
    const int32_t failuresBefore = core.failures;
    CALL(MorvaneC2DRendererMethodBeforeFrame)();
    CALL(MorvaneC2DRendererMethodSetShader_textureCoords_colorsArraySystemSystem_Boolean_SystemSystem_Boolean)(0, 0);
    const float x = (float)(core.updates % 100) * 8.0f;
    CALL(MorvaneC2DRendererMethodSetSimpleQuadCanBeInstanced_instancingPositionX_instancingPositionY_instancingScaleX_instancingScaleY_instancingTexLeft_instancingTexTop_instancingTexRight_instancingTexBottomSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single)(
        x, 100.0f, 64.0f, 64.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    CALL(MorvaneC2DRendererMethodDrawMeshWrapperNow)();
    CALL(MorvaneC2DRendererMethodAfterFrame)();
    if (core.failures == failuresBefore)
        ++core.framesDrawn;
}

/* The sample sound, extracted by the host from the asset archive into the user data folder. */
static void PlaySound(void)
{
    const int32_t failuresBefore = core.failures;
    char path[700];
    snprintf(path, sizeof path, "%sStreamingAssets/levels/wav/chime.wav", core.userData);
    int32_t name = CALL(StringNew)(path);
    int32_t sound = CALL(ScriptingSoundsTSoundEffectConstructorSystemSystem_String)(name);
    CALL(ReleaseObject)(name);
    if (sound == 0)
        return;
    CALL(ScriptingSoundsTSoundEffectMethodLoad)(sound);
    CALL(ScriptingSoundsTSoundEffectMethodPlay_ismusicSystemSystem_Boolean)(sound, 0);
    core.soundPlayed = core.failures == failuresBefore && CALL(ScriptingSoundsTSoundEffectMethodIsPlaying)(sound) != 0;
    /* The sound stays alive while the core holds its handle. */
}

/* The render event comes from the host's render thread: the frame's meshes are fed (this
 * sample draws only quads, so there is nothing to feed) and the host is told it is done. */
static void RenderEvent(int32_t eventId)
{
    if (eventId != 1)
        return;
    atomic_fetch_add(&core.renderEvents, 1);
    CALL(MorvaneC2DRendererMethodSetRenderEventFuncDone)();
}

void* GetRenderEventFunc(void) { return (void*)&RenderEvent; }

int32_t GetCurrentWrappersLength(void) { return 0; }

int32_t GetCurrentWrappersCurrentDone(void) { return 0; }

void MorvaneUpdate(void)
{
    ++core.updates;
    if (core.idle)
        return;
    DrawFrame();
    if (core.updates == 1)
        PlaySound();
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
    if (core.idle)
        return;
    fprintf(stderr,
            "vivorezovizo sample: quit after %lld updates and %lld fixed updates (starts %d, quits %d); "
            "received Assets.zip of %d bytes (sum %u), %lld log lines, served %d file(s), %d failure(s); "
            "drew %lld frames, %d render events, sound %s\n",
            (long long)core.updates, (long long)core.fixedUpdates, (int)core.started, (int)core.quits,
            (int)core.archiveBytes, (unsigned)core.archiveSum, (long long)core.logLines, (int)core.filesServed,
            (int)core.failures, (long long)core.framesDrawn, atomic_load(&core.renderEvents),
            core.soundPlayed ? "played" : "not played");
}

void LogFromHost(const char* log, int32_t logsize, int32_t level)
{
    (void)log;
    (void)logsize;
    (void)level;
    ++core.logLines;
}

/* Event messages are counted and otherwise ignored: the sample scene has no subscriptions,
 * and the host's event benchmark needs a receiver that returns at once. */
void MessageReceiveFromComponent(const char* message, int32_t messagesize, const char* objects, int32_t objectssize)
{
    (void)message;
    (void)messagesize;
    (void)objects;
    (void)objectssize;
    ++core.eventMessages;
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
