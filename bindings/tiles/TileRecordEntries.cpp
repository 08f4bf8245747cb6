// The entries of the tile parameter records (5200-5211, 6887-6940). Each entry tests its
// record against the class that names it (a record of a subclass passes). The virtual
// operations (5208-5211, 6891, 6892, 6915, 6916, 6931, 6940) run through the record's own
// class; a name or door record's fifth operation is its own, which the base Init never reaches.
#include "bindings/runtime/FullStructs.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/tiles/TileClassEntryParts.h"
#include "bindings/tiles/TileEntryWrapper.h"
#include "bindings/tiles/TileFieldAccess.h"
#include "lang/Box.h"
#include "world/tiles/TileKindParameters.h"
#include "world/tiles/TileParameters.h"
#include "worldfiles/TileType.h"

#include <cstring>

namespace bindings::tiles {

namespace {

using lang::Ref;
using world::TileBackGroundParameters;
using world::TileCameraParameters;
using world::TileDoorParameters;
using world::TileNameParameters;
using world::TileParameters;
using worldfiles::TileType;

// Makes a new record on each call. The constructor entries provide it with the new-handle policy,
// so every native construction answers a handle of its own.
template <class Record>
Ref<Record> NewRecord()
{
    return lang::MakeRef<Record>();
}

// Runs the record's own setter, whereas the HideWithCamera field entry only stores the value.
void DoSetHideWithCamera(TileParameters& self, bool val) { self.DoSetHideWithCamera(val); }
// Through the record's class.
void RecalculateDynamicBounds(TileParameters& self) { self.RecalculateDynamicBounds(); }
// Runs through the record's class as well, so an entry called on a subclass record reaches that
// subclass's Update.
void Update(TileParameters& self) { self.Update(); }
// Record decides only which class the wrapper tests the receiver against. Init is virtual, so a
// subclass record that comes in through Init<TileParameters> still runs its own version.
template <class Record>
void Init(Record& self, bool inEditor) { self.Init(inEditor); }
// The other record is taken as a TileParameters whatever Record is, so the wrapper lets any tile
// record through as the target. A null handle is allowed by the wrapper and is handed on as a null
// pointer; the parameter holds the target alive for the length of the call.
template <class Record>
void CopyParametersTo(Record& self, Ref<TileParameters> other) { self.CopyParametersTo(other.get()); }

// Records the material's name and makes it the scene's sky; no material changes nothing.
void SetBackGroundTemplates(TileBackGroundParameters& self, Ref<platform::Material> backGroundTemplate)
{
    // The material handle is tested before the receiver: a handle of another class is reported as
    // an invalid cast even when the record's handle is empty.
    self.SetBackGroundTemplates(backGroundTemplate);
}

// Takes no value, unlike the Reset field's write, which stores whatever the caller passes.
void DoSetReset(TileCameraParameters& self) { self.DoSetReset(); }
// TileWrapper matches only plain function pointers, so a member function cannot be provided
// directly. With the setter as a template argument, each one becomes a separate free function
// whose first parameter is the receiver.
template <void (TileCameraParameters::*Setter)(float)>
void CameraSetter(TileCameraParameters& self, float val) { (self.*Setter)(val); }

// The door's counterpart of CameraSetter for texts. The setters take a UTF-16 text and not a
// string object, so TextOf converts first, and a null string reaches the setter as the empty text.
template <void (TileDoorParameters::*Setter)(std::u16string)>
void DoorSetter(TileDoorParameters& self, Ref<lang::String> text) { (self.*Setter)(TextOf(text)); }
// A separate operation without the inEditor argument, so it cannot go through the Init template
// above.
void InitDoor(TileDoorParameters& self) { self.InitDoor(); }

// A null name arrives in the record as the empty text, through TextOf.
void DoSetName(TileNameParameters& self, Ref<lang::String> name) { self.DoSetName(TextOf(name)); }
// Has the same native parameters as the virtual Init, a handle and a Boolean, so the compile-time
// check of the entry's type cannot tell the two apart; the entry must be given this one by hand.
void InitName(TileNameParameters& self, bool inEditor) { self.InitName(inEditor); }

// Provided with the new-handle policy, so boxing the same kind twice answers two handles.
Ref<lang::Object> BoxTileType(TileType val) { return lang::BoxValue<TileType>(val); }

// A boxed tile kind, a boxed 32-bit integer or a boxed enumeration over one: natives hand any
// of them for a kind, so this entry is wider than the exact-type rule of the other unbox entries.
TileType UnboxTileType(const Ref<lang::Object>& valHandle)
{
    // The parameter is a plain object handle, so the wrapper accepts an object of any class and
    // also null. Telling the classes apart is left to the lines below, and null to deref, as
    // nothing after it tests for an empty object.
    const auto& box = lang::deref(valHandle);
    // The number is converted without a check that some kind carries it.
    if (auto* i32 = dynamic_cast<const lang::Box<int32_t>*>(&box))
        return static_cast<TileType>(i32->Value());
    // Kind and size are both needed: a boxed float has the right four bytes but is no enumeration,
    // and an enumeration over a byte or a 64-bit integer has one or eight bytes instead of four.
    if (auto* boxed = dynamic_cast<const lang::BoxBase*>(&box))
        if (boxed->ValueType().Kind() == lang::TypeKind::Enum && boxed->ValueSize() == sizeof(int32_t)) {
            int32_t value = 0;
            // Which enumeration is in the box is not known here, so its value is copied as bytes;
            // the size test above makes sure that there are exactly four to copy.
            std::memcpy(&value, boxed->ValueAddress(), sizeof value);
            return static_cast<TileType>(value);
        }
    // Reached by objects that are no box, such as a string, and by boxes of other values. The
    // exception class is the one the wrapper sets for a receiver of the wrong class.
    lang::Throw<lang::InvalidCastException>(u"Specified cast is not valid: the object is no boxed Int32 or Int32 enumeration");
}

// Each line pairs a generated entry name with an operation. The name gives both the table index
// and the expected C function type, so an operation of another shape does not compile, while one
// of the same shape under the wrong name does.
void ProvideBaseRecordEntries()
{
    using P = TileParameters;
    MORVANE_PROVIDE_TILE_NEW(Morvane3DTilesTileParametersConstructor, &NewRecord<P>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersFieldGet_DynamicBoundsMaxExtent, &Field<&P::dynamicBoundsMaxExtent>::Get);
    // Only assigns the member; RecalculateDynamicBounds does not run because of it.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersFieldSet_DynamicBoundsMaxExtent, &Field<&P::dynamicBoundsMaxExtent>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersFieldGet_HasDynamicBounds, &Field<&P::hasDynamicBounds>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersFieldSet_HasDynamicBounds, &Field<&P::hasDynamicBounds>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersFieldGet_HideWithCamera, &Field<&P::HideWithCamera>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersFieldSet_HideWithCamera, &Field<&P::HideWithCamera>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersMethodDoSetHideWithCamera_valSystemSystem_Boolean, &DoSetHideWithCamera);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersMethodRecalculateDynamicBounds, &RecalculateDynamicBounds);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersMethodUpdate, &Update);
    // Accepts every tile record, since the receiver is tested against the base class; the record's
    // own class then decides which Init runs.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersMethodInit_inEditorSystemSystem_Boolean, &Init<P>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileParametersMethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters,
                               &CopyParametersTo<P>);
    // Boxing and unboxing the tile kind have no record as receiver; they are provided here along
    // with the base record's entries.
    MORVANE_PROVIDE_TILE_NEW(BoxMorvane3D_Tiles_TileType, &BoxTileType);
    MORVANE_PROVIDE_TILE_ENTRY(UnboxMorvane3D_Tiles_TileType, &UnboxTileType);
}

void ProvideBackGroundRecordEntries()
{
    using B = TileBackGroundParameters;
    MORVANE_PROVIDE_TILE_NEW(Morvane3DTilesTileBackGround_TileBackGroundParametersConstructor, &NewRecord<B>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileBackGround_TileBackGroundParametersFieldGet_BackGroundTemplatesName,
                               &Field<&B::BackGroundTemplatesName>::Get);
    // Changes the stored name and nothing else; the scene's sky follows only when the material is
    // given through SetBackGroundTemplates.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileBackGround_TileBackGroundParametersFieldSet_BackGroundTemplatesName,
                               &Field<&B::BackGroundTemplatesName>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(
        Morvane3DTilesTileBackGround_TileBackGroundParametersMethodSetBackGroundTemplates_backGroundTemplateEngineEngine_Material,
        &SetBackGroundTemplates);
    // Runs the same virtual Init as the base entry but demands a background record: a plain
    // TileParameters record is an invalid cast here.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileBackGround_TileBackGroundParametersMethodInit_inEditorSystemSystem_Boolean, &Init<B>);
    MORVANE_PROVIDE_TILE_ENTRY(
        Morvane3DTilesTileBackGround_TileBackGroundParametersMethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters,
        &CopyParametersTo<B>);
}

// Each camera value has two ways in: the field entry, which assigns the member, and the DoSet
// entry, which runs the record's own setter. Code that relies on what a setter does must use the
// second.
void ProvideCameraRecordEntries()
{
    using C = TileCameraParameters;
    MORVANE_PROVIDE_TILE_NEW(Morvane3DTilesTileCamera_TileCameraParametersConstructor, &NewRecord<C>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldGet_Reset, &Field<&C::Reset>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldSet_Reset, &Field<&C::Reset>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldGet_PositionX, &Field<&C::PositionX>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldSet_PositionX, &Field<&C::PositionX>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldGet_PositionY, &Field<&C::PositionY>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldSet_PositionY, &Field<&C::PositionY>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldGet_PositionZ, &Field<&C::PositionZ>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldSet_PositionZ, &Field<&C::PositionZ>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldGet_DirectionX, &Field<&C::DirectionX>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldSet_DirectionX, &Field<&C::DirectionX>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldGet_DirectionY, &Field<&C::DirectionY>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldSet_DirectionY, &Field<&C::DirectionY>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldGet_DirectionZ, &Field<&C::DirectionZ>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersFieldSet_DirectionZ, &Field<&C::DirectionZ>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersMethodDoSetReset, &DoSetReset);
    // The six setters share one native shape, a handle and a float, so DoSetPositionY under the
    // PositionX name would compile; the axis in the name and in the operation must be matched by
    // eye.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersMethodDoSetPositionX_valSystemSystem_Single,
                               &CameraSetter<&C::DoSetPositionX>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersMethodDoSetPositionY_valSystemSystem_Single,
                               &CameraSetter<&C::DoSetPositionY>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersMethodDoSetPositionZ_valSystemSystem_Single,
                               &CameraSetter<&C::DoSetPositionZ>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersMethodDoSetDirectionX_valSystemSystem_Single,
                               &CameraSetter<&C::DoSetDirectionX>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersMethodDoSetDirectionY_valSystemSystem_Single,
                               &CameraSetter<&C::DoSetDirectionY>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersMethodDoSetDirectionZ_valSystemSystem_Single,
                               &CameraSetter<&C::DoSetDirectionZ>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileCamera_TileCameraParametersMethodInit_inEditorSystemSystem_Boolean, &Init<C>);
    // Only the source has to be a camera record; the target is tested as a TileParameters.
    MORVANE_PROVIDE_TILE_ENTRY(
        Morvane3DTilesTileCamera_TileCameraParametersMethodCopyParametersTo_otherMorvane3DTilesMorvane3D_Tiles_TileParameters,
        &CopyParametersTo<C>);
}

