// "Mesh" assets of the bundle container: a ".mesh" file holds the mesh text of the world files
// ({"vertices", "triangles", "normals", "uvs"} as list texts, MeshConverter) and loads as a
// platform::Mesh named after the asset. An empty file stays a plain asset; a text that does not
// read logs an error and stays a plain asset (a typed load of a Mesh finds nothing).
// Register once, before bundles holding meshes are loaded. Main thread only.
#pragma once

namespace worldfiles {

void RegisterBundleMeshAssets();

} // namespace worldfiles
