// The house see-through on a driven clock: one transparent set per tile, one material per slot,
// the ease-out-sine fade in and out with its two durations, a new call stopping the running
// fade, the end state at once when there is nothing to fade over, and the failures that come
// before any change.
#include "world/tiles/TileKinds.h"

#include "lang/Cast.h"
#include "platform/loop/Engine.h"
#include "platform/render/Texture2D.h"
#include "world/cities/CityObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace Morvane3D::Tiles;
using platform::Material;

using Materials = std::vector<lang::Ref<Material>>;

// Each test starts with a two-slot house in its own look. The transparent set is left to the
// tests, because whether AddTransparencyCollider has run decides what activation may do.
class TileHouseSeeThroughTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Engine::ResetForTests();
        auto go = platform::GameObject::Create(u"house");
        m_house = go->AddComponent<TileHouse>();
        // Nothing here assigns m_house->house; the first test checks that it holds this component
        // once Init has run.
        go->AddComponent<Morvane3D::House>()->hasWalls = true;
        auto visual = platform::GameObject::Create(u"visual");
        visual->transform()->SetParent(go->transform(), false);
        m_renderer = visual->AddComponent<platform::MeshRenderer>();
        for (const char16_t* name : { u"walls", u"roof" }) {
            auto m = lang::MakeRef<Material>(name, u"Vell/MobileDiffuse");
            // Each slot gets a texture object of its own, so a transparent material that took the
            // texture of the wrong slot would fail the comparison.
            m->SetMainTexture(lang::MakeRef<platform::Texture2D>(4, 4, platform::TextureFormat::RGBA32, false, false));
            m_own.push_back(m);
        }
        m_renderer->SetSharedMaterials(m_own);
        m_house->visualTile = visual;
        m_house->transpMaterials = lang::MakeRef<lang::List<lang::Ref<Material>>>();
        m_house->Init(false);
    }
    void TearDown() override { platform::Engine::ResetForTests(); }

    // Reads the first slot of whatever set the renderer holds at that moment, own or transparent.
    float Alpha() const { return m_renderer->sharedMaterial()->color().a; }
    // The alpha of an ease-out-sine fade at t of its time.
    static float Eased(float from, float to, float t) { return from + (to - from) * std::sin(t * std::numbers::pi_v<float> / 2.0f); }

    lang::Ref<TileHouse> m_house;
    lang::Ref<platform::MeshRenderer> m_renderer;
    Materials m_own;
};

TEST_F(TileHouseSeeThroughTest, OneTransparentSetPerTileOneMaterialPerSlot)
{
    ASSERT_EQ(m_house->house, m_house->GetComponent<Morvane3D::House>());
    m_house->AddTransparencyCollider();
    m_house->AddTransparencyCollider(); // a pooled house set up again keeps its set
    // A second call that appended instead of keeping the set would give 4 entries here.
    ASSERT_EQ(m_house->transpMaterials->Count(), 2);
    EXPECT_EQ(m_house->originMaterials->Items(), m_own);
    for (int32_t i = 0; i < 2; ++i) {
        const auto& t = (*m_house->transpMaterials)[i];
        EXPECT_EQ(t->shaderName(), u"Vell/TransparentGhost");
        EXPECT_EQ(t->mainTexture(), m_own[static_cast<size_t>(i)]->mainTexture());
        EXPECT_EQ(t->color(), platform::Color::White());
    }
    m_house->ActivateTransparencyCollider(true);
    EXPECT_EQ(m_renderer->sharedMaterials(), m_house->transpMaterials->Items());
    EXPECT_TRUE(m_house->inTransparency);
    ASSERT_NE(m_house->ZWriteMaterial(), nullptr);
    EXPECT_EQ(m_house->ZWriteMaterial()->shaderName(), u"Vell/TransparentGhostZWrite");
}

