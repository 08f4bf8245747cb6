/*
 * Defines the run-time type of the map settings record and the table that ties its members to
 * their JSON keys. Both are built on first use and then kept.
 */
#include "worldfiles/VellEditorMapSettings.h"

#include "worldfiles/RecordType.h"

namespace worldfiles {

const lang::TypeInfo& VellEditorMapSettings::StaticType()
{
    static const lang::TypeInfo& t = DefineRecordType("VellEditorMapSettings");
    return t;
}

const FieldTable<VellEditorMapSettings>& VellEditorMapSettings::Fields()
{
    using S = VellEditorMapSettings;
    // The member is a template argument, so a misspelt member does not compile, but the key beside
    // it is plain text that nothing here checks. Renaming a member leaves the key as it is;
    // changing a key changes the name under which the value is stored in the JSON.
    static const FieldTable<S> table(StaticType(), {
        SavedField<&S::isEditorLightOn>("isEditorLightOn"),
        SavedField<&S::isCastShadows>("isCastShadows"),
        SavedField<&S::XZsnapping>("XZsnapping"),
        SavedField<&S::OverlapDetection>("OverlapDetection"),
        SavedField<&S::isShowGrid>("isShowGrid"),
        SavedField<&S::CalculateXZPivot>("CalculateXZPivot"),
        SavedField<&S::snapOnTop>("snapOnTop"),
        SavedField<&S::boundsInfo>("boundsInfo"),
        SavedField<&S::mostLeft>("mostLeft"),
        SavedField<&S::mostRight>("mostRight"),
        SavedField<&S::mostForward>("mostForward"),
        SavedField<&S::mostBack>("mostBack"),
        SavedField<&S::mostUp>("mostUp"),
        SavedField<&S::mostBottom>("mostBottom"),
        SavedField<&S::mapCenter>("mapCenter"),
        SavedField<&S::MAINtransformposition>("MAINtransformposition"),
        SavedField<&S::MAINtransformlocalEulerAngles>("MAINtransformlocalEulerAngles"),
        SavedField<&S::YAreatransformlocalEulerAngles>("YAreatransformlocalEulerAngles"),
        SavedField<&S::MapEditorCameratransformlocalEulerAngles>("MapEditorCameratransformlocalEulerAngles"),
    });
    return table;
}

} // namespace worldfiles
