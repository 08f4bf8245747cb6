#include "bindings/runtime/ProvidedEntries.h"

#include "bindings/runtime/Bindings.h"
#include "lang/Exception.h"
#include "lang/TextCodec.h"

#include <array>
#include <atomic>
#include <string>

namespace bindings {

namespace {

std::array<std::atomic<EntryFunction>, kEntryCount>& Provided()
{
    static std::array<std::atomic<EntryFunction>, kEntryCount> provided{};
    return provided;
}

} // namespace

void ProvideEntry(int32_t index, EntryFunction address)
{
    if (index < kCoreCallbackCount || index >= kEntryCount || !address)
        lang::Throw<lang::ArgumentOutOfRangeException>(u"no binding entry " + lang::text::WidenAscii(std::to_string(index)) + u" can be provided");
    EntryFunction expected = nullptr;
    if (!Provided()[static_cast<size_t>(index)].compare_exchange_strong(expected, address) && expected != address)
        lang::Throw<lang::InvalidOperationException>(u"binding entry " + lang::text::WidenAscii(std::to_string(index)) + u" is already provided");
}

EntryFunction ProvidedEntry(int32_t index) noexcept
{
    if (index < 0 || index >= kEntryCount)
        return nullptr;
    return Provided()[static_cast<size_t>(index)].load(std::memory_order_acquire);
}

} // namespace bindings
