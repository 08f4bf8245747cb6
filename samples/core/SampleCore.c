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
 * as struct handles made from full-struct colours passed by pointer.
 *
 * The 3D run (unless MORVANE_SAMPLE_3D=0): at its fifth frame the core makes the base 3D
 * objects (Load3DAssets), takes the local player's handle when the host reports them loaded,
 * switches to the level MORVANE_SAMPLE_LEVEL (default "sampletown.omap"), serving its level
 * archive and its level bundle by their exact names from the streaming-assets folder through
 * the file-read protocol, and warps the player to a random spawn. From the spawn the first
 * transform report gives, it walks the player along the diagonal, 0.5 units a frame in both
 * the world's x and z, MORVANE_SAMPLE_WALK_STEPS steps out (default 160: 20 chunks of 4 units)
 * and back again, over and over (0 stands still). Every transform report is answered by
 * reading the player's transform text, which must parse. A non-player character is made and
 * placed, then destroyed 30 frames later. The 2D frame is drawn all along. A switch that fails
 * stops the 3D steps and makes the core ask to quit at once. Its counts are reported at quit. */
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
static const char kDefaultLevel[] = "sampletown.omap";

enum {
    k3DStartUpdate = 5,       /* the frame that enters 3D, after the first 2D frames */
    kDefaultWalkSteps = 160,  /* 0.5 units a step: 80 units, 20 chunks per axis */
    kNpcFrames = 30,          /* how long the non-player character lives */
    kTransformProperty = 74,  /* the player property carrying the transform text */
    kMaxLevelFile = 1 << 28   /* the largest level file served */
};

/* Where the 3D run stands. */
enum { kStage3DNone = 0, kStage3DSpawning, kStage3DWalking, kStage3DFailed };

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
    char answer[2048];
    char userData[512];
    char extraName[256];
    const uint8_t* extraBytes;
    int32_t extraSize;
    int64_t httpBytes;
    uint32_t httpSum;
    /* The 3D run. */
    int32_t run3D;
    char level[512];            /* as asked for: the environment's text or the default */
    char levelArchive[320];     /* its two file names as the host asks for them; "" serves none */
    char levelBundle[320];
    char streamingAssets[1024];
    int32_t stage3D;
    const char* failedStep;
    int64_t update3DFrom;       /* the frame of Load3DAssets */
    int32_t player;
    int32_t base3DNotices;
    int32_t levelsLoaded;
    int32_t levelsEntered;
    char enteredLevel[256];
    int32_t frameTicks;
    int64_t update3DCalls;
    int64_t update3DFrames;     /* frames with at least one Update3D */
    int64_t lastUpdate3DFrame;
    int64_t positions;
    int64_t reports;
    int64_t reportsRead;
    int64_t reportParseFailures;
    float lastX, lastY, lastZ;
    float spawnX, spawnZ;
    int64_t walkLength;
    int64_t walkSteps;
    int32_t npc;
    int64_t npcFrom;
    int32_t npcsMade;
    int32_t npcsDestroyed;
    int64_t destroyNotices;
    int32_t levelFilesServed;
    char cachedName[320];       /* the level file AskFileExists read, for FillPointerWithFile */
    uint8_t* cachedBytes;
    int32_t cachedSize;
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

/* The level manager's file names of a level: ".nw" made "-nw" and ".omap" made "-omap",
 * every "/" removed, lower-cased, with the level-archive or the asset-bundle ending. "" when
 * the name is too long. */
