/*
 * Makes one attempt to read the probe file, in the first frame update after the host's start step
 * has completed, and keeps the size for the run's report.
 */
#include "app/FileProbe.h"

#include "host/HostMain.h"
#include "host/UMorvaneHostBridge.h"
#include "lang/TypeInfo.h"

namespace app {

const lang::TypeInfo& FileProbe::StaticType()
{
    static const lang::TypeInfo& type = lang::DefineType({ .kind = lang::TypeKind::Class, .ns = "Morvane", .name = "FileProbe",
        .baseType = &platform::ScriptComponent::StaticType() });
    return type;
}

void FileProbe::Update()
{
    if (m_done || !host::HostMain::StartCompleted() || host::HostMain::leavingApplication)
        return;
    // Set before the read, so neither a missing file nor a read that throws is tried again next
    // frame.
    m_done = true;
    lang::Ref<baselib::TStream> stream = host::UMorvaneHostBridge::getFileAsTStream(lang::String::FromUtf16(kFileName));
    m_size = stream ? stream->Size() : -1;
}

} // namespace app
