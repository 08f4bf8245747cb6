/* The sample native core: performs the handshake from Init, reads its folders and the game
 * name through the host bridge, keeps the asset archive the host hands over, serves one file
 * through the file-read protocol, draws every frame through the renderer's entries (answering
 * the render event from the host's render thread), plays the sample sound once, counts the
 * host's calls (the screen size it is told every frame, the touch reports and their frame
 * ends, the on-screen keyboard's texts), and asks the host to quit after a number of frames
 * (MORVANE_SAMPLE_QUIT_AFTER, default 240). It reports what it received on standard error when the host quits. With
 * MORVANE_SAMPLE_IDLE=1 it only creates the bridge and otherwise does nothing, which the
 * host's frame benchmark uses.
 *
 * The picture: on the black screen (1024 x 768), an orange quad at (96, 192) of 320 x 384
 * pixels, and beside it, at (544, 192), the sprite "images/smiley.pam" of the asset archive (a
 * 16 x 16 smiley with transparent corners) drawn 384 x 384 with point filtering. The sprite's
 * pixels come out of Assets.zip as the host hands it over; its texels reach the texture
 * through the texture-update callback on the host's render thread. Colours go to the renderer
 * as struct handles made from full-struct colours passed by pointer. */
#include "SampleCore.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"

#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

static const char kServedName[] = "sample-core.txt";
static const char kServedText[] = "Served by the sample native core through the file-read protocol.\n";
static const char kSpriteEntry[] = "images/smiley.pam";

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
    uint8_t* sprite;     /* R G B A, top row first */
    uint8_t* spriteArgb; /* the same pixels as A R G B */
    int32_t spriteWidth;
    int32_t spriteHeight;
    int32_t spriteTexture;
    atomic_int spriteFills;
    int32_t quadColour;
    int32_t white;
    int32_t screenWidth;
    int32_t screenHeight;
    int64_t resolutionNotices;
    int64_t touchReports;
    int64_t touchFrames;
    int32_t keyboardTexts;
    char answer[512];
    char userData[512];
    char extraName[256];
    const uint8_t* extraBytes;
    int32_t extraSize;
    int64_t httpBytes;
    uint32_t httpSum;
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

