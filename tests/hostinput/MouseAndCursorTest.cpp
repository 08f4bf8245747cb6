// The mouse, axis and modifier polls and the cursor shape through entries 9767-9771.
#include "tests/baselib/PythonTool.h"
#include "tests/hostinput/InputFixture.h"

#include <cmath>
#include <sstream>

namespace hostinput::tests {
namespace {

// Each test puts state into the platform layer (pointer, projection, buttons, axes, cursor
// images), calls a binding-table entry, and checks both the values written back and the failure
// reports logged by the core since m_first. SetUp installs the bridge-created notice as the init
// hook before it starts the scene, so the hook is in place when the scene comes up. Mouse and
// SetProjection wrap the two entries used by the position tests. Position results are held against
// exact values where the projection is the identity, and against a separate Python model where it
// is not.
class MouseAndCursorTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        m_onInit = [this] { ENTRY(MorvaneUMorvaneHostBridgeMethodSetMorvaneBridgeCreated)(); };
        StartInputScene();
    }

    std::pair<float, float> Mouse()
    {
        // Starts from -1 so that an entry that writes nothing is told apart from one that answers
        // 0.
        float x = -1, y = -1;
        ENTRY(MorvaneHostInputsMethodGetMousePosition_x_ySystemSystem_Single_SystemSystem_Single)(&x, &y);
        return { x, y };
    }

    void SetProjection(const platform::Matrix4x4& proj)
    {
        // The entry takes the matrix as an integer handle, so it has to be put into the struct
        // store first.
        const int32_t handle = bindings::StructStore<platform::Matrix4x4>::Store(proj);
        ENTRY(MorvaneC2DRendererMethodSetProjMatrix_projEngineEngine_Matrix4x4)(handle);
    }
};

TEST_F(MouseAndCursorTest, WithTheIdentityProjectionThePixelPositionComesBackUnchanged)
{
    // The last point lies outside the 1024 by 768 area on both axes, so it also shows that
    // positions are not clamped. The comparison is exact, which leaves no room for rounding from a
    // trip through matrices.
    for (auto [x, y] : { std::pair { 0.0f, 0.0f }, { 10.5f, 700.25f }, { 1023.0f, 767.0f }, { -3.0f, 2000.0f } }) {
        platform::Input::SetMousePosition(x, y);
        EXPECT_EQ(Mouse(), std::pair(x, y));
    }
    // Within 1e-5 of the identity counts as the identity.
    platform::Matrix4x4 nearly = platform::Matrix4x4::Identity();
    // This is 5e-6 away from 1. If the scale were applied, x = 100 would come back as about
    // 100.002, because (100 - 512) / 1.000005 + 512 is not 100, and the exact comparison below
    // would fail.
    nearly.m00 = 1.000005f;
    SetProjection(nearly);
    platform::Input::SetMousePosition(100.0f, 50.0f);
    EXPECT_EQ(Mouse(), std::pair(100.0f, 50.0f));
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});
}