static void LevelFileNames(const char* level)
{
    char name[256];
    size_t n = 0;
    core.levelArchive[0] = core.levelBundle[0] = '\0';
    for (const char* p = level; *p != '\0'; ++p) {
        const char* piece = NULL;
        size_t skip = 0;
        if (strncmp(p, ".nw", 3) == 0) {
            piece = "-nw";
            skip = 3;
        } else if (strncmp(p, ".omap", 5) == 0) {
            piece = "-omap";
            skip = 5;
        }
        if (piece != NULL) {
            for (const char* q = piece; *q != '\0'; ++q) {
                if (n + 1 >= sizeof name)
                    return;
                name[n++] = *q;
            }
            p += skip - 1;
            continue;
        }
        if (*p == '/')
            continue;
        if (n + 1 >= sizeof name)
            return;
        name[n++] = (*p >= 'A' && *p <= 'Z') ? (char)(*p - 'A' + 'a') : *p;
    }
    name[n] = '\0';
    snprintf(core.levelArchive, sizeof core.levelArchive, "%s.levelbundle.txt", name);
    snprintf(core.levelBundle, sizeof core.levelBundle, "%s-android-.assetbundle.txt", name);
}

static void Prepare3DRun(void)
{
    const char* run3D = getenv("MORVANE_SAMPLE_3D");
    core.run3D = run3D == NULL || strcmp(run3D, "0") != 0;
    const char* level = getenv("MORVANE_SAMPLE_LEVEL");
    const int cut = snprintf(core.level, sizeof core.level, "%s", level != NULL ? level : kDefaultLevel) >= (int)sizeof core.level;
    const char* walk = getenv("MORVANE_SAMPLE_WALK_STEPS");
    core.walkLength = walk != NULL ? atoll(walk) : kDefaultWalkSteps;
    if (core.walkLength < 0)
        core.walkLength = 0;
    /* A name cut short is still asked for, but no file is served for it. */
    if (core.run3D && !cut)
        LevelFileNames(core.level);
}