/* Little-endian fields of the archive. */
static uint32_t Le16(const uint8_t* p) { return (uint32_t)p[0] | ((uint32_t)p[1] << 8); }
static uint32_t Le32(const uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

/* The bytes of one entry of a ZIP archive (stored or deflated), found through its central
 * directory; NULL when the entry is missing or the archive damaged. The caller frees them. */
static uint8_t* ZipEntry(const uint8_t* zip, int32_t size, const char* name, uint32_t* outSize)
{
    if (size < 22)
        return NULL;
    int32_t end = -1;
    for (int32_t i = size - 22; i >= 0 && i >= size - 22 - 65535; --i)
        if (Le32(zip + i) == 0x06054b50u) {
            end = i;
            break;
        }
    if (end < 0)
        return NULL;
    const uint32_t count = Le16(zip + end + 10);
    uint64_t at = Le32(zip + end + 16);
    const size_t nameLength = strlen(name);
    for (uint32_t n = 0; n < count; ++n) {
        if (at + 46 > (uint64_t)size || Le32(zip + at) != 0x02014b50u)
            return NULL;
        const uint8_t* c = zip + at;
        const uint32_t method = Le16(c + 10), packed = Le32(c + 20), length = Le32(c + 24);
        const uint32_t nameSize = Le16(c + 28), extra = Le16(c + 30), comment = Le16(c + 32), local = Le32(c + 42);
        if (at + 46 + nameSize > (uint64_t)size)
            return NULL;
        if (nameSize == nameLength && memcmp(c + 46, name, nameSize) == 0) {
            if ((uint64_t)local + 30 > (uint64_t)size || Le32(zip + local) != 0x04034b50u || length > (1u << 24))
                return NULL;
            const uint64_t data = (uint64_t)local + 30 + Le16(zip + local + 26) + Le16(zip + local + 28);
            if (data + packed > (uint64_t)size)
                return NULL;
            uint8_t* out = malloc(length > 0 ? length : 1);
            if (out == NULL)
                return NULL;
            int ok = 0;
            if (method == 0 && packed == length) {
                memcpy(out, zip + data, length);
                ok = 1;
            } else if (method == 8) {
                z_stream z;
                memset(&z, 0, sizeof z);
                if (inflateInit2(&z, -MAX_WBITS) == Z_OK) {
                    z.next_in = (Bytef*)(zip + data);
                    z.avail_in = packed;
                    z.next_out = out;
                    z.avail_out = length;
                    ok = inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == length;
                    inflateEnd(&z);
                }
            }
            if (!ok) {
                free(out);
                return NULL;
            }
            *outSize = length;
            return out;
        }
        at += 46 + (uint64_t)nameSize + extra + comment;
    }
    return NULL;
}

/* A PAM image of 8-bit RGBA tuples ("P7" header) into core.sprite; 0 when it is not one. */
static int ReadSprite(const uint8_t* bytes, uint32_t size)
{
    if (size < 3 || memcmp(bytes, "P7\n", 3) != 0)
        return 0;
    long width = 0, height = 0, depth = 0, maxval = 0;
    uint32_t at = 3;
    while (at < size) {
        char line[64];
        uint32_t n = 0;
        while (at < size && bytes[at] != '\n' && n + 1 < sizeof line)
            line[n++] = (char)bytes[at++];
        line[n] = '\0';
        if (at >= size || bytes[at] != '\n')
            return 0;
        ++at;
        if (strcmp(line, "ENDHDR") == 0)
            break;
        sscanf(line, "WIDTH %ld", &width);
        sscanf(line, "HEIGHT %ld", &height);
        sscanf(line, "DEPTH %ld", &depth);
        sscanf(line, "MAXVAL %ld", &maxval);
    }
    if (width <= 0 || height <= 0 || width > 1024 || height > 1024 || depth != 4 || maxval != 255 ||
        (uint64_t)size - at < (uint64_t)width * (uint64_t)height * 4u)
        return 0;
    free(core.sprite);
    core.sprite = malloc((size_t)(width * height * 4));
    if (core.sprite == NULL)
        return 0;
    memcpy(core.sprite, bytes + at, (size_t)(width * height * 4));
    free(core.spriteArgb);
    core.spriteArgb = malloc((size_t)(width * height * 4));
    if (core.spriteArgb == NULL)
        return 0;
    for (long i = 0; i < width * height; ++i) {
        const uint8_t* p = core.sprite + 4 * i;
        uint8_t* q = core.spriteArgb + 4 * i;
        q[0] = p[3];
        q[1] = p[0];
        q[2] = p[1];
        q[3] = p[2];
    }
    core.spriteWidth = (int32_t)width;
    core.spriteHeight = (int32_t)height;
    return 1;
}

/* What the host's texture-update callback receives (see the renderer's texture fill). */
typedef struct TextureUpdateParams {
    uint32_t userData;
    int32_t format;
    int32_t width;
    int32_t height;
    int32_t bpp;
    void* texData;
} TextureUpdateParams;

/* The host's texture formats of four bytes a pixel: the byte order the texels must have. */
enum { kFormatRGBA32 = 4, kFormatARGB32 = 5 };

/* Runs on the host's render thread: hands over the sprite's texels in the texture's byte
 * order (rows as they are stored, the first one shown along the top edge of a quad). */
static void TextureUpdate(int32_t eventId, void* data)
{
    TextureUpdateParams* params = (TextureUpdateParams*)data;
    if (eventId != 0 || params == NULL || core.sprite == NULL)
        return;
    if (params->width == core.spriteWidth && params->height == core.spriteHeight && params->bpp == 4 &&
        (params->format == kFormatRGBA32 || params->format == kFormatARGB32)) {
        params->texData = params->format == kFormatARGB32 ? core.spriteArgb : core.sprite;
        atomic_fetch_add(&core.spriteFills, 1);
    }
}

void* GetTextureUpdateCallback(void) { return (void*)&TextureUpdate; }

/* The colour handles and the sprite's texture, made at the first frame (the renderer is ready
 * once the host's start step is over). */
static void MakeFrameResources(void)
{
    const MorvaneColor orange = { 1.0f, 0.5f, 0.0f, 1.0f };
    const MorvaneColor white = { 1.0f, 1.0f, 1.0f, 1.0f };
    core.quadColour = CALL(EngineColor32MethodOp_Implicit_cEngineEngine_Color)(&orange);
    core.white = CALL(EngineColor32MethodOp_Implicit_cEngineEngine_Color)(&white);
    if (core.sprite == NULL || core.spriteArgb == NULL)
        return;
    int32_t name = CALL(StringNew)("smiley");
    core.spriteTexture = CALL(Texture2DWrapperConstructorSystemSystem_Int32_SystemSystem_Int32_SystemSystem_String)(
        core.spriteWidth, core.spriteHeight, name);
    CALL(ReleaseObject)(name);
    if (core.spriteTexture == 0)
        return;
    CALL(Texture2DWrapperMethodSetFormat_bpp_color565SystemSystem_Int32_SystemSystem_Boolean)(core.spriteTexture, 4, 0);
    CALL(Texture2DWrapperMethodCreateTexture_format_dataTyppeSystemSystem_UInt32_SystemSystem_UInt32)(core.spriteTexture, 0, 0);
    CALL(Texture2DWrapperMethodSendToOpenGL)(core.spriteTexture);
}

static void Quad(float x, float y, float w, float h)
{
    CALL(MorvaneC2DRendererMethodSetSimpleQuadCanBeInstanced_instancingPositionX_instancingPositionY_instancingScaleX_instancingScaleY_instancingTexLeft_instancingTexTop_instancingTexRight_instancingTexBottomSystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Single)(
        x, y, w, h, 0.0f, 0.0f, 1.0f, 1.0f);
    CALL(MorvaneC2DRendererMethodDrawMeshWrapperNow)();
}

/* One frame: the orange quad, then the sprite beside it. */
static void DrawFrame(void)
{
    const int32_t failuresBefore = core.failures;
    if (core.updates == 1)
        MakeFrameResources();
    CALL(MorvaneC2DRendererMethodBeforeFrame)();
    CALL(MorvaneC2DRendererMethodSetShader_textureCoords_colorsArraySystemSystem_Boolean_SystemSystem_Boolean)(0, 0);
    CALL(MorvaneC2DRendererMethodSetShaderColor_colEngineEngine_Color32)(core.quadColour);
    Quad(96.0f, 192.0f, 320.0f, 384.0f);
    if (core.spriteTexture != 0) {
        CALL(MorvaneC2DRendererMethodSetShader_textureCoords_colorsArraySystemSystem_Boolean_SystemSystem_Boolean)(1, 0);
        CALL(MorvaneC2DRendererMethodBindTexture_t_fmTexture2DWrapper_EngineEngine_FilterMode)(core.spriteTexture, 0);
        CALL(MorvaneC2DRendererMethodSetShaderColor_colEngineEngine_Color32)(core.white);
        Quad(544.0f, 192.0f, 384.0f, 384.0f);
    }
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
            "drew %lld frames, %d render events, sound %s, sprite %dx%d filled %d time(s); "
            "screen %dx%d (%lld notices), %lld touch reports in %lld frames, %d keyboard text(s)\n",
            (long long)core.updates, (long long)core.fixedUpdates, (int)core.started, (int)core.quits,
            (int)core.archiveBytes, (unsigned)core.archiveSum, (long long)core.logLines, (int)core.filesServed,
            (int)core.failures, (long long)core.framesDrawn, atomic_load(&core.renderEvents),
            core.soundPlayed ? "played" : "not played", (int)core.spriteWidth, (int)core.spriteHeight,
            atomic_load(&core.spriteFills), (int)core.screenWidth, (int)core.screenHeight,
            (long long)core.resolutionNotices, (long long)core.touchReports, (long long)core.touchFrames, (int)core.keyboardTexts);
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
    uint32_t spriteSize = 0;
    uint8_t* sprite = ZipEntry(bytes, size, kSpriteEntry, &spriteSize);
    if (sprite != NULL) {
        ReadSprite(sprite, spriteSize);
        free(sprite);
    }
}

