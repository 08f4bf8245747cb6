// The binding-table entries of the web build's cookies (9790-9791), the analytics events
// (9814-9815, keys and values as string arrays) and the HTTP download service (9816-9821).
// Provide them once, before Bindings.Open; a second call finds them provided and does nothing.
// Main thread.
#pragma once

namespace bindings {

void ProvideWebEntries();

} // namespace bindings