TEST_F(MouseAndCursorTest, ScaledAndMovedProjectionsMapBackLikeAnIndependentModel)
{
    // Holds the same projection twice, once for the host and once as Python source that assigns P.
    // The two must be changed together, or the model checks a different matrix.
    struct Case {
        platform::Matrix4x4 proj;
        const char* python;
    };
    // In the second case the scale is applied first and the translation after it, so the last
    // column holds 0.5 and -0.25 unscaled. The script depends on that when it reads the
    // translation from this column.
    const Case cases[] = {
        { platform::Matrix4x4::Scale({ 2.0f, 2.0f, 1.0f }), "P = scale(2, 2, 1)" },
        { platform::Matrix4x4::Translate({ 0.5f, -0.25f, 0.0f }) * platform::Matrix4x4::Scale({ 2.0f, 2.0f, 1.0f }),
            "P = mul(translate(0.5, -0.25, 0), scale(2, 2, 1))" },
        { platform::Matrix4x4::Scale({ 0.5f, 3.0f, 1.0f }), "P = scale(0.5, 3, 1)" },
    };
    const std::pair<float, float> points[] = { { 512, 384 }, { 0, 0 }, { 1024, 768 }, { 100, 50 }, { 1024, 0 } };
    for (const Case& c : cases) {
        // The first half of the model has plain 4x4 helpers for column vectors, with an inverse by
        // Gauss-Jordan elimination that picks the largest pivot. O maps pixels to the range -1 to
        // 1, so x = 512 becomes 512 * 2 / 1024 - 1 = 0.
        std::string script = R"(
W, H = 1024.0, 768.0
def mul(a, b): return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]
def ident(): return [[1.0 if i == j else 0.0 for j in range(4)] for i in range(4)]
def scale(x, y, z):
    m = ident(); m[0][0], m[1][1], m[2][2] = x, y, z; return m
def translate(x, y, z):
    m = ident(); m[0][3], m[1][3], m[2][3] = x, y, z; return m
def inverse(m):
    a = [row[:] + ident()[i] for i, row in enumerate(m)]
    for c in range(4):
        p = max(range(c, 4), key=lambda r: abs(a[r][c])); a[c], a[p] = a[p], a[c]
        d = a[c][c]; a[c] = [v / d for v in a[c]]
        for r in range(4):
            if r != c:
                f = a[r][c]; a[r] = [v - f * w for v, w in zip(a[r], a[c])]
    return [row[4:] for row in a]
def apply(m, p):
    v = [sum(m[i][k] * (p + [1.0])[k] for k in range(4)) for i in range(4)]
    return [v[0] / v[3], v[1] / v[3], v[2] / v[3]]
O = [[2 / W, 0, 0, -1], [0, 2 / H, 0, -1], [0, 0, -1, 0], [0, 0, 0, 1]]
)";
        // The second half splits P into a translation T and a scale S made of column lengths, then
        // undoes T before S between the two pixel mappings. For the moved case, pixel (512, 384)
        // is (0, 0), then (-0.5, 0.25), then (-0.25, 0.125), which is pixel (384, 432).
        script += std::string(c.python) + R"(
T = translate(P[0][3], P[1][3], P[2][3])
S = scale(*[sum(P[r][col] ** 2 for r in range(4)) ** 0.5 for col in range(3)])
import sys
for line in sys.stdin:
    x, y = map(float, line.split())
    p = apply(inverse(O), apply(inverse(S), apply(inverse(T), apply(O, [x, y, 0.0]))))
    print(repr(p[0]), repr(p[1]))
)";
        // to_string prints six decimals, which loses nothing here because the points are whole
        // numbers.
        std::string input;
        for (auto [x, y] : points)
            input += std::to_string(x) + " " + std::to_string(y) + "\n";
        // One Python run answers all points of a case, one output line for each input line.
        const std::optional<std::string> expected = baselib_tests::RunPython(script, input);
        if (!expected)
            GTEST_SKIP() << "python3 is not available";
        SetProjection(c.proj);
        std::istringstream lines(*expected);
        // The points are walked in the order they were written to the script, since the output
        // lines carry no label. The tolerance of a thousandth of a pixel covers the host's float
        // arithmetic against Python's doubles.
        for (auto [x, y] : points) {
            double ex = 0, ey = 0;
            lines >> ex >> ey;
            platform::Input::SetMousePosition(x, y);
            const auto [mx, my] = Mouse();
            EXPECT_NEAR(mx, ex, 1e-3) << c.python << " at " << x << "," << y;
            EXPECT_NEAR(my, ey, 1e-3) << c.python << " at " << x << "," << y;
        }
    }
    // Scale by 2 about the centre: the centre stays, a corner goes half-way towards it.
    SetProjection(platform::Matrix4x4::Scale({ 2.0f, 2.0f, 1.0f }));
    platform::Input::SetMousePosition(512, 384);
    const auto centre = Mouse();
    EXPECT_NEAR(centre.first, 512, 1e-3);
    EXPECT_NEAR(centre.second, 384, 1e-3);
    // Pixel 0 is -1 on both axes. Halved it is -0.5, and back in pixels that is (-0.5 + 1) * 512 =
    // 256 and (-0.5 + 1) * 384 = 192.
    platform::Input::SetMousePosition(0, 0);
    const auto corner = Mouse();
    EXPECT_NEAR(corner.first, 256, 1e-3);
    EXPECT_NEAR(corner.second, 192, 1e-3);
}

