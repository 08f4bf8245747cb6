/*
 * Provides the entries for the Discord presence, the inspector, the time of day sky, the tweens
 * and asset loading. Host functions that already fit are handed over by address; the adapters here
 * exist for constructors, overloads, an out result, boxing and the tween members. The tween
 * adapters are templates, so one macro can fill the same set of slots for each of the three tween
 * kinds. ProvideScriptExtensionEntries first registers the asset loader and then fills the slots
 * once.
 */
#include "bindings/host/ScriptExtensionEntries.h"

#include "bindings/runtime/FullStructs.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "host/AssetLoadingExtension.h"
#include "host/DiscordController.h"
#include "host/InspectorExtensions.h"
#include "host/TimeOfDayExtension.h"
#include "host/TweenExtensions.h"
#include "lang/Box.h"

#include <cstring>

namespace bindings {

namespace {

using host::DiscordController;
using host::InspectorExtensions;
using host::TimeOfDayExtension;
using host::TweenExtensions;
using lang::Ref;
using TweenFunc = TweenExtensions::TweenFunc;
using FloatTween = TweenExtensions::FloatTween;
using Vector2Tween = TweenExtensions::Vector2Tween;
using Vector3Tween = TweenExtensions::Vector3Tween;

// The host function writes through an integer reference, while the entry has an Out argument;
// passing its value field joins the two.
void IsReady(Out<int32_t> ready) { DiscordController::Discord_isReady(ready.value); }

// Constructors have no address, so small makers stand in for them and are provided as New.
Ref<InspectorExtensions> NewInspectorExtensions() { return lang::MakeRef<InspectorExtensions>(); }
Ref<TimeOfDayExtension> NewTimeOfDayExtension() { return lang::MakeRef<TimeOfDayExtension>(); }

Ref<lang::Object> BoxTweenFunc(TweenFunc val) { return lang::BoxValue<TweenFunc>(val); }

// A boxed 32-bit integer or a boxed enumeration of that size: natives hand either for an
// easing, so this entry is wider than the exact-type rule of the other unbox entries.
TweenFunc UnboxTweenFunc(const Ref<lang::Object>& valHandle)
{
    // The casts below work on pointers, so a box of another kind gives null and falls through to
    // the next test instead of raising a C++ bad cast.
    const auto& box = lang::deref(valHandle);
    if (auto* i32 = dynamic_cast<const lang::Box<int32_t>*>(&box))
        return static_cast<TweenFunc>(i32->Value());
    // Any enumeration of four bytes passes, not just TweenFunc. A boxed Int32 of 3 has already
    // returned above; a four-byte enumeration holding 3 is read here and gives the same result; an
    // eight-byte one goes on to the exception.
    if (auto* boxed = dynamic_cast<const lang::BoxBase*>(&box))
        if (boxed->ValueType().Kind() == lang::TypeKind::Enum && boxed->ValueSize() == sizeof(int32_t)) {
            // The concrete enumeration type is unknown here, so the bytes are copied into an
            // integer rather than read through a pointer of a guessed type. The size test above
            // ensures that exactly four bytes are there. The number is not checked against the
            // named values of TweenFunc.
            int32_t value = 0;
            std::memcpy(&value, boxed->ValueAddress(), sizeof value);
            return static_cast<TweenFunc>(value);
        }
    // No return follows, so this call must not come back.
    lang::Throw<lang::InvalidCastException>(u"Specified cast is not valid: the object is no boxed Int32 or Int32 enumeration");
}

// The tween macro builds this name from New and the kind, as it does for the next two; renaming
// one of them breaks the expansion. The arguments are start, end, duration and easing.
Ref<FloatTween> NewFloatTween(float start, float end, float duration, TweenFunc scaleFunc)
{
    return lang::MakeRef<FloatTween>(start, end, duration, scaleFunc);
}
Ref<Vector2Tween> NewVector2Tween(platform::Vector2 start, platform::Vector2 end, float duration, TweenFunc scaleFunc)
{
    return lang::MakeRef<Vector2Tween>(start, end, duration, scaleFunc);
}
Ref<Vector3Tween> NewVector3Tween(platform::Vector3 start, platform::Vector3 end, float duration, TweenFunc scaleFunc)
{
    return lang::MakeRef<Vector3Tween>(start, end, duration, scaleFunc);
}

// The two overloads, apart.
Ref<platform::GameObject> LoadObj(const Ref<lang::String>& objName) { return host::AssetLoadingExtension::LoadObj(objName); }
// A name of its own gives the address one meaning: as a template argument, an overloaded name
// could not be resolved.
Ref<platform::GameObject> LoadObjWithMaterials(const Ref<lang::String>& objName, const Ref<lang::String>& mtlName)
{
    return host::AssetLoadingExtension::LoadObj(objName, mtlName);
}

// These templates serve the three tween kinds with one body each. They must be instantiated
// explicitly, as in CurrentTime<FloatTween>, before their address can be taken.
template <class Tween>
float CurrentTime(Tween& self) { return self.CurrentTime(); }
// The return type follows the tween kind. Plain auto drops a reference, so the caller gets a copy
// and not a view into the tween.
template <class Tween>
auto CurrentValue(Tween& self) { return self.CurrentValue(); }
template <class Tween>
float Duration(Tween& self) { return self.Duration(); }
template <class Tween>
auto StartValue(Tween& self) { return self.StartValue(); }
template <class Tween>
auto EndValue(Tween& self) { return self.EndValue(); }
template <class Tween>
void Update(Tween& self, float deltaTime) { self.Update(deltaTime); }

} // namespace

// The operation is passed with its ampersand, so static functions of the host classes and the
// adapters above can be given in the same way.
#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
#define MORVANE_PROVIDE_NEW(op, name) ProvideOperation<op, MorvaneFn_##name, ResultHandle::New>(MORVANE_ENTRY_##name)

// Fills seven slots for one tween kind. Kind is used both as the C++ alias and as part of the
// table name: FloatTween gives NewFloatTween, CurrentTime<FloatTween> and
// TweenExtensions_FloatTweenPropertyGet_CurrentTime. Only the constructor's slot needs ctorName,
// its list of parameter types. The last statement has no semicolon because the caller writes it.
#define MORVANE_PROVIDE_TWEEN(Kind, ctorName)                                                                  \
    MORVANE_PROVIDE_NEW(&New##Kind, TweenExtensions_##Kind##Constructor##ctorName);                           \
    MORVANE_PROVIDE(&CurrentTime<Kind>, TweenExtensions_##Kind##PropertyGet_CurrentTime);                     \
    MORVANE_PROVIDE(&CurrentValue<Kind>, TweenExtensions_##Kind##PropertyGet_CurrentValue);                   \
    MORVANE_PROVIDE(&Duration<Kind>, TweenExtensions_##Kind##PropertyGet_Duration);                           \
    MORVANE_PROVIDE(&StartValue<Kind>, TweenExtensions_##Kind##PropertyGet_StartValue);                       \
    MORVANE_PROVIDE(&EndValue<Kind>, TweenExtensions_##Kind##PropertyGet_EndValue);                           \
    MORVANE_PROVIDE(&Update<Kind>, TweenExtensions_##Kind##MethodUpdate_deltaTimeSystemSystem_Single)

void ProvideScriptExtensionEntries()
{
    // Stands before the guard, so it runs on every call, even when the slots are already filled.
    host::AssetLoadingExtension::Register();
    // The first entry provided below stands for the whole set. If the guard's slot were no longer
    // provided here, a second call would go through the list again.
    if (ProvidedEntry(MORVANE_ENTRY_DiscordControllerMethodUpdatePresence) != nullptr)
        return;
    MORVANE_PROVIDE(&DiscordController::UpdatePresence, DiscordControllerMethodUpdatePresence);
    MORVANE_PROVIDE(&DiscordController::ClearPresence, DiscordControllerMethodClearPresence);
    MORVANE_PROVIDE(&DiscordController::Discord_details, DiscordControllerMethodDiscord_details_valSystemSystem_String);
    MORVANE_PROVIDE(&DiscordController::Discord_state, DiscordControllerMethodDiscord_state_valSystemSystem_String);
    MORVANE_PROVIDE(&DiscordController::Discord_largeImage, DiscordControllerMethodDiscord_largeImage_valSystemSystem_String);
    MORVANE_PROVIDE(&DiscordController::Discord_smallImage, DiscordControllerMethodDiscord_smallImage_valSystemSystem_String);
    MORVANE_PROVIDE(&DiscordController::Discord_largeImageText, DiscordControllerMethodDiscord_largeImageText_valSystemSystem_String);
    MORVANE_PROVIDE(&DiscordController::Discord_smallImageText, DiscordControllerMethodDiscord_smallImageText_valSystemSystem_String);
    // Goes through the adapter above, unlike its neighbours, because of the Out argument.
    MORVANE_PROVIDE(&IsReady, DiscordControllerMethodDiscord_isReady_readySystemSystem_Int32);

    MORVANE_PROVIDE_NEW(&NewInspectorExtensions, MorvaneInspectorExtensionsConstructor);
    MORVANE_PROVIDE(&InspectorExtensions::ShowInspector, MorvaneInspectorExtensionsMethodShowInspector);
    MORVANE_PROVIDE(&InspectorExtensions::HideInspector, MorvaneInspectorExtensionsMethodHideInspector);
    MORVANE_PROVIDE(&InspectorExtensions::InspectorSelect, MorvaneInspectorExtensionsMethodInspectorSelect_selectionEngineEngine_Transform);
    MORVANE_PROVIDE(&InspectorExtensions::InspectorDeselect, MorvaneInspectorExtensionsMethodInspectorDeselect);
    MORVANE_PROVIDE(&InspectorExtensions::InspectorAddToPseudoScene,
                    MorvaneInspectorExtensionsMethodInspectorAddToPseudoScene_pseudoscenenName_selectionSystemSystem_String_EngineEngine_Transform);
    MORVANE_PROVIDE(&InspectorExtensions::InspectorRemoveFromPseudoScene,
                    MorvaneInspectorExtensionsMethodInspectorRemoveFromPseudoScene_pseudoscenenName_selection_deletePseudoSceneIfEmptySystemSystem_String_EngineEngine_Transform_SystemSystem_Boolean);
    // Adding, removing and the notice itself have separate slots; the notice alone takes the
    // selected Transform.
    MORVANE_PROVIDE(&InspectorExtensions::AddOnHierarchySelectionChangedEvent, MorvaneInspectorExtensionsMethodAddOnHierarchySelectionChangedEvent);
    MORVANE_PROVIDE(&InspectorExtensions::RemoveOnHierarchySelectionChangedEvent, MorvaneInspectorExtensionsMethodRemoveOnHierarchySelectionChangedEvent);
    MORVANE_PROVIDE(&InspectorExtensions::onHierarchySelectionChanged,
                    MorvaneInspectorExtensionsMethodonHierarchySelectionChanged_selectionEngineEngine_Transform);

    MORVANE_PROVIDE_NEW(&NewTimeOfDayExtension, MorvaneTimeOfDayExtensionConstructor);
    MORVANE_PROVIDE(&TimeOfDayExtension::EnableDynamicSky, MorvaneTimeOfDayExtensionMethodEnableDynamicSky_enableSystemSystem_Boolean);
    MORVANE_PROVIDE(&TimeOfDayExtension::GetTimeOfDayMaterial, MorvaneTimeOfDayExtensionMethodGetTimeOfDayMaterial);
    MORVANE_PROVIDE(&TimeOfDayExtension::SetDynamicSkyTime, MorvaneTimeOfDayExtensionMethodSetDynamicSkyTime_timeSystemSystem_Single);
    MORVANE_PROVIDE(&TimeOfDayExtension::GetDynamicSkyTime, MorvaneTimeOfDayExtensionMethodGetDynamicSkyTime);
    MORVANE_PROVIDE(&TimeOfDayExtension::SetDynamicSkyAutoIncrement,
                    MorvaneTimeOfDayExtensionMethodSetDynamicSkyAutoIncrement_doIncrementSystemSystem_Boolean);
    MORVANE_PROVIDE(&TimeOfDayExtension::SetDynamicSkyAutoIncrementSpeed,
                    MorvaneTimeOfDayExtensionMethodSetDynamicSkyAutoIncrementSpeed_speedSystemSystem_Single);
    MORVANE_PROVIDE(&TimeOfDayExtension::SetDynamicSkyFeature,
                    MorvaneTimeOfDayExtensionMethodSetDynamicSkyFeature_profileFeatureKey_enabledSystemSystem_String_SystemSystem_Boolean);
    MORVANE_PROVIDE(&TimeOfDayExtension::GetDynamicSkyFeatureList, MorvaneTimeOfDayExtensionMethodGetDynamicSkyFeatureList);

    // Boxing makes an object and so uses the New variant; unboxing yields a plain enumeration
    // value and does not.
    MORVANE_PROVIDE_NEW(&BoxTweenFunc, BoxTweenExtensions_TweenFunc);
    MORVANE_PROVIDE(&UnboxTweenFunc, UnboxTweenExtensions_TweenFunc);
    // The suffix lists the constructor's types in order: start, end, duration, easing. For this
    // kind the first three are Single; the vector kinds below change just the first two.
    MORVANE_PROVIDE_TWEEN(FloatTween, SystemSystem_Single_SystemSystem_Single_SystemSystem_Single_TweenExtensions_TweenFunc);
    MORVANE_PROVIDE_TWEEN(Vector2Tween,
                          EngineEngine_Vector2_EngineEngine_Vector2_SystemSystem_Single_TweenExtensions_TweenFunc);
    MORVANE_PROVIDE_TWEEN(Vector3Tween,
                          EngineEngine_Vector3_EngineEngine_Vector3_SystemSystem_Single_TweenExtensions_TweenFunc);

    // LoadImage is handed over directly, while the two LoadObj overloads go through their
    // separately named adapters.
    MORVANE_PROVIDE(&host::AssetLoadingExtension::LoadImage, MorvaneAssetLoadingExtensionMethodLoadImage_imageNameSystemSystem_String);
    MORVANE_PROVIDE(&LoadObj, MorvaneAssetLoadingExtensionMethodLoadObj_objNameSystemSystem_String);
    MORVANE_PROVIDE(&LoadObjWithMaterials, MorvaneAssetLoadingExtensionMethodLoadObj_objName_mtlNameSystemSystem_String_SystemSystem_String);
}

#undef MORVANE_PROVIDE_TWEEN
#undef MORVANE_PROVIDE
#undef MORVANE_PROVIDE_NEW

} // namespace bindings
