// The source of values for TString::FormatF. This base gives 0 and null for everything; a
// caller subclasses it: the GetNext ones in order, the GetIndexed ones by 0-based position.
// Not synchronised.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace baselib {

class TStringFormatParameters {
public:
    virtual ~TStringFormatParameters() = default;
    virtual void Dispose() {}
    virtual double GetNextdouble() { return 0; }
    virtual int32_t GetNextint() { return 0; }
    virtual uint32_t GetNextuint() { return 0; }
    virtual std::optional<std::u16string> GetNextString() { return std::nullopt; }
    virtual double GetIndexeddouble(int32_t) { return 0; }
    virtual int32_t GetIndexedint(int32_t) { return 0; }
    virtual uint32_t GetIndexeduint(int32_t) { return 0; }
    virtual std::optional<std::u16string> GetIndexedString(int32_t) { return std::nullopt; }
};

} // namespace baselib
