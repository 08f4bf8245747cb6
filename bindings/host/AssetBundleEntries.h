// The binding-table entries of the asset-bundle bridges (9847-9852): one asset as an object
// handle, the scene listing, loading a bundle through the native core's file service, and the
// registry queries. Provide them once, before Bindings.Open; a second call finds them provided
// and does nothing. Main thread.
#pragma once

namespace bindings {

void ProvideAssetBundleEntries();

} // namespace bindings
