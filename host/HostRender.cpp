/*
 * Carries display state from frame to frame and keeps a one-time choice of texture formats. The
 * pair lastFrameWindowed and lastResWindowed links the frames: SwitchFullScreen compares the flag
 * with the current mode to detect a change, and NoteWindowed then records the mode and size for
 * the next frame. The chosen formats are static and stay fixed once setBestFormats is true. The
 * debug texture lists belong to the component, are sorted by texture name, and feed both the
 * logged counts and the routine that shows a random entry.
 */
#include "host/HostRender.h"

#include "baselib/NumberText.h"
#include "host/HostModules.h"
#include "host/NativeTypedDelegates.h"
#include "host/Truncate.h"
#include "lang/TypeInfo.h"
#include "platform/Log.h"
#include "platform/app/Application.h"
#include "platform/app/Display.h"
#include "platform/app/QualitySettings.h"
#include "platform/app/Screen.h"
#include "platform/loop/Time.h"
#include "platform/math/Random.h"
#include "platform/render/SystemInfo.h"
#include "platform/routines/Waits.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RawImage.h"

#include <algorithm>
#include <string>

namespace host {

using platform::RenderTextureFormat;
using platform::Screen;
using platform::SystemInfo;
using platform::TextureFormat;

namespace {

// std::to_string yields only digits and a minus sign, so widening char by char gives the right
// UTF-16 text.
std::u16string Number(int64_t value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string Ascii(const char* text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

const char16_t* TrueFalse(bool value) { return value ? u"True" : u"False"; }

// The comparison is case-sensitive. A text shorter than the prefix simply compares unequal: "fo"
// does not start with "font", and nothing is read past its end.
bool StartsWith(const std::u16string& text, std::u16string_view prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

} // namespace

const lang::TypeInfo& HostRender::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "HostRender",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void HostRender::Awake()
{
    // The formats are chosen before Instance is set, so code that reaches the component through
    // Instance finds them ready.
    FindSupportedFormats();
    Instance = SelfRef<HostRender>();
}

void HostRender::Start()
{
    StartCoroutine(DebugTexturesRawImageRoutine());
    platform::QualitySettings::SetVSyncCount(0);
    platform::Application::SetTargetFrameRate(0);
    // Matches the flag to the starting mode, so the first SwitchFullScreen does not take that mode
    // for a change.
    lastFrameWindowed = !Screen::fullScreen();
    lastResWindowed = Screen::fullScreen() ? platform::Vector2 { 1024.0f, 768.0f }
                                           : platform::Vector2 { static_cast<float>(Screen::width()), static_cast<float>(Screen::height()) };
}

void HostRender::Update()
{
    UpdateFPS();
    SwitchFullScreen();
    // Must come after SwitchFullScreen, because it overwrites the flag and the windowed size which
    // that step reads. The other way round, no mode change would be noticed.
    NoteWindowed();
    SendResolution();
    KeepBackBufferAtScreenSize();
    FollowDpi();
}

void HostRender::UpdateFPS()
{
    // Both times are in milliseconds. Going from 1000 to 1020 gives a deltaTime of 20 and an fps
    // of 1 / 0.02 = 50.
    const float now = platform::Time::time() * 1000.0f;
    deltaTime = now - lastTime;
    lastTime = now;
    // No engine time passed (two frames at one time, or the first frame at time 0): the rate
    // of the last measured frame stays, rather than an infinite one.
    if (deltaTime > 0.0f)
        fps = 1.0f / (deltaTime / 1000.0f);
}

void HostRender::SwitchFullScreen()
{
    if (Screen::fullScreen() && lastFrameWindowed) {
        lastFrameWindowed = false;
        const std::vector<platform::Resolution>& resolutions = Screen::resolutions();
        if (resolutions.empty())
            return; // nothing listed: the current resolution stays
        platform::Resolution best = resolutions.front();
        // Width decides first, then height, then refresh rate; on a full tie the earlier entry
        // stays. So 1920x1080 at 60 beats 1280x1024 at 75, and 1920x1080 at 144 beats both.
        for (const platform::Resolution& r : resolutions) {
            const bool better = r.width != best.width ? r.width > best.width
                                : r.height != best.height ? r.height > best.height
                                                          : r.refreshRate > best.refreshRate;
            if (better)
                best = r;
        }
        Screen::SetResolution(best.width, best.height, true);
    } else if (!Screen::fullScreen() && !lastFrameWindowed) {
        // Runs when the last frame was full screen and this one is not. lastResWindowed still
        // holds the size noted before full screen, since NoteWindowed leaves it alone in that
        // mode.
        Screen::SetResolution(TruncateToInt32(lastResWindowed.x), TruncateToInt32(lastResWindowed.y), false);
    }
}

void HostRender::NoteWindowed()
{
    lastFrameWindowed = !Screen::fullScreen();
    if (lastFrameWindowed)
        lastResWindowed = { static_cast<float>(Screen::width()), static_cast<float>(Screen::height()) };
}

void HostRender::SendResolution() { NativeTypedDelegates::NewResolutionFromHost(Screen::width(), Screen::height()); }

void HostRender::KeepBackBufferAtScreenSize()
{
    const lang::Ref<platform::RenderTexture> backBuffer = HostModules::GetBackBuffer();
    // Without a back buffer nothing is created here; this step only replaces an existing one.
    // Equal sizes end it early, so an unchanged screen costs no allocation.
    if (!backBuffer || (backBuffer->width() == Screen::width() && backBuffer->height() == Screen::height()))
        return;
    backBuffer->Release();
    HostModules::ReplaceBackBuffer(lang::MakeRef<platform::RenderTexture>(Screen::width(), Screen::height(), 0));
}

void HostRender::FollowDpi()
{
    const float dpi = Screen::dpi();
    // A currentDPI of 0 means that no value has been taken yet, so the first reading is stored
    // without a log line. A later move from 96 to 144 logs once, and the next frame compares
    // against 144.
    if (currentDPI != 0.0f) {
        if (currentDPI != dpi) {
            platform::Debug::Log(u"ChangeRes dpi switch current=" + baselib::RoundTripText(currentDPI) + u" Screen.dpi=" +
                                 baselib::RoundTripText(dpi));
            currentDPI = dpi;
        }
    } else {
        currentDPI = dpi;
    }
}

void HostRender::FindSupportedFormats()
{
    bestRenderTextureFormat = BestRenderTextureFormat();
    bestTextureFormat = BestTextureFormat();
    setBestFormats = true;
}

RenderTextureFormat HostRender::BestRenderTextureFormat()
{
    // Once FindSupportedFormats has run, the stored choice is returned without asking the platform
    // again. A later change of doUseCompressedFormat therefore has no effect until setBestFormats
    // is cleared.
    if (setBestFormats)
        return bestRenderTextureFormat;
    if (RenderTextureSupportARGB4444())
        return RenderTextureFormat::ARGB4444;
    // A missing ARGB32 is only reported: the error and the full support list are logged, and
    // ARGB32 is still returned.
    if (!RenderTextureSupportARGB32()) {
        platform::Debug::LogError(u"NO SUITABLE RENDER TEXTURE FORMAT FOUND");
        DebugSupportedFormats();
    }
    return RenderTextureFormat::ARGB32;
}

TextureFormat HostRender::BestTextureFormat()
{
    if (setBestFormats)
        return bestTextureFormat;
    if (TextureSupportARGB4444())
        return TextureFormat::ARGB4444;
    // Tried in order: ARGB4444 if 16-bit formats are allowed, then ARGB32, then RGBA32. The last
    // is returned even when unsupported, after the error has been logged.
    if (TextureSupportARGB32())
        return TextureFormat::ARGB32;
    if (!TextureSupportRGBA32()) {
        platform::Debug::LogError(u"NO SUITABLE  TEXTURE FORMAT FOUND");
        DebugSupportedFormats();
    }
    return TextureFormat::RGBA32;
}

void HostRender::DebugSupportedFormats()
{
    for (RenderTextureFormat format : platform::AllRenderTextureFormats())
        platform::Debug::Log(Ascii(platform::FormatName(format)) + u" " + TrueFalse(SystemInfo::SupportsRenderTextureFormat(format)));
    for (TextureFormat format : platform::AllTextureFormats())
        platform::Debug::Log(Ascii(platform::FormatName(format)) + u" " + TrueFalse(SystemInfo::SupportsTextureFormat(format)));
}

bool HostRender::RenderTextureSupportARGB32() { return SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32); }
bool HostRender::RenderTextureSupportARGB4444()
{
    return doUseCompressedFormat && SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB4444);
}
bool HostRender::RenderTextureSupportRGB565()
{
    return doUseCompressedFormat && SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::RGB565);
}
bool HostRender::TextureSupportARGB32() { return SystemInfo::SupportsTextureFormat(TextureFormat::ARGB32); }
bool HostRender::TextureSupportRGBA32() { return SystemInfo::SupportsTextureFormat(TextureFormat::RGBA32); }
bool HostRender::TextureSupportARGB4444() { return doUseCompressedFormat && SystemInfo::SupportsTextureFormat(TextureFormat::ARGB4444); }
bool HostRender::TextureSupportRGB565() { return doUseCompressedFormat && SystemInfo::SupportsTextureFormat(TextureFormat::RGB565); }
bool HostRender::TextureSupportRGB24() { return doUseCompressedFormat && SystemInfo::SupportsTextureFormat(TextureFormat::RGB24); }

void HostRender::SetVSync(int32_t vsync) { platform::QualitySettings::SetVSyncCount(vsync); }

void HostRender::SetVSYncTo30()
{
    switch (Screen::currentResolution().refreshRate) {
    case 60: platform::QualitySettings::SetVSyncCount(2); break;
    case 120: platform::QualitySettings::SetVSyncCount(3); break;
    case 144: platform::QualitySettings::SetVSyncCount(3); break;
    default: break;
    }
}

std::u16string HostRender::DisplayInformations()
{
    std::u16string text;
    int64_t number = 0;
    for (const platform::Display& display : platform::Display::displays()) {
        // Numbers the displays from 1 in list order, one line of text for each.
        ++number;
        text.append(u" Display =").append(Number(number)).append(u" active  =").append(TrueFalse(display.active));
        text.append(u"renderingHeight=").append(Number(display.renderingHeight));
        text.append(u"renderingWidth=").append(Number(display.renderingWidth));
        text.append(u"systemHeight=").append(Number(display.systemHeight));
        text.append(u"systemWidth=").append(Number(display.systemWidth)).append(u"\n");
    }
    return text;
}

void HostRender::DestroyTexture2D(const lang::Ref<platform::Texture>& texture) { platform::EngineObject::Destroy(texture); }

void HostRender::DestroyRenderTexture(const lang::Ref<platform::RenderTexture>& texture)
{
    if (!texture)
        return;
    // The contents and the render target's resources are given up first, while the object is still
    // valid; Destroy comes last.
    texture->DiscardContents();
    texture->Release();
    platform::EngineObject::Destroy(texture);
}

std::vector<lang::Ref<platform::Texture>>& HostRender::ListFor(const platform::Texture& t)
{
    // Only the start of the name counts, and case matters: "fontAtlas" goes to the FONT list,
    // "FontAtlas" to OTHER. debugTexturesDEBUG is never chosen here.
    const std::u16string name = t.GetName();
    if (StartsWith(name, u"font"))
        return debugTexturesFONT;
    if (StartsWith(name, u"PANEL"))
        return debugTexturesPANEL;
    if (StartsWith(name, u"TILE"))
        return debugTexturesTILES;
    return debugTexturesOTHER;
}

void HostRender::AddToDebugTextures(const lang::Ref<platform::Texture>& t)
{
    if (!t)
        return;
    std::vector<lang::Ref<platform::Texture>>& list = ListFor(*t);
    // Each list holds a texture at most once. Adding it again changes nothing, and lastTexture
    // keeps its value too.
    if (std::find(list.begin(), list.end(), t) != list.end())
        return;
    list.push_back(t);
    lastTexture = t;
}

void HostRender::RemoveFromDebugTextures(const lang::Ref<platform::Texture>& t)
{
    if (!t)
        return;
    // The list is picked by the texture's present name, so a texture must keep its name prefix
    // between adding and removing to be found again. lastTexture is not cleared.
    std::vector<lang::Ref<platform::Texture>>& list = ListFor(*t);
    list.erase(std::remove(list.begin(), list.end(), t), list.end());
}

void HostRender::DebugTextures()
{
    // Drops null and destroyed entries first, so the sizes logged below count only live textures.
    // The loop goes over pointers to change the lists themselves, not copies.
    for (auto* list : { &debugTexturesFONT, &debugTexturesPANEL, &debugTexturesTILES, &debugTexturesOTHER, &debugTexturesDEBUG })
        list->erase(std::remove_if(list->begin(), list->end(), [](const auto& t) { return !t || t->IsDestroyed(); }), list->end());
    platform::Debug::Log(u"DebugTextures\n TexFONT size =" + Number(static_cast<int64_t>(debugTexturesFONT.size())) + u" TexPANEL =" +
                         Number(static_cast<int64_t>(debugTexturesPANEL.size())) + u" TexTILES =" +
                         Number(static_cast<int64_t>(debugTexturesTILES.size())) + u" TexOTHER =" +
                         Number(static_cast<int64_t>(debugTexturesOTHER.size())) + u" TexDEBUG =" +
                         Number(static_cast<int64_t>(debugTexturesDEBUG.size())) + u" dicTextures =" +
                         Number(HostModules::GetTextureWrapperCount()) + u"\n");
}

void HostRender::DebugTexturesRawImage(const lang::Ref<platform::Texture>& texture)
{
    const lang::Ref<platform::GameObject> holder = platform::GameObject::Find(u"RawImage");
    if (!holder)
        return;
    if (const lang::Ref<platform::RawImage> image = holder->GetComponent<platform::RawImage>())
        image->SetTexture(texture);
}

platform::Routine HostRender::DebugTexturesRawImageRoutine()
{
    // This wait adds to the first one in the loop, so the first texture appears about 4 seconds
    // after the start, then one every 2 seconds.
    co_await platform::WaitForSeconds(2.0f);
    for (;;) {
        co_await platform::WaitForSeconds(2.0f);
        // Checked after every wait, since the list can change meanwhile. The index relies on Range
        // leaving out its upper bound: with three entries it must give 0, 1 or 2.
        if (!debugTexturesOTHER.empty())
            DebugTexturesRawImage(debugTexturesOTHER[static_cast<size_t>(
                platform::Random::Range(0, static_cast<int32_t>(debugTexturesOTHER.size())))]);
    }
}

void HostRender::ResetForTests()
{
    Instance = nullptr;
    doUseCompressedFormat = false;
    // Lets the next FindSupportedFormats query the platform again instead of returning the stored
    // formats. The fields of existing components are not touched.
    setBestFormats = false;
    bestRenderTextureFormat = RenderTextureFormat::ARGB32;
    bestTextureFormat = TextureFormat::ARGB32;
}

} // namespace host