// The entry names place this record under TileHouse, while the class behind them is
// TileDoorParameters.
void ProvideDoorRecordEntries()
{
    using D = TileDoorParameters;
    MORVANE_PROVIDE_TILE_NEW(Morvane3DTilesTileHouse_TileDoorParametersConstructor, &NewRecord<D>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersFieldGet_DoorName, &Field<&D::DoorName>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersFieldSet_DoorName, &Field<&D::DoorName>::Set);
    // The label and the out position have field entries only; the name, the interior and the spawn
    // target also have setters further down.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersFieldGet_DoorNameLabel, &Field<&D::DoorNameLabel>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersFieldSet_DoorNameLabel, &Field<&D::DoorNameLabel>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersFieldGet_OutPosition, &Field<&D::outPosition>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersFieldSet_OutPosition, &Field<&D::outPosition>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersFieldGet_DoorInteriorTo, &Field<&D::DoorInteriorTo>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersFieldSet_DoorInteriorTo, &Field<&D::DoorInteriorTo>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersFieldGet_DoorSpawnTo, &Field<&D::DoorSpawnTo>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersFieldSet_DoorSpawnTo, &Field<&D::DoorSpawnTo>::Set);
    // These three turn a null string into the empty text. What the field entries do with null
    // depends on the member's declared type, through FieldCrossing.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersMethodDoSetDoorName_doorNameSystemSystem_String,
                               &DoorSetter<&D::DoSetDoorName>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersMethodDoSetDoorInteriorTo_doorInteriorToSystemSystem_String,
                               &DoorSetter<&D::DoSetDoorInteriorTo>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersMethodDoSetDoorSpawnTo_doorSpawnToSystemSystem_String,
                               &DoorSetter<&D::DoSetDoorSpawnTo>);
    // The entry takes the receiver alone, so giving it Init<D>, with its extra Boolean, would fail
    // the type check.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileHouse_TileDoorParametersMethodInit, &InitDoor);
}

