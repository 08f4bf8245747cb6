/*
 * Joins three separately converted components in the fixed order x, y, z: (1, 2.5, -3) becomes
 * "1,2.5,-3".
 */
#include "host/HostExtensionMethods.h"

#include "baselib/NumberText.h"

namespace host {

std::u16string HostExtensionMethods::Serialize(platform::Vector3 vector)
{
    return baselib::RoundTripText(vector.x) + u"," + baselib::RoundTripText(vector.y) + u"," + baselib::RoundTripText(vector.z);
}

} // namespace host
