#include "bindings/host/EventEntries.h"

#include "bindings/runtime/FullStructs.h"
#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "host/EventManager.h"
#include "host/HostExtensionMethods.h"
#include "host/InternalExtensions.h"
#include "host/TransformExtensions.h"
#include "lang/String.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Scrollbar.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"

namespace bindings {

namespace {

using host::EventManager;
using host::InternalExtensions;
using lang::Ref;

Ref<EventManager> NewEventManager() { return lang::MakeRef<EventManager>(); }
Ref<host::TransformExtensions> NewTransformExtensions() { return lang::MakeRef<host::TransformExtensions>(); }
Ref<InternalExtensions> NewInternalExtensions() { return lang::MakeRef<InternalExtensions>(); }

bool GetUseLoadingScreen() { return InternalExtensions::useLoadingScreen; }
void SetUseLoadingScreen(bool value) { InternalExtensions::useLoadingScreen = value; }

Ref<lang::String> Serialize(platform::Vector3 v) { return lang::String::FromUtf16(host::HostExtensionMethods::Serialize(v)); }

// One overload of an EventManager member, picked by its widget type.
template <class Widget>
void AddTo(const Ref<Widget>& var) { EventManager::AddEventHandlerTo(var); }
template <class Widget>
void RemoveFrom(const Ref<Widget>& var) { EventManager::RemoveEventHandleFrom(var); }

} // namespace

#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
#define MORVANE_PROVIDE_NEW(op, name) ProvideOperation<op, MorvaneFn_##name, ResultHandle::New>(MORVANE_ENTRY_##name)

void ProvideEventEntries()
{
    if (ProvidedEntry(MORVANE_ENTRY_MorvaneEventManagerConstructor) != nullptr)
        return;
    MORVANE_PROVIDE_NEW(&NewEventManager, MorvaneEventManagerConstructor);
    MORVANE_PROVIDE(&EventManager::AddDraggableEventsHandler, MorvaneEventManagerMethodAddDraggableEventsHandler_goEngineEngine_GameObject);
    MORVANE_PROVIDE(&EventManager::RemoveDraggableEventsHandler, MorvaneEventManagerMethodRemoveDraggableEventsHandler_goEngineEngine_GameObject);
    MORVANE_PROVIDE(&AddTo<platform::InputField>, MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_InputField);
    MORVANE_PROVIDE(&AddTo<platform::Dropdown>, MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Dropdown);
    MORVANE_PROVIDE(&AddTo<platform::Button>, MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Button);
    MORVANE_PROVIDE(&AddTo<platform::Toggle>, MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Toggle);
    MORVANE_PROVIDE(&AddTo<platform::Slider>, MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Slider);
    MORVANE_PROVIDE(&AddTo<platform::ScrollRect>, MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_ScrollRect);
    MORVANE_PROVIDE(&AddTo<platform::Scrollbar>, MorvaneEventManagerMethodAddEventHandlerTo_varEngineUIEngine_UI_Scrollbar);
    MORVANE_PROVIDE(&RemoveFrom<platform::InputField>, MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_InputField);
    MORVANE_PROVIDE(&RemoveFrom<platform::Dropdown>, MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_Dropdown);
    MORVANE_PROVIDE(&RemoveFrom<platform::Button>, MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_Button);
    MORVANE_PROVIDE(&RemoveFrom<platform::Toggle>, MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_Toggle);
    MORVANE_PROVIDE(&RemoveFrom<platform::Slider>, MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_Slider);
    MORVANE_PROVIDE(&RemoveFrom<platform::ScrollRect>, MorvaneEventManagerMethodRemoveEventHandleFrom_varEngineUIEngine_UI_ScrollRect);
    MORVANE_PROVIDE(&EventManager::AddOnCollisionHandlerTo,
                    MorvaneEventManagerMethodAddOnCollisionHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32);
    MORVANE_PROVIDE(&EventManager::AddOnTriggerHandlerTo,
                    MorvaneEventManagerMethodAddOnTriggerHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32);
    MORVANE_PROVIDE(&EventManager::AddOnControllerColliderHitHandlerTo,
                    MorvaneEventManagerMethodAddOnControllerColliderHitHandlerTo_var_layerMaskEngineEngine_GameObject_SystemSystem_Int32);
    MORVANE_PROVIDE(&EventManager::RemoveOnCollisionHandlerFrom, MorvaneEventManagerMethodRemoveOnCollisionHandlerFrom_varEngineEngine_GameObject);
    MORVANE_PROVIDE(&EventManager::RemoveOnTriggerHandlerFrom, MorvaneEventManagerMethodRemoveOnTriggerHandlerFrom_varEngineEngine_GameObject);
    MORVANE_PROVIDE(&EventManager::RemoveOnControllerColliderHitHandleFrom,
                    MorvaneEventManagerMethodRemoveOnControllerColliderHitHandleFrom_varEngineEngine_GameObject);
    MORVANE_PROVIDE(&EventManager::AddOnAnimationEventHandlerTo, MorvaneEventManagerMethodAddOnAnimationEventHandlerTo_varEngineEngine_GameObject);
    MORVANE_PROVIDE(&EventManager::RemoveAnimationEventHandlerFrom, MorvaneEventManagerMethodRemoveAnimationEventHandlerFrom_varEngineEngine_GameObject);

    MORVANE_PROVIDE_NEW(&NewTransformExtensions, MorvaneTransformExtensionsConstructor);
    MORVANE_PROVIDE(&host::TransformExtensions::FindDeepChild,
                    MorvaneTransformExtensionsMethodFindDeepChild_parent_aNameEngineEngine_Transform_SystemSystem_String);

    MORVANE_PROVIDE_NEW(&NewInternalExtensions, MorvaneInternalExtensionsConstructor);
    MORVANE_PROVIDE(&GetUseLoadingScreen, MorvaneInternalExtensionsPropertyGet_UseLoadingScreen);
    MORVANE_PROVIDE(&SetUseLoadingScreen, MorvaneInternalExtensionsPropertySet_UseLoadingScreen);
    MORVANE_PROVIDE(&InternalExtensions::Exists, MorvaneInternalExtensionsMethodExists_handleSystemSystem_Int32);
    MORVANE_PROVIDE(&InternalExtensions::ShowLoadingScreen, MorvaneInternalExtensionsMethodShowLoadingScreen_showSystemSystem_Boolean);
    MORVANE_PROVIDE(&InternalExtensions::DebugHostHeapUsage, MorvaneInternalExtensionsMethodDebugHostHeapUsage);
    MORVANE_PROVIDE(&InternalExtensions::FromJsonOverwrite,
                    MorvaneInternalExtensionsMethodFromJsonOverwrite_json_tSystemSystem_String_EngineEngine_Object);
    MORVANE_PROVIDE(&InternalExtensions::ToJson, MorvaneInternalExtensionsMethodToJson_tEngineEngine_Object);

    MORVANE_PROVIDE(&Serialize, MorvaneHostExtensionMethodsMethodSerialize_vEngineEngine_Vector3);
}

#undef MORVANE_PROVIDE
#undef MORVANE_PROVIDE_NEW

} // namespace bindings
