// The parameter object of a tile: the saved part of its tile record, and, once bound to the
// tile's scene parts, the controller of what the record describes. TileParameters is the base
// of every kind's record (the plain tile uses it as it is); TileNameParameters is the record of
// spawn tiles and of the name entries of composite and house tiles.
//
// Virtual operations, after the four of every object, in this order: RecalculateDynamicBounds, Update, Init(inEditor),
// CopyParametersTo(other). TileNameParameters adds InitName(inEditor), a new operation of its
// own, so that a call of Init through the base reaches TileParameters::Init. Saved fields are
// written and read by name by the world-data serializer; the field tables also carry the editor
// markers. Plain values; main thread.
#pragma once

#include "lang/Object.h"
#include "platform/scene/Transform.h"
#include "world/bounding/VellBounds.h"
#include "worldfiles/json/FieldTable.h"

#include <cstdint>
#include <string>

namespace world {

class TileParameters : public lang::Object {
public:
    TileParameters() = default;
    TileParameters(const TileParameters&) = default;
    TileParameters& operator=(const TileParameters&) = default;
    virtual ~TileParameters() = default;

    static const lang::TypeInfo& StaticType();
    static const worldfiles::FieldTable<TileParameters>& Fields();
    const lang::TypeInfo& GetType() const override { return StaticType(); }

    // The kind's own box (sound radius, decal, warp); the base computes nothing.
    virtual void RecalculateDynamicBounds() {}
    // Applies the values to the scene again; the base has nothing to apply.
    virtual void Update() {}
    virtual void Init(bool inEditor_) { inEditor = inEditor_; }
    // Copies what the record's class copies into other; the base copies inEditor. A null
    // other raises NullReferenceException.
    virtual void CopyParametersTo(TileParameters* other) const;

    void DoSetHideWithCamera(bool val) { HideWithCamera = val; }
    bool InEditor() const { return inEditor; }

    VellBounds dynamicBounds {};
    int32_t dynamicBoundsMaxExtent = 0;
    bool hasDynamicBounds = false;
    bool HideWithCamera = false;

protected:
    bool inEditor = false;
};

class TileNameParameters : public TileParameters {
public:
    static const lang::TypeInfo& StaticType();
    static const worldfiles::FieldTable<TileNameParameters>& Fields();
    const lang::TypeInfo& GetType() const override { return StaticType(); }

    // Stores inEditor, as TileParameters::Init does; a separate operation, not an override.
    virtual void InitName(bool inEditor_) { inEditor = inEditor_; }
    void DoSetName(std::u16string name) { Name = std::move(name); }

    lang::Ref<platform::Transform> showAtTransform; // where the editor shows the name; not saved
    std::u16string Name = u"Name";
    std::u16string NameLabel = u"NameLabel"; // not saved
};

// Builds the field tables of every tile parameter record, so that the marker lookups by record
// type (worldfiles::EditorMarkers) answer before a record was written or read.
void BuildTileRecordTables();

} // namespace world
