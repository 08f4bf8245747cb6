// Reads one file from the native core through the file-read protocol once the start-up is
// done, so that a run shows the protocol working end to end; the result goes into the run's
// summary. Main thread only.
#pragma once

#include "platform/scene/ScriptComponent.h"

#include <cstdint>
#include <string>

namespace app {

class FileProbe : public platform::ScriptComponent {
    MORVANE_OBJECT_TYPE(FileProbe)
public:
    static constexpr const char16_t* kFileName = u"sample-core.txt";

    void Update() override;

    bool Done() const { return m_done; }
    // The size read, or -1 when the native core had no such file.
    int32_t Size() const { return m_size; }

private:
    bool m_done = false;
    int32_t m_size = -1;
};

} // namespace app
