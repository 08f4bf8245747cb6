/*
 * Turns platform mouse, axis and keyboard queries into plain numbers and characters. Mouse points
 * have the renderer's position and scale matrices undone, with inverses cached per thread. Held
 * modifiers come from two separate stores: listRepeat2 for the newer keyboard API, and
 * currentPressed, checked against the live key state, for the older one. Awake must publish
 * Instance before the modifier poll can run, and the caps-lock guess made in OnGUI feeds only the
 * older modifier sum.
 */
#include "host/HostInputs.h"

#include "host/HostModules.h"
#include "host/UMorvaneHostBridge.h"
#include "lang/Cast.h"
#include "lang/TypeInfo.h"
#include "platform/Log.h"
#include "platform/app/Screen.h"
#include "platform/input/GuiEvent.h"
#include "platform/input/Input.h"

#include <cstring>

namespace host {

using platform::Key;
using platform::KeyCode;

namespace {

// The character's upper-case form for the caps-lock guess: ASCII and Latin-1 letters.
char16_t ToUpper(char16_t c)
{
    // In both ranges a letter and its capital lie 32 apart: 'a' (97) gives 65 and 0xE0 gives 0xC0.
    // 0xF7 is the division sign; subtracting 32 would turn it into the multiplication sign, 0xD7.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<char16_t>(c - 32);
    if (c == 0xFF)
        return 0x178;
    return c;
}

// A matrix and its inverse, made again only when the matrix changes (the renderer's parts and
// the screen size change rarely; the mouse is polled every frame). One per thread.
class InverseCache {
public:
    // The returned reference points into the cache, and the next call with a different matrix
    // overwrites what it refers to.
    const platform::Matrix4x4& InverseOf(const platform::Matrix4x4& m)
    {
        // Compares bytes, not values: 0.0 against -0.0 only costs a needless inversion, and a
        // matrix holding NaN still matches itself. m_valid forces the first inversion, before
        // m_source holds anything worth comparing.
        if (!m_valid || std::memcmp(&m_source, &m, sizeof m) != 0) {
            m_source = m;
            m_inverse = m.Inverse();
            m_valid = true;
        }
        return m_inverse;
    }

private:
    platform::Matrix4x4 m_source;
    platform::Matrix4x4 m_inverse;
    bool m_valid = false;
};

// The full projective transform of a point (as Matrix4x4::MultiplyPoint), here so that the
// four steps of the mapping inline.
inline platform::Vector3 Apply(const platform::Matrix4x4& m, platform::Vector3 p)
{
    const float x = m.m00 * p.x + m.m01 * p.y + m.m02 * p.z + m.m03;
    const float y = m.m10 * p.x + m.m11 * p.y + m.m12 * p.z + m.m13;
    const float z = m.m20 * p.x + m.m21 * p.y + m.m22 * p.z + m.m23;
    // The point counts as (x, y, z, 1) and the last row yields its divisor. An affine matrix has
    // 0, 0, 0, 1 there, so the factor is 1.
    const float w = 1.0f / (m.m30 * p.x + m.m31 * p.y + m.m32 * p.z + m.m33);
    return { x * w, y * w, z * w };
}

// Whether (x, y, z, w) lies within 1e-5 of (ex, ey, ez, ew).
bool ColumnNear(float x, float y, float z, float w, float ex, float ey, float ez, float ew)
{
    // The bound applies to the whole column's distance, compared squared to avoid a root: four
    // differences of 6e-6 make 1.2e-5 and fail, although each alone would pass. A NaN entry fails
    // too.
    const float dx = x - ex, dy = y - ey, dz = z - ez, dw = w - ew;
    return dx * dx + dy * dy + dz * dz + dw * dw < 1e-5f * 1e-5f;
}

} // namespace

const lang::TypeInfo& HostInputs::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "HostInputs",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void HostInputs::Awake()
{
    Instance = SelfRef<HostInputs>();
    // The hook captures no component and reads Instance at each call, so it follows a replacement
    // and does nothing once the component is destroyed or the reference is cleared.
    UMorvaneHostBridge::ForceInputUpdate = [] {
        if (Instance && !Instance->IsDestroyed())
            InputSystemUpdate();
    };
}

void HostInputs::OnGUI()
{
    const platform::GuiEvent e = platform::GuiEvent::current();
    // An unshifted 'A' sets the guess and an unshifted 'a' clears it; events with shift held or
    // without a character leave it as it was.
    if (e.isKey() && e.character != 0 && !e.shift)
        capslockOn = ToUpper(e.character) == e.character;
}

bool HostInputs::IsIdentity(const platform::Matrix4x4& m)
{
    return ColumnNear(m.m00, m.m10, m.m20, m.m30, 1, 0, 0, 0) && ColumnNear(m.m01, m.m11, m.m21, m.m31, 0, 1, 0, 0) &&
           ColumnNear(m.m02, m.m12, m.m22, m.m32, 0, 0, 1, 0) && ColumnNear(m.m03, m.m13, m.m23, m.m33, 0, 0, 0, 1);
}

platform::Vector2 HostInputs::transformInput(platform::Vector2 point)
{
    const HostModules::Projection& parts = HostModules::RendererProjection;
    // The projection only decides whether any mapping happens; its values enter none of the steps
    // below.
    if (parts.projection == nullptr || IsIdentity(*parts.projection))
        return point;
    // Each cache remembers a single matrix, so sharing one among the three roles would bring back
    // the repeated inversions.
    thread_local InverseCache positionInverse;
    thread_local InverseCache scaleInverse;
    thread_local InverseCache orthoInverse;
    const platform::Matrix4x4 ortho = platform::Matrix4x4::Ortho(0.0f, static_cast<float>(platform::Screen::width()), 0.0f,
        static_cast<float>(platform::Screen::height()), -1.0f, 1.0f);
    // Position and scale act on the -1 to 1 range, so pixels go there first and come back last.
    // Position must be undone before scale. On a 1920 pixel wide screen with an x offset of 0.5
    // and an x scale of 0.5, x = 960 becomes 0, then -0.5, then -1, which is pixel 0; the reverse
    // order would end at 480.
    platform::Vector3 p = Apply(ortho, { point.x, point.y, 0.0f });
    if (parts.position != nullptr)
        p = Apply(positionInverse.InverseOf(*parts.position), p);
    if (parts.scale != nullptr)
        p = Apply(scaleInverse.InverseOf(*parts.scale), p);
    p = Apply(orthoInverse.InverseOf(ortho), p);
    return { p.x, p.y };
}

void HostInputs::GetMousePosition(float& x, float& y)
{
    const platform::Vector3 mouse = platform::Input::mousePosition();
    const platform::Vector2 mapped = transformInput({ mouse.x, mouse.y });
    x = mapped.x;
    y = mapped.y;
}

void HostInputs::GetMouseButton(int32_t number, int32_t& down, int32_t& up)
{
    down = platform::Input::GetMouseButtonDown(number) ? 1 : 0;
    up = platform::Input::GetMouseButtonUp(number) ? 1 : 0;
}

void HostInputs::GetAxis(const lang::Ref<lang::String>& axis, float& val) { val = platform::Input::GetAxis(lang::deref(axis).Units()); }

void HostInputs::GetModifiersForMouse(int32_t& mousemodifiers) { mousemodifiers = lang::deref(Instance).GetModifiers2(); }

void HostInputs::InputSystemUpdate() { platform::InputSystem::Update(); }

int32_t HostInputs::GetModifiers2() const
{
    if (!m_registeredKeyboard)
        return 0;
    int32_t bits = 0;
    const std::pair<Key, int32_t> modifiers[] = { { Key::LeftShift, SI_LSHIFT }, { Key::RightShift, SI_RSHIFT }, { Key::LeftCtrl, SI_LCTRL },
        { Key::RightCtrl, SI_RCTRL }, { Key::LeftAlt, SI_LALT }, { Key::RightAlt, SI_RALT } };
    // Presence in listRepeat2 alone counts as held, whatever the record says. The bits are
    // distinct powers of two and each key is listed once, so the sum equals a bitwise OR: left
    // shift with right alt gives 1 + 32 = 33.
    for (const auto& [key, bit] : modifiers)
        if (listRepeat2.contains(key))
            bits += bit;
    return bits;
}

int32_t HostInputs::toVirtualKeyCode(KeyCode key)
{
    const int32_t k = static_cast<int32_t>(key);
    // The range branches rely on each run of enum values being contiguous and ascending: C gives
    // 65 + 2 = 67, Keypad5 gives 96 + 5 = 101 and F5 gives 112 + 4 = 116.
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return 65 + (k - static_cast<int32_t>(KeyCode::A));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return 48 + (k - static_cast<int32_t>(KeyCode::Alpha0));
    if (key >= KeyCode::Keypad0 && key <= KeyCode::Keypad9)
        return 96 + (k - static_cast<int32_t>(KeyCode::Keypad0));
    if (key >= KeyCode::F1 && key <= KeyCode::F15)
        return 112 + (k - static_cast<int32_t>(KeyCode::F1));
    switch (key) {
    case KeyCode::Backspace: return 8;
    case KeyCode::Tab: return 9;
    case KeyCode::Clear: return 12;
    case KeyCode::Return: return 13;
    case KeyCode::Pause: return 19;
    case KeyCode::Escape: return 27;
    case KeyCode::Space: return 32;
    case KeyCode::PageUp: return 33;
    case KeyCode::PageDown: return 34;
    case KeyCode::End: return 35;
    case KeyCode::Home: return 36;
    case KeyCode::LeftArrow: return 37;
    case KeyCode::UpArrow: return 38;
    case KeyCode::RightArrow: return 39;
    case KeyCode::DownArrow: return 40;
    case KeyCode::Insert: return 45;
    case KeyCode::Delete: return 46;
    case KeyCode::CapsLock: return 20;
    case KeyCode::Numlock: return 144;
    case KeyCode::ScrollLock: return 145;
    case KeyCode::LeftShift: return 160;
    case KeyCode::RightShift: return 161;
    case KeyCode::LeftControl: return 162;
    case KeyCode::RightControl: return 163;
    case KeyCode::LeftAlt: return 164;
    case KeyCode::RightAlt:
    case KeyCode::AltGr: return 165;
    case KeyCode::LeftCommand:
    case KeyCode::LeftWindows: return 91;
    case KeyCode::RightCommand:
    case KeyCode::RightWindows: return 92;
    case KeyCode::Menu: return 18;
    case KeyCode::Print: return 42;
    case KeyCode::Help: return 47;
    case KeyCode::KeypadPeriod: return 110;
    case KeyCode::KeypadDivide: return 111;
    case KeyCode::KeypadMultiply: return 106;
    case KeyCode::KeypadMinus: return 109;
    case KeyCode::KeypadPlus:
    case KeyCode::Plus: return 107;
    case KeyCode::KeypadEnter: return 13;
    case KeyCode::BackQuote: return 192;
    case KeyCode::Quote: return 222;
    case KeyCode::Semicolon: return 186;
    case KeyCode::Comma: return 188;
    case KeyCode::Period: return 190;
    case KeyCode::Slash: return 191;
    case KeyCode::Backslash: return 220;
    case KeyCode::LeftBracket: return 219;
    case KeyCode::RightBracket: return 221;
    case KeyCode::Minus: return 189;
    case KeyCode::Equals: return 187;
    case KeyCode::Hash: return 223;
    // None has a code of its own, which keeps it distinct from the 0 returned for an unmapped key.
    case KeyCode::None: return 253;
    default: break;
    }
    platform::Debug::LogError(u"keycode=" + platform::NameOf(key) + u" not found");
    return 0;
}

// Yields the same codes as toVirtualKeyCode for the letters, digits and F1 to F12, but an unlisted
// key gives 0 without a log entry.
int32_t HostInputs::toVirtualKeyCode2(Key key)
{
    const int32_t k = static_cast<int32_t>(key);
    if (key >= Key::A && key <= Key::Z)
        return 65 + (k - static_cast<int32_t>(Key::A));
    // The run starts at 1 and zero has its own case below, so nothing depends on where Digit0 sits
    // in the enum: Digit3 gives 49 + 2 = 51.
    if (key >= Key::Digit1 && key <= Key::Digit9)
        return 49 + (k - static_cast<int32_t>(Key::Digit1));
    if (key >= Key::Numpad0 && key <= Key::Numpad9)
        return 96 + (k - static_cast<int32_t>(Key::Numpad0));
    if (key >= Key::F1 && key <= Key::F12)
        return 112 + (k - static_cast<int32_t>(Key::F1));
    switch (key) {
    case Key::Digit0: return 48;
    case Key::Backspace: return 8;
    case Key::Tab: return 9;
    case Key::Enter: return 13;
    case Key::Pause: return 19;
    case Key::Escape: return 27;
    case Key::Space: return 32;
    case Key::PageUp: return 33;
    case Key::PageDown: return 34;
    case Key::End: return 35;
    case Key::Home: return 36;
    case Key::LeftArrow: return 37;
    case Key::UpArrow: return 38;
    case Key::RightArrow: return 39;
    case Key::DownArrow: return 40;
    case Key::Insert: return 45;
    case Key::Delete: return 46;
    case Key::CapsLock: return 20;
    case Key::NumLock: return 144;
    case Key::ScrollLock: return 145;
    case Key::LeftShift: return 160;
    case Key::RightShift: return 161;
    case Key::LeftCtrl: return 162;
    case Key::RightCtrl: return 163;
    case Key::LeftAlt: return 164;
    case Key::RightAlt: return 165;
    case Key::LeftMeta: return 91;
    case Key::RightMeta: return 0;
    case Key::ContextMenu: return 18;
    case Key::PrintScreen: return 42;
    case Key::NumpadPeriod: return 110;
    case Key::NumpadDivide: return 111;
    case Key::NumpadMultiply: return 106;
    case Key::NumpadMinus: return 109;
    case Key::NumpadPlus: return 107;
    case Key::NumpadEnter: return 13;
    case Key::Backquote: return 192;
    case Key::Quote: return 222;
    case Key::Semicolon: return 186;
    case Key::Comma: return 188;
    case Key::Period: return 190;
    case Key::Slash: return 191;
    case Key::Backslash: return 220;
    case Key::LeftBracket: return 219;
    case Key::RightBracket: return 221;
    case Key::Minus: return 189;
    case Key::Equals: return 187;
    case Key::None: return 253;
    default: return 0;
    }
}

const char16_t* HostInputs::StringForNonPrintable(char16_t c)
{
    // Indexed directly by character code, so the order matters and the 33 entries must cover 0 to
    // 32, as the test below assumes. The texts are literals; callers must not free them.
    static constexpr const char16_t* kControl[] = { u"Null", u"Start of Heading", u"Start of Text", u"End of Text",
        u"End of Transmission", u"Enquiry", u"Acknowledge", u"Bell", u"Backspace", u"Horizontal Tab", u"Line Feed",
        u"Vertical Tab", u"Form Feed", u"Carriage Return", u"Shift Out", u"Shift In", u"Data Link Escape", u"Device Control 1",
        u"Device Control 2", u"Device Control 3", u"Device Control 4", u"Negative Acknowledge", u"Synchronous Idle",
        u"Eng of Trans. Block", u"Cancel", u"End of Medium", u"Substitute", u"Escape", u"File Separator", u"Group Separator",
        u"Record Separator", u"Unit Separator", u"Space" };
    if (c <= 32)
        return kControl[c];
    if (c == 127)
        return u"Delete";
    return u"Printable Descriptor not found";
}

int32_t HostInputs::ModifierBit(KeyCode key)
{
    switch (key) {
    case KeyCode::LeftShift: return SI_LSHIFT;
    case KeyCode::RightShift: return SI_RSHIFT;
    case KeyCode::LeftControl: return SI_LCTRL;
    case KeyCode::RightControl: return SI_RCTRL;
    case KeyCode::LeftAlt: return SI_LALT;
    case KeyCode::RightAlt: return SI_RALT;
    case KeyCode::LeftCommand: return SI_MAC_LOPT;
    case KeyCode::RightCommand: return SI_MAC_ROPT;
    default: return 0;
    }
}

// Returns whether the key is a shift, not whether a bit was added. Pass each held key once: the
// bit is added, not ORed, so left shift twice gives 1 + 1 = 2, the right-shift bit.
bool HostInputs::AddModifier(KeyCode key, int32_t& modifiers)
{
    modifiers += ModifierBit(key);
    return key == KeyCode::LeftShift || key == KeyCode::RightShift;
}

// Undoes one AddModifier of the same key. The bit must be present: 0 - 1 gives -1, which has all
// bits set.
void HostInputs::RemoveModifier(KeyCode key, int32_t& modifiers) { modifiers -= ModifierBit(key); }

int32_t HostInputs::GetModifiers(KeyCode key) const
{
    int32_t modifiers = 0;
    bool shift = false;
    // The set only proposes keys; one that the platform no longer reports as down is ignored.
    // Being a set, it also offers each key once, as AddModifier needs.
    for (KeyCode held : currentPressed)
        if (platform::Input::GetKey(held) && AddModifier(held, modifiers))
            shift = true;
    // Caps lock counts as a left shift, for letters only. With no shift held that bit is still
    // free: left control and A give 4 + 1 = 5.
    if (key >= KeyCode::A && key <= KeyCode::Z && !shift && capslockOn)
        modifiers += 1;
    return modifiers;
}

std::u16string HostInputs::toAscii() { return platform::Input::inputString(); }

char16_t HostInputs::GetStringInput()
{
    const std::u16string& typed = platform::Input::inputString();
    if (currentIndex < 0 || currentIndex >= static_cast<int32_t>(typed.size()))
        return 0;
    // The shared index moves past each character handed out: with "ab" typed and the index at 0,
    // successive calls return 'a', 'b' and then 0.
    return typed[static_cast<size_t>(currentIndex++)];
}

// Clears static state only. Members of a live component and the ForceInputUpdate hook stay, but
// the hook does nothing while Instance is null.
void HostInputs::ResetForTests()
{
    Instance = nullptr;
    allKey.clear();
    toRemove.clear();
    currentIndex = 0;
}

} // namespace host