static int IsExtraFile(const char* s) { return s != NULL && core.extraBytes != NULL && strcmp(s, core.extraName) == 0; }

void SampleCore_ServeFile(const char* name, const uint8_t* bytes, int32_t size)
{
    core.extraBytes = NULL;
    if (name == NULL || bytes == NULL || size < 1 || strlen(name) >= sizeof core.extraName)
        return;
    snprintf(core.extraName, sizeof core.extraName, "%s", name);
    core.extraBytes = bytes;
    core.extraSize = size;
}

int32_t AskFileExists(const char* s, int32_t stringsize)
{
    (void)stringsize;
    if (IsExtraFile(s))
        return core.extraSize;
    if (s == NULL || strcmp(s, kServedName) != 0)
        return 0;
    return (int32_t)(sizeof kServedText - 1);
}

int32_t FillPointerWithFile(const char* s, int32_t stringsize, void* ptr)
{
    if (ptr == NULL || AskFileExists(s, stringsize) == 0)
        return 0;
    if (IsExtraFile(s))
        memcpy(ptr, core.extraBytes, (size_t)core.extraSize);
    else
        memcpy(ptr, kServedText, sizeof kServedText - 1);
    ++core.filesServed;
    return 1;
}

void SendFileToHttpRequest(const char* filename, int32_t filenamesize, void* ptr, int32_t size)
{
    (void)filename;
    (void)filenamesize;
    /* The bytes live only during this call; the sample keeps their count and a light checksum. */
    const uint8_t* bytes = (const uint8_t*)ptr;
    if (bytes == NULL || size < 1)
        return;
    core.httpBytes += size;
    core.httpSum = core.httpSum * 31u + bytes[0] + bytes[size - 1];
}

void NewResolutionFromHost(int32_t width, int32_t height)
{
    core.screenWidth = width;
    core.screenHeight = height;
    ++core.resolutionNotices;
}

void OnTouchEvent(int32_t pointerid, int32_t type, int32_t x, int32_t y)
{
    (void)pointerid;
    (void)x;
    (void)y;
    if (type != 0)
        ++core.touchReports;
}

void ManageMultiTouch(int32_t asMouseOnly)
{
    (void)asMouseOnly;
    ++core.touchFrames;
}

void SetVirtualKeyboardText(const char* s, int32_t stringsize)
{
    (void)s;
    (void)stringsize;
    ++core.keyboardTexts;
}