void Init(void* memory, int32_t size, uint8_t mode)
{
    (void)mode;
    free(core.cachedBytes); /* a table opened again starts afresh */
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
    snprintf(core.streamingAssets, sizeof core.streamingAssets, "%s",
             TextOf(((MorvaneFn_MorvaneUMorvaneHostBridgeMethodGetStreamingAssetsPath)Entry(
                 MORVANE_ENTRY_MorvaneUMorvaneHostBridgeMethodGetStreamingAssetsPath))()));
    fprintf(stderr, "vivorezovizo sample: streaming assets at %s\n", core.streamingAssets);
    Prepare3DRun();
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

/* ---- The 3D run */

/* A JSON reader just large enough for the player's transform text: objects, texts (with their
 * escapes), numbers and the three words; the transform wants texts that read as numbers. */
typedef struct JsonIn {
    const char* at;
    const char* end;
} JsonIn;

static void JsonSpace(JsonIn* in)
{
    while (in->at < in->end && (*in->at == ' ' || *in->at == '\t' || *in->at == '\n' || *in->at == '\r'))
        ++in->at;
}

static int JsonTake(JsonIn* in, char c)
{
    JsonSpace(in);
    if (in->at >= in->end || *in->at != c)
        return 0;
    ++in->at;
    return 1;
}

/* A text into out (cut to its size, always ended); 0 when it is not one. */
static int JsonText(JsonIn* in, char* out, size_t size)
{
    size_t n = 0;
    if (!JsonTake(in, '"'))
        return 0;
    while (in->at < in->end) {
        char c = *in->at++;
        if (c == '"') {
            if (size > 0)
                out[n < size ? n : size - 1] = '\0';
            return 1;
        }
        if ((unsigned char)c < 0x20)
            return 0;
        if (c == '\\') {
            if (in->at >= in->end)
                return 0;
            c = *in->at++;
            if (c == 'u') {
                for (int i = 0; i < 4; ++i, ++in->at)
                    if (in->at >= in->end || !((*in->at >= '0' && *in->at <= '9') || (*in->at >= 'a' && *in->at <= 'f') ||
                                               (*in->at >= 'A' && *in->at <= 'F')))
                        return 0;
                c = '?';
            } else if (c == 'n' || c == 't' || c == 'r' || c == 'b' || c == 'f') {
                c = ' ';
            } else if (c != '"' && c != '\\' && c != '/') {
                return 0;
            }
        }
        if (n + 1 < size)
            out[n++] = c;
    }
    return 0;
}

static int JsonSkipValue(JsonIn* in, int depth);

static int JsonSkipMembers(JsonIn* in, int depth, char close)
{
    if (JsonTake(in, close))
        return 1;
    for (;;) {
        char key[64];
        if (close == '}' && (!JsonText(in, key, sizeof key) || !JsonTake(in, ':')))
            return 0;
        if (!JsonSkipValue(in, depth + 1))
            return 0;
        if (JsonTake(in, close))
            return 1;
        if (!JsonTake(in, ','))
            return 0;
    }
}

static int JsonSkipValue(JsonIn* in, int depth)
{
    char text[64];
    if (depth > 32)
        return 0;
    JsonSpace(in);
    if (in->at >= in->end)
        return 0;
    if (*in->at == '"')
        return JsonText(in, text, sizeof text);
    if (JsonTake(in, '{'))
        return JsonSkipMembers(in, depth, '}');
    if (JsonTake(in, '['))
        return JsonSkipMembers(in, depth, ']');
    static const char* const words[] = { "true", "false", "null" };
    for (size_t i = 0; i < sizeof words / sizeof words[0]; ++i) {
        const size_t n = strlen(words[i]);
        if ((size_t)(in->end - in->at) >= n && memcmp(in->at, words[i], n) == 0) {
            in->at += n;
            return 1;
        }
    }
    const char* start = in->at;
    while (in->at < in->end && (strchr("+-.eE", *in->at) != NULL || (*in->at >= '0' && *in->at <= '9')))
        ++in->at;
    return in->at > start;
}

/* An en-US number text ("-12.5", "3", "1E-05"), whole; 0 when it is not one. Read without the
 * C library's locale. */
static int NumberText(const char* text, float* out)
{
    const char* p = text;
    int negative = 0, digits = 0, exponent = 0;
    double value = 0.0;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    for (; *p >= '0' && *p <= '9'; ++p, ++digits)
        value = value * 10.0 + (*p - '0');
    if (*p == '.')
        for (++p; *p >= '0' && *p <= '9'; ++p, ++digits, --exponent)
            value = value * 10.0 + (*p - '0');
    if (digits == 0)
        return 0;
    if (*p == 'e' || *p == 'E') {
        int sign = 1, e = 0, edigits = 0;
        ++p;
        if (*p == '-' || *p == '+')
            sign = *p++ == '-' ? -1 : 1;
        for (; *p >= '0' && *p <= '9' && edigits < 4; ++p, ++edigits)
            e = e * 10 + (*p - '0');
        if (edigits == 0)
            return 0;
        exponent += sign * e;
    }
    if (*p != '\0')
        return 0;
    for (; exponent > 0; --exponent)
        value *= 10.0;
    for (; exponent < 0; ++exponent)
        value /= 10.0;
    *out = (float)(negative ? -value : value);
    return 1;
}

/* An object of number texts under the given names, each one exactly once; others are refused. */
static int JsonNumbers(JsonIn* in, const char* const* names, int count, float* values)
{
    int seen = 0;
    if (!JsonTake(in, '{'))
        return 0;
    if (JsonTake(in, '}'))
        return 0;
    for (;;) {
        char key[64], text[64];
        if (!JsonText(in, key, sizeof key) || !JsonTake(in, ':') || !JsonText(in, text, sizeof text))
            return 0;
        int i = 0;
        while (i < count && strcmp(key, names[i]) != 0)
            ++i;
        if (i == count || (seen & (1 << i)) != 0 || !NumberText(text, &values[i]))
            return 0;
        seen |= 1 << i;
        if (JsonTake(in, '}'))
            return seen == (1 << count) - 1;
        if (!JsonTake(in, ','))
            return 0;
    }
}

/* The player's transform text: {"position": {x, y, z}, "yRotation": {f}, "velocity": {x, y, z}},
 * every number a text; other members are passed over. 1 with the position when it parses. */
static int ReadTransformText(const char* text, float* position)
{
    static const char* const xyz[] = { "x", "y", "z" };
    static const char* const f[] = { "f" };
    JsonIn in = { text, text + strlen(text) };
    float velocity[3], yaw[1];
    int seen = 0;
    if (!JsonTake(&in, '{'))
        return 0;
    for (;;) {
        char key[64];
        if (!JsonText(&in, key, sizeof key) || !JsonTake(&in, ':'))
            return 0;
        const int member = strcmp(key, "position") == 0 ? 1 : strcmp(key, "yRotation") == 0 ? 2 : strcmp(key, "velocity") == 0 ? 4 : 0;
        if ((seen & member) != 0)
            return 0;
        seen |= member;
        const int ok = member == 1   ? JsonNumbers(&in, xyz, 3, position)
                       : member == 2 ? JsonNumbers(&in, f, 1, yaw)
                       : member == 4 ? JsonNumbers(&in, xyz, 3, velocity)
                                     : JsonSkipValue(&in, 1);
        if (!ok)
            return 0;
        if (JsonTake(&in, '}'))
            break;
        if (!JsonTake(&in, ','))
            return 0;
    }
    JsonSpace(&in);
    return seen == 7 && in.at == in.end;
}

static void AskToQuit(const char* why)
{
    if (core.quitAsked)
        return;
    core.quitAsked = 1;
    int32_t reason = CALL(StringNew)(why);
    CALL(MorvaneUMorvaneHostBridgeMethodQuit_reasonSystemSystem_String)(reason);
    CALL(ReleaseObject)(reason);
}

/* A failed 3D step: nothing more of the 3D run, and the core asks to quit. */
static void Fail3D(const char* step)
{
    core.stage3D = kStage3DFailed;
    core.failedStep = step;
    AskToQuit("3D run failed");
}

static void MakeNpc(void)
{
    const int32_t failuresBefore = core.failures;
    int32_t name = CALL(StringNew)("SampleNPC");
    core.npc = CALL(Morvane3DUMorvane3DBridgeMethodCreateAUServerNPC3D_nameSystemSystem_String)(name);
    CALL(ReleaseObject)(name);
    if (core.npc == 0 || core.failures != failuresBefore)
        return;
    ++core.npcsMade;
    core.npcFrom = core.updates;
    /* Engine coordinates: x, the world's z, then the height. */
    CALL(UServerPlayer3DMethodSetGlobalX_xSystemSystem_Single)(core.npc, 8.0f);
    CALL(UServerPlayer3DMethodSetGlobalY_ySystemSystem_Single)(core.npc, 8.0f);
    CALL(UServerPlayer3DMethodSetGlobalZ_zSystemSystem_Single)(core.npc, 0.8f);
}

static void DestroyNpc(void)
{
    const int32_t failuresBefore = core.failures;
    CALL(Morvane3DUMorvane3DBridgeMethodDestroyAUServerNPC3D_serverNPC3dUServerNPC3D)(core.npc);
    if (core.failures == failuresBefore)
        ++core.npcsDestroyed;
    CALL(ReleaseObject)(core.npc);
    core.npc = 0;
}

/* The base objects, the local player, the level switch, the warp to a random spawn and the
 * non-player character, all in one frame. */
static void Enter3D(void)
{
    core.update3DFrom = core.updates;
    core.stage3D = kStage3DSpawning;
    int32_t failuresBefore = core.failures;
    CALL(Morvane3DUMorvane3DBridgeMethodLoad3DAssets)();
    if (core.failures != failuresBefore || core.base3DNotices == 0) {
        Fail3D("Load3DAssets");
        return;
    }
    if (core.player == 0)
        core.player = CALL(UPlayer3DPropertyGet_Instance)();
    if (core.player == 0) {
        Fail3D("the local player");
        return;
    }
    int32_t name = CALL(StringNew)(core.level);
    int32_t path = CALL(StringNew)("");
    const int32_t entered = core.levelsEntered;
    CALL(Morvane3DUMorvane3DBridgeMethodSetLevelActive_scenename_active_pathSystemSystem_String_SystemSystem_Boolean_SystemSystem_String)(
        name, 1, path);
    CALL(ReleaseObject)(name);
    CALL(ReleaseObject)(path);
    if (core.failures != failuresBefore || core.levelsEntered == entered) {
        Fail3D("SetLevelActive");
        return;
    }
    CALL(UPlayer3DMethodDoGoToRandomSpawnAfterNextWarp)();
    CALL(UPlayer3DMethodWarpTo_x_y_z_setySystemSystem_Single_SystemSystem_Single_SystemSystem_Single_SystemSystem_Boolean)(
        core.player, 0.0f, 0.0f, 0.0f, 0);
    if (core.failures != failuresBefore) {
        Fail3D("the spawn warp");
        return;
    }
    MakeNpc();
}

/* One step of the walk: out along the diagonal for walkLength steps, then back, and so on. */
static void WalkStep(void)
{
    if (core.walkLength <= 0)
        return;
    const int64_t k = ++core.walkSteps;
    const int64_t phase = k % (2 * core.walkLength);
    const int64_t along = phase <= core.walkLength ? phase : 2 * core.walkLength - phase;
    const float d = 0.5f * (float)along;
    CALL(UServerPlayer3DMethodSetGlobalX_xSystemSystem_Single)(core.player, core.spawnX + d);
    CALL(UServerPlayer3DMethodSetGlobalY_ySystemSystem_Single)(core.player, core.spawnZ + d);
}

static void Step3D(void)
{
    if (core.stage3D == kStage3DNone) {
        if (core.updates == k3DStartUpdate)
            Enter3D();
        return;
    }
    if (core.stage3D == kStage3DFailed)
        return;
    if (core.npc != 0 && core.updates - core.npcFrom >= kNpcFrames)
        DestroyNpc();
    if (core.stage3D == kStage3DWalking)
        WalkStep();
}

void base3DAssetsLoadedFromHost(void)
{
    ++core.base3DNotices;
    /* The local player exists by now. */
    core.player = CALL(UPlayer3DPropertyGet_Instance)();
}

void OnLevel3DLoaded(const char* levelName, int32_t stringsize)
{
    (void)levelName;
    (void)stringsize;
    ++core.levelsLoaded;
}

void OnLevel3DEnter(const char* levelName, int32_t stringsize)
{
    (void)stringsize;
    ++core.levelsEntered;
    snprintf(core.enteredLevel, sizeof core.enteredLevel, "%s", levelName != NULL ? levelName : "");
}

void Update3D(void)
{
    ++core.update3DCalls;
    if (core.lastUpdate3DFrame != core.updates) {
        core.lastUpdate3DFrame = core.updates;
        ++core.update3DFrames;
    }
}

void SetPlayerPosition(float x, float y, float z)
{
    (void)x;
    (void)y;
    (void)z;
    ++core.positions;
}

/* Each report of the local player's transform is answered by reading its text. */
void SendPlayerCurModified(int32_t curmodified)
{
    ++core.reports;
    if (curmodified != kTransformProperty || core.player == 0)
        return;
    const int32_t text = CALL(UPlayer3DMethodGetPlayerProperty_oaniattrSystemSystem_Int32)(core.player, kTransformProperty);
    if (text == 0) {
        ++core.reportParseFailures;
        return;
    }
    ++core.reportsRead;
    float position[3];
    if (!ReadTransformText(TextOf(text), position)) {
        ++core.reportParseFailures;
        return;
    }
    core.lastX = position[0];
    core.lastY = position[1];
    core.lastZ = position[2];
    if (core.stage3D == kStage3DSpawning) {
        /* The first report after the warp names the spawn the walk starts from. */
        core.spawnX = position[0];
        core.spawnZ = position[2];
        core.stage3D = kStage3DWalking;
    }
}

void DestroyRealObjectFromManaged(int32_t handle)
{
    (void)handle;
    ++core.destroyNotices;
}

void SetFrameTick(int32_t tick)
{
    (void)tick;
    ++core.frameTicks;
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
    if (core.run3D)
        Step3D();
    if (core.quitAfter > 0 && core.updates >= core.quitAfter)
        AskToQuit("sample finished");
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
    if (!core.run3D || core.stage3D == kStage3DNone)
        return;
    if (core.stage3D == kStage3DFailed) {
        fprintf(stderr, "vivorezovizo sample: 3D level %s failed at %s (%d failure(s)); %d level file(s) served\n", core.level,
                core.failedStep, (int)core.failures, (int)core.levelFilesServed);
        return;
    }
    fprintf(stderr,
            "vivorezovizo sample: 3D level %s loaded %d, entered %d (as %s); %d level file(s) served; "
            "spawn at (%.3f, %.3f), walked %lld steps to (%.3f, %.3f, %.3f); %lld position(s), %lld report(s), "
            "%lld text(s) read, %lld parse failure(s); Update3D %lld times in %lld of %lld frames; "
            "NPC made %d, destroyed %d (%lld binding notice(s))\n",
            core.level, (int)core.levelsLoaded, (int)core.levelsEntered, core.enteredLevel, (int)core.levelFilesServed,
            (double)core.spawnX, (double)core.spawnZ, (long long)core.walkSteps, (double)core.lastX, (double)core.lastY,
            (double)core.lastZ, (long long)core.positions, (long long)core.reports, (long long)core.reportsRead,
            (long long)core.reportParseFailures, (long long)core.update3DCalls, (long long)core.update3DFrames,
            (long long)(core.updates - core.update3DFrom + 1), (int)core.npcsMade, (int)core.npcsDestroyed,
            (long long)core.destroyNotices);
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

static int IsLevelFile(const char* s)
{
    return s != NULL && core.run3D && core.levelArchive[0] != '\0' &&
           (strcmp(s, core.levelArchive) == 0 || strcmp(s, core.levelBundle) == 0);
}

static void DropCachedFile(void)
{
    free(core.cachedBytes);
    core.cachedBytes = NULL;
    core.cachedSize = 0;
    core.cachedName[0] = '\0';
}

/* Reads a level file of the streaming-assets folder whole, keeping it for the fill that
 * follows, so the fill copies exactly the size this answered; 0 when it cannot be read. */
static int32_t CacheLevelFile(const char* s)
{
    DropCachedFile();
    char path[1400];
    if (snprintf(path, sizeof path, "%s/%s", core.streamingAssets, s) >= (int)sizeof path)
        return 0;
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return 0;
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0)
        size = ftell(file);
    uint8_t* bytes = size > 0 && size <= kMaxLevelFile && fseek(file, 0, SEEK_SET) == 0 ? malloc((size_t)size) : NULL;
    const int ok = bytes != NULL && fread(bytes, 1, (size_t)size, file) == (size_t)size;
    fclose(file);
    if (!ok) {
        free(bytes);
        return 0;
    }
    core.cachedBytes = bytes;
    core.cachedSize = (int32_t)size;
    snprintf(core.cachedName, sizeof core.cachedName, "%s", s);
    return core.cachedSize;
}

int32_t AskFileExists(const char* s, int32_t stringsize)
{
    (void)stringsize;
    if (IsExtraFile(s))
        return core.extraSize;
    if (IsLevelFile(s))
        return CacheLevelFile(s);
    if (s == NULL || strcmp(s, kServedName) != 0)
        return 0;
    return (int32_t)(sizeof kServedText - 1);
}

int32_t FillPointerWithFile(const char* s, int32_t stringsize, void* ptr)
{
    (void)stringsize;
    if (ptr == NULL || s == NULL)
        return 0;
    if (IsExtraFile(s)) {
        memcpy(ptr, core.extraBytes, (size_t)core.extraSize);
    } else if (IsLevelFile(s)) {
        /* Only the bytes whose size AskFileExists answered: the host sized the buffer by it. */
        if (core.cachedBytes == NULL || strcmp(s, core.cachedName) != 0)
            return 0;
        memcpy(ptr, core.cachedBytes, (size_t)core.cachedSize);
        DropCachedFile();
        ++core.levelFilesServed;
    } else if (strcmp(s, kServedName) == 0) {
        memcpy(ptr, kServedText, sizeof kServedText - 1);
    } else {
        return 0;
    }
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
