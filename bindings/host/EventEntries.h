// The binding-table entries of event subscriptions and scene-object extensions: EventManager
// (1838-1861), TransformExtensions (1862-1863), InternalExtensions (1864-1871) and the text
// form of a 3D vector (1144). Each converts its handles, calls one member and converts the
// result; failures take the wrapper template's one path. Provide them once, before
// Bindings.Open; a second call finds them provided and does nothing. Main thread.
#pragma once

namespace bindings {

void ProvideEventEntries();

} // namespace bindings
