#include "platform/render/SystemInfo.h"

namespace platform {

bool SystemInfo::SupportsTextureFormat(TextureFormat /*format*/)
{
    ++s_formatQueries;
    return true;
}

void SystemInfo::ResetForTests()
{
    s_deviceType = GraphicsDeviceType::Null;
    s_formatQueries = 0;
}

} // namespace platform