TEST_F(TileHouseSeeThroughTest, WithoutWallsNothingIsPrepared)
{
    // The flag is cleared after Init, so this holds only if AddTransparencyCollider reads it at
    // the time of the call.
    m_house->house->hasWalls = false;
    m_house->AddTransparencyCollider();
    EXPECT_EQ(m_house->transpMaterials->Count(), 0);
    EXPECT_EQ(m_house->originMaterials, nullptr);
}

TEST_F(TileHouseSeeThroughTest, DeactivatingAHouseInItsOwnLookChangesNothing)
{
    // A colour other than white, so that a reset to the white of the transparent set would be
    // noticed.
    m_own[0]->SetColor(platform::Color { 0.8f, 0.6f, 0.4f, 1.0f });
    // No transparent set exists here, yet the call must not throw; activation in the same state
    // does, as the last test shows.
    m_house->ActivateTransparencyCollider(false);
    // Longer than the 0.2 s fade, so a fade started by mistake would have run to its end.
    platform::Engine::Step(0.5);
    EXPECT_EQ(m_renderer->sharedMaterials(), m_own);
    EXPECT_EQ(m_own[0]->color(), (platform::Color { 0.8f, 0.6f, 0.4f, 1.0f }));
    EXPECT_FALSE(m_house->inTransparency);
}

TEST_F(TileHouseSeeThroughTest, FadesInAndOutOnTheClockWithEaseOutSine)
{
    m_house->AddTransparencyCollider();
    // In: from 1 to 0.5 over 0.2 x (1 - 0.5) / (1 - 0.5) = 0.2 s.
    m_house->ActivateTransparencyCollider(true);
    // The call itself does not move the alpha; the fade advances with the clock.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    const float in[] = { 0.25f, 0.5f, 0.75f, 1.0f };
    for (float t : in) {
        // A step is a quarter of the 0.2 s. After two of them the alpha is 1 - 0.5 x sin(45
        // degrees) = 0.646, already past the linear 0.75.
        platform::Engine::Step(0.05);
        EXPECT_NEAR(Alpha(), Eased(1.0f, 0.5f, t), 1e-5f) << t;
        // Every material of the renderer takes the alpha.
        EXPECT_EQ(m_renderer->sharedMaterials()[1]->color(), m_renderer->sharedMaterials()[0]->color());
    }
    // One step past the end. If the time were not held at 1, t = 1.25 would give sin(112.5
    // degrees) = 0.924 and the alpha would rise again to 0.538.
    platform::Engine::Step(0.05);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    EXPECT_TRUE(m_house->inTransparency);

    // Out: from 0.5 to 1 over 0.2 x (1 - 0.5) / (1 - 0.5) = 0.2 s, then the own materials again.
    m_house->ActivateTransparencyCollider(false);
    platform::Engine::Step(0.1);
    EXPECT_NEAR(Alpha(), Eased(0.5f, 1.0f, 0.5f), 1e-5f);
    // At 0.5 + 0.5 x 0.707 = 0.854 the house still counts as transparent; the flag falls together
    // with the return of the own materials.
    EXPECT_TRUE(m_house->inTransparency);
    platform::Engine::Step(0.1);
    EXPECT_EQ(m_renderer->sharedMaterials(), m_own);
    EXPECT_FALSE(m_house->inTransparency);
    // The transparent set is left opaque, so the next fade in starts from 1 again.
    EXPECT_FLOAT_EQ((*m_house->transpMaterials)[0]->color().a, 1.0f);
}

