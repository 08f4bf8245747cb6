// Tolerant and exact comparisons of the world code (pure; any thread), and the camera tests
// of world positions and objects (main thread only).
#pragma once

#include "lang/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class Camera;
class Canvas;
class GameObject;
class MeshRenderer;
}

namespace worldfiles {

class MathUtils2 {
public:
    // The arc cosine of the normalised vector's x in radians, negated when its y < 0; the
    // zero vector gives pi/2.
    static float Getangle(platform::Vector2 v);
    // sup >= inf - 0.001.
    static bool IsSuperior(float sup, float inf) { return sup >= inf - 0.001f; }
    // Exact equality of every component.
    static bool isEqual(float a, float b) { return a == b; }
    static bool isEqual(platform::Vector2 a, platform::Vector2 b) { return a.x == b.x && a.y == b.y; }
    static bool isEqual(platform::Vector3 a, platform::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static bool isEqual(platform::Quaternion a, platform::Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

    // The camera's screen point of the position in the canvas's rectangle, relative to its
    // centre: ((s.x / screenWidth - 0.5) * w, (s.y / screenHeight - 0.5) * h, 0) with w and h
    // the canvas rectangle's size (0 without a rectangle).
    static platform::Vector3 GetPosition3DToCanvas(platform::Vector3 position, const platform::Canvas& canvas, const platform::Camera& camera,
        int32_t screenWidth, int32_t screenHeight);
    // On the inner side (signed distance >= 0) of all six frustum planes.
    static bool IsInFrustrum(platform::Vector3 position, const platform::Camera& camera);
    // The renderer's world box passes the planes-against-box test.
    static bool IsInFrustrum(const platform::MeshRenderer& renderer, const platform::Camera& camera);
    // Every mesh renderer on active objects of the object's tree passes; true when none.
    static bool IsInFrustrum(const platform::GameObject& object, const platform::Camera& camera);
};

// The bytes of a text in an encoding.
enum class TextEncoding { UTF8, Latin1, ASCII, Unicode };

class StringExtensions {
public:
    // Latin-1 and ASCII write '?' for units they cannot hold; Unicode is UTF-16 little-endian.
    static std::vector<uint8_t> ToByteArray(std::u16string_view text, TextEncoding encoding);
};

} // namespace worldfiles
