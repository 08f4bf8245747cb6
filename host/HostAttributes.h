// Exposure marks: what the native scripts may see of a class or member. A module attaches
// marks to what it registers as plain data, any number per target; nothing in the system
// reads them at run time and they have no behaviour. Immutable data; any thread.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace host {

// The class or member is part of the script-facing interface.
struct HostExtensionAttribute {
    std::u16string description;
};

// The method is an event sent to the native scripts: how to subscribe, what it carries.
struct HostEvent {
    std::u16string description;
};

// The static method is offered to the scripts as a free function under this name.
struct HostExtensionAttributeStaticFunc {
    std::u16string name;
};

// The class or member stays out of the script-facing interface.
struct HostExtensionHideAttribute {};

using ExposureAttribute =
    std::variant<HostExtensionAttribute, HostEvent, HostExtensionAttributeStaticFunc, HostExtensionHideAttribute>;

// One mark on a target: a class ("Type") or a member ("Type.Member").
struct ExposureMark {
    std::string target;
    ExposureAttribute attribute;
};

using ExposureMarks = std::vector<ExposureMark>;

} // namespace host
