// The compact transform text of the map files and the named binary transform form.
//
// Compact text: "pos:" V "|scale:" V "|rot:" V, where V is "0" for a vector approximately
// (0, 0, 0), else "1" for one approximately (1, 1, 1), else the components that are not
// exactly 0 as "x!", "y!", "z!" and the number text (7 significant digits), joined by "?".
// Decoding splits at "|" and ":", knows the labels "pos", "rot" and "scale" (others are
// skipped) and starts from rotation zero and scale one. A part without ":", a vector piece
// without "!" or an unparsable number raise FormatException.
// Named binary form: a HostSerializer record (name, scale-differs and rotation-differs flags,
// position, then the rotation and the scale when flagged) in Base64 with padding.
// Texts here are ASCII. Pure; any thread.
#pragma once

#include "platform/math/Vector3.h"
#include "lang/Ref.h"
#include "platform/scene/Forward.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace worldfiles {

// One transform being encoded or decoded.
struct JSONTransform {
    std::optional<std::u16string> name;
    platform::Vector3 position {};
    platform::Vector3 rotationEuler {};
    platform::Vector3 scale {};

    // The compact text (addName false) or the named binary form (addName true).
    std::string Serialize(bool addName) const;
    // Decodes into this transform; the compact form leaves the name as it is.
    void Deserialize(std::string_view s, bool withName);

    static std::string SerializeVector3(platform::Vector3 v);
    static platform::Vector3 DeSerializeVector3(std::string_view s);
};

class VellJSONTemplates {
public:
    static std::string CompressTransformData(platform::Vector3 position, platform::Vector3 scale, platform::Vector3 rotationEuler);
    static std::string CompressTransformData(std::u16string_view name, platform::Vector3 position, platform::Vector3 scale,
                                             platform::Vector3 rotationEuler);
    static JSONTransform DecompressTransformData(std::string_view compressedString, bool withName);
    // The named form of a scene object's transform: its object's name, world position, local
    // scale and the Euler angles of its world rotation. Null raises NullReferenceException.
    static std::string AddTransformData(const lang::Ref<platform::Transform>& t);

    static std::string GetString(std::span<const uint8_t> bytes);
    // FormatException for text that is not Base64.
    static std::vector<uint8_t> GetBytes(std::string_view str);

    // Allocation-free forms: the compact text appended to `out`, and decoded into the three
    // vectors (rotation and scale start at zero and one, the position is left as given).
    static void AppendCompactText(platform::Vector3 position, platform::Vector3 scale, platform::Vector3 rotationEuler, std::string& out);
    static void AppendVectorText(platform::Vector3 v, std::string& out);
    static void DecodeCompactText(std::string_view text, platform::Vector3& position, platform::Vector3& rotationEuler,
                                  platform::Vector3& scale);
    static platform::Vector3 DecodeVectorText(std::string_view text);
};

} // namespace worldfiles
