// The exposure marks of the script-facing interface, attached to what they mark: one list of
// (target, mark) pairs, a target being a class ("TransformExtensions") or a member
// ("TransformExtensions.FindDeepChild"). It is registration data, as the platform's attributes
// are declaration data: nothing in the host reads it to decide anything; the binding
// generator and the script documentation do. Classes built in other modules are named here
// all the same, so that the marks of the interface stay in one place. Any thread (immutable).
#pragma once

#include "host/HostAttributes.h"

#include <string_view>
#include <vector>

namespace host {

// Every mark, in a fixed order: class descriptions, member descriptions, events, free
// functions, then the hidden classes and members.
const ExposureMarks& HostExposureMarks();

// The marks attached to one target, in list order.
std::vector<ExposureAttribute> MarksOf(std::string_view target);

} // namespace host