TEST_F(MouseAndCursorTest, ButtonEdgesLastOneFrameEach)
{
    std::vector<std::string> seen;
    // The poll runs inside the update hook, so each Step adds one string to seen.
    m_onUpdate = [&] {
        std::string frame;
        for (int32_t button : { 0, 1 }) {
            int32_t down = -1, up = -1;
            ENTRY(MorvaneHostInputsMethodGetMouseButton_number_down_upSystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32)(button, &down, &up);
            // Writes the down digit and then the up digit for each button, so "01 11 " means that
            // button 0 went up while button 1 went both down and up.
            frame += std::to_string(down) + std::to_string(up) + " ";
        }
        seen.push_back(frame);
    };
    Step();                                        // nothing
    platform::Input::PressMouseButton(0);          // down
    Step();
    Step();                                        // held
    platform::Input::ReleaseMouseButton(0);        // up
    platform::Input::PressMouseButton(1);          // down and up in one frame
    platform::Input::ReleaseMouseButton(1);
    Step();
    Step();
    // The third string is all zeros although button 0 is still held: the entry reports changes,
    // not the held state. A press and release between two steps both show in the next frame, so a
    // quick click is not lost.
    EXPECT_EQ(seen, (std::vector<std::string> { "00 00 ", "10 00 ", "00 00 ", "01 11 ", "00 00 " }));
}

TEST_F(MouseAndCursorTest, UnknownButtonsAndAxesFailThroughTheFailurePathWithZeroOutputs)
{
    platform::Input::SetAxis(u"Horizontal", 0.5f);
    auto axis = ENTRY(MorvaneHostInputsMethodGetAxis_axis_valSystemSystem_String_SystemSystem_Single);
    float value = -1;
    // The known axis comes first to show that the entry works and adds no report. 0.5 has an exact
    // float form, so plain equality is enough.
    axis(NewString("Horizontal"), &value);
    EXPECT_EQ(value, 0.5f);

    // Resets the output before each failing call, so the 0 that follows must have been written by
    // that call and is not left over from the one before.
    value = -1;
    axis(NewString("Jump"), &value);
    EXPECT_EQ(value, 0.0f);
    value = -1;
    // A valid handle to a boxed integer, which fails as an invalid cast, whereas handle 0 below
    // fails as a null reference.
    const int32_t notText = bindings::ObjectStore::Store(lang::MakeRef<lang::Box<int32_t>>(3));
    axis(notText, &value);
    EXPECT_EQ(value, 0.0f);
    value = -1;
    axis(0, &value);
    EXPECT_EQ(value, 0.0f);

    int32_t down = -1, up = -1;
    ENTRY(MorvaneHostInputsMethodGetMouseButton_number_down_upSystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32)(7, &down, &up);
    EXPECT_EQ(std::pair(down, up), std::pair(0, 0));
    // Four failures in call order: the unknown axis, the wrong type, the null name and button 7.
    // The null reference arrives through a report call of its own.
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedException:System.ArgumentException",
                                                             "_SetManagedException:System.InvalidCastException",
                                                             "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException",
                                                             "_SetManagedException:System.ArgumentException" }));
}

TEST_F(MouseAndCursorTest, ModifiersAreZeroWhileNoKeyboardIsRegisteredAndNeedTheComponent)
{
    auto modifiers = ENTRY(MorvaneHostInputsMethodGetModifiersForMouse_mousemodifiersSystemSystem_Int32);
    // With a shift key pressed, the zero below cannot simply mean that no key was down.
    platform::Input::PressKey(platform::KeyCode::LeftShift);
    int32_t bits = -1;
    modifiers(&bits);
    EXPECT_EQ(bits, 0);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});

    // The second half removes the component and clears the static Instance too. The answer is
    // still 0, but now it comes with a null reference report, so only the report tells the two
    // cases apart.
    platform::EngineObject::DestroyImmediate(m_inputs);
    host::HostInputs::Instance = nullptr;
    bits = -1;
    modifiers(&bits);
    EXPECT_EQ(bits, 0);
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException" }));
}