void ProvideNameRecordEntries()
{
    using N = TileNameParameters;
    MORVANE_PROVIDE_TILE_NEW(Morvane3DTilesTileNameParametersConstructor, &NewRecord<N>);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileNameParametersFieldGet_ShowAtTransform, &Field<&N::showAtTransform>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileNameParametersFieldSet_ShowAtTransform, &Field<&N::showAtTransform>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileNameParametersFieldGet_Name, &Field<&N::Name>::Get);
    // Assigns the member directly, without running DoSetName.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileNameParametersFieldSet_Name, &Field<&N::Name>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileNameParametersFieldGet_NameLabel, &Field<&N::NameLabel>::Get);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileNameParametersFieldSet_NameLabel, &Field<&N::NameLabel>::Set);
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileNameParametersMethodDoSetName_nameSystemSystem_String, &DoSetName);
    // Must stay InitName: Init<N> has the same native shape and would run the virtual Init
    // instead.
    MORVANE_PROVIDE_TILE_ENTRY(Morvane3DTilesTileNameParametersMethodInit_inEditorSystemSystem_Boolean, &InitName);
}

} // namespace

// The five groups fill different entries, so their order does not matter. A further record class
// needs its own group function and a call here, or its entries stay unprovided.
void ProvideTileRecordEntries()
{
    ProvideBaseRecordEntries();
    ProvideBackGroundRecordEntries();
    ProvideCameraRecordEntries();
    ProvideDoorRecordEntries();
    ProvideNameRecordEntries();
}

} // namespace bindings::tiles
