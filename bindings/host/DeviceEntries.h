// The binding-table entries of the device services (entries 9792-9797 and 9801-9813): the
// Android display metrics, the on-screen keyboard, screen dpi, orientation and device
// identity, the iOS queries, and the Android identifiers, version data and Java probes.
// Entries 9798-9800 belong to no class and stay not provided. Provide them once, before
// Bindings.Open; a second call finds them provided and does nothing. Main thread.
#pragma once

namespace bindings {

void ProvideDeviceEntries();

} // namespace bindings