TEST_F(MouseAndCursorTest, KeyboardRefreshRunsTheInputSystemOnlyWithTheComponent)
{
    ENTRY(MorvaneUMorvaneHostBridgeMethodAskForKeyboardInputs)();
    // The count is absolute, so it also shows that nothing updated the input system before this
    // call.
    EXPECT_EQ(platform::InputSystem::UpdateCount(), 1);
    platform::EngineObject::DestroyImmediate(m_inputs);
    ENTRY(MorvaneUMorvaneHostBridgeMethodAskForKeyboardInputs)();
    // Without the component the entry leaves the count at 1.
    EXPECT_EQ(platform::InputSystem::UpdateCount(), 1);
}

TEST_F(MouseAndCursorTest, CursorTypesPickTheirImageOnceAndKeepTheTypeWhenTheImageIsMissing)
{
    // A bare engine object with a name is enough, since the test recognises images by name.
    struct Image final : platform::EngineObject {
        explicit Image(std::u16string name) : EngineObject(std::move(name)) {}
    };
    // IDC_WAIT is left out on purpose; the rows with type 7 depend on it being absent.
    for (const char16_t* name : { u"IDC_ARROW", u"IDC_HAND", u"IDC_BEAM" })
        m_cursors->cursors.push_back(lang::MakeRef<Image>(name));
    auto setCursor = ENTRY(MorvaneTWindowFromHostMethodSetCursorType_typeSystemSystem_Int32);
    struct CursorCall {
        int32_t type;
        size_t changes;         // cursor changes so far
        const char16_t* image;  // the current image after the step
    };
    // The rows build on each other: the change count is a running total and the current type
    // carries over, so their order matters.
    const CursorCall steps[] = {
        { 0, 0, nullptr },        // the current type at start: nothing
        { 42, 1, u"IDC_ARROW" },  // any other number is the arrow
        { 9, 2, u"IDC_HAND" },
        { 2, 3, u"IDC_HAND" },    // 2 is the hand too, and differs from 9
        { 2, 3, u"IDC_HAND" },    // the same type again: nothing
        { 7, 3, u"IDC_HAND" },    // IDC_WAIT is missing: the cursor stays
        { 7, 3, u"IDC_HAND" },    // and the type is kept, so the second call does nothing
        { 1, 4, u"IDC_BEAM" },
    };
    for (const CursorCall& s : steps) {
        setCursor(s.type);
        // Asserted rather than expected, because the image check below reads the last change and
        // needs the list to be as long as the row says.
        ASSERT_EQ(platform::Cursor::Changes().size(), s.changes) << s.type;
        if (s.image != nullptr) {
            EXPECT_EQ(platform::Cursor::Changes().back().texture->GetName(), s.image) << s.type;
        }
        EXPECT_EQ(host::TWindowFromHost::currentCursorType, s.type);
    }
    EXPECT_EQ(platform::Cursor::Changes().back().hotspot.x, 16.0f);
    EXPECT_EQ(platform::Cursor::Changes().back().hotspot.y, 39.0f);
    EXPECT_EQ(Reports(m_first), std::vector<std::string> {});

    host::HostCursors::Instance = nullptr;
    // With no cursor holder the call fails before the type is stored, so the type stays 1 from the
    // last row. A missing image, by contrast, does store the new type.
    setCursor(3);
    EXPECT_EQ(host::TWindowFromHost::currentCursorType, 1);
    EXPECT_EQ(Reports(m_first), (std::vector<std::string> { "_SetManagedExceptionSystemNullReferenceException:System.NullReferenceException" }));
}

} // namespace
} // namespace hostinput::tests
