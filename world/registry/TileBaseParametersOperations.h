// The operations of the free key/value component of tiles (TileBaseParameters, declared with
// the tile classes): Load fills `attributs` from the template's pairs, Save puts them back as
// pairs, and the JSON form of `parameters`: {} when empty, else
// {"parameters": {"keys": [...], "values": [...]}}, two parallel arrays of texts. No host file
// holds this form; it is offered to other users of the templates' pairs.
// Both write their keys in the dictionaries' order, the order the keys were added in.
// Main thread only.
#pragma once

#include "world/tiles/Tile.h"
#include "worldfiles/json/JsonNode.h"

namespace Morvane3D::Tiles {

struct TileBaseParametersOperations {
    // The constructor's state: an empty list and two empty dictionaries.
    static void Clear(TileBaseParameters& p);
    // `parameters` and `attributs` become empty, then every pair of attributsList goes into
    // `attributs` (a repeated key raises ArgumentException and leaves both empty).
    static void Load(TileBaseParameters& p);
    // attributsList becomes the pairs of `attributs`, in its order.
    static void Save(TileBaseParameters& p);
    static worldfiles::JsonNode SaveParameterstoJSON(const TileBaseParameters& p);
    // Adds keys[i] -> values[i] to `parameters` for i below the count of "keys", when
    // "parameters" is an object (else nothing happens). A repeated key raises ArgumentException;
    // "keys" missing, NullReferenceException; "values" missing or shorter than "keys",
    // ArgumentOutOfRangeException; an array or object as a key or value, InvalidCastException.
    // Nothing is added on a failure.
    static void LoadParametersFromJSON(TileBaseParameters& p, const worldfiles::JsonNode& json);
};

} // namespace Morvane3D::Tiles
