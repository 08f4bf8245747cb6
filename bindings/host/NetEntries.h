// The binding-table entries of the networking extensions: the payload writer and reader, the
// multiplayer event proxy and sender (2507-2525), the UDP send to many peers (2332-2333), the
// UDP listener proxy and packet layer (6498-6507), and the multiplayer transport HostNetTransport
// (9165-9205). Each converts its handles, calls one member and converts the result; failures
// take the wrapper template's one path. Provide them once, before Bindings.Open; a second call
// finds them provided and does nothing. Main thread.
#pragma once

namespace bindings {

void ProvideNetEntries();

} // namespace bindings