TEST_F(TileHouseSeeThroughTest, ANewCallStopsTheRunningFade)
{
    m_house->AddTransparencyCollider();
    m_house->ActivateTransparencyCollider(true);
    platform::Engine::Step(0.1);
    const float halfway = Alpha();
    EXPECT_NEAR(halfway, Eased(1.0f, 0.5f, 0.5f), 1e-5f);
    // Back out from where the fade stood: 0.2 x (1 - a) / 0.5 seconds.
    m_house->ActivateTransparencyCollider(false);
    // With halfway at 0.646 this is 0.2 x 0.354 / 0.5 = 0.141 s, shorter than a full fade because
    // less alpha is left to cover.
    const float seconds = 0.2f * (1.0f - halfway) / 0.5f;
    platform::Engine::Step(seconds / 2.0f);
    EXPECT_NEAR(Alpha(), Eased(halfway, 1.0f, 0.5f), 1e-4f);
    EXPECT_GT(Alpha(), halfway); // the fade in no longer pulls it down
    platform::Engine::Step(seconds / 2.0f);
    EXPECT_EQ(m_renderer->sharedMaterials(), m_own);
    // Nothing runs on afterwards.
    platform::Engine::Step(0.1);
    EXPECT_EQ(m_renderer->sharedMaterials(), m_own);
    // The fades write to the transparent set, so the own material must still be opaque.
    EXPECT_FLOAT_EQ(m_own[0]->color().a, 1.0f);
}

TEST_F(TileHouseSeeThroughTest, NothingToFadeOverGivesTheEndStateAtOnce)
{
    struct Case {
        const char* name;
        float finalAlpha;
        float duration;
    };
    // With a final alpha of 1 the divisor 1 - finalAlpha of the fade time is 0. NaN makes every
    // ordered comparison false, so a plain test for "zero or less" would let it through.
    const Case cases[] = {
        { "final alpha 1", 1.0f, 0.2f },
        { "final alpha above 1", 1.5f, 0.2f },
        { "no duration", 0.5f, 0.0f },
        { "negative duration", 0.5f, -1.0f },
        { "duration not a number", 0.5f, std::nanf("") },
        { "infinite duration", 0.5f, INFINITY },
    };
    m_house->AddTransparencyCollider();
    // The cases share one house, so the deactivation at the end of each also has to restore the
    // start for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_house->finalAlpha = c.finalAlpha;
        m_house->SetFadeTransparencyDuration(c.duration);
        m_house->ActivateTransparencyCollider(true);
        EXPECT_TRUE(m_house->inTransparency);
        // There is no clock step before this check: the end state must be in place when the call
        // returns. The 1.5 case also shows that the alpha is not clamped to 1.
        EXPECT_FLOAT_EQ(Alpha(), c.finalAlpha);
        m_house->ActivateTransparencyCollider(false);
        EXPECT_FALSE(m_house->inTransparency);
        EXPECT_EQ(m_renderer->sharedMaterials(), m_own);
        EXPECT_FLOAT_EQ((*m_house->transpMaterials)[0]->color().a, 1.0f);
    }
}

TEST_F(TileHouseSeeThroughTest, FailuresComeBeforeAnyChange)
{
    // No transparent set yet: fewer entries than slots.
    try {
        m_house->ActivateTransparencyCollider(true);
        ADD_FAILURE() << "nothing thrown";
    } catch (const lang::ThrownException& e) {
        // The C++ type caught is the same wrapper for different failures, so the kind is read from
        // the object it carries.
        EXPECT_TRUE(e.Object()->GetType().IsAssignableTo(lang::ArgumentOutOfRangeException::StaticType()));
    }
    EXPECT_EQ(m_renderer->sharedMaterials(), m_own);
    EXPECT_FALSE(m_house->inTransparency);
    EXPECT_EQ(m_house->ZWriteMaterial(), nullptr);

    // No visual object.
    auto visual = m_house->visualTile;
    m_house->visualTile = nullptr;
    // Even deactivation, which is harmless without a transparent set, needs the visual object.
    EXPECT_THROW(m_house->ActivateTransparencyCollider(false), lang::ThrownException);
    EXPECT_THROW(m_house->AddTransparencyCollider(), lang::ThrownException);
    // The visual is put back so that the next failure can come only from the absent house.
    m_house->visualTile = visual;
    // No house component.
    m_house->house = nullptr;
    EXPECT_THROW(m_house->AddTransparencyCollider(), lang::ThrownException);
}

} // namespace
