#include "bindings/host/InputEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "host/HostInputs.h"
#include "host/TWindowFromHost.h"

namespace bindings {

namespace {

using host::HostInputs;

void GetModifiersForMouse(Out<int32_t> modifiers) { HostInputs::GetModifiersForMouse(modifiers.value); }
void GetAxis(const lang::Ref<lang::String>& axis, Out<float> val) { HostInputs::GetAxis(axis, val.value); }
void GetMousePosition(Out<float> x, Out<float> y) { HostInputs::GetMousePosition(x.value, y.value); }
void GetMouseButton(int32_t number, Out<int32_t> down, Out<int32_t> up) { HostInputs::GetMouseButton(number, down.value, up.value); }

} // namespace

void ProvideInputEntries()
{
    if (ProvidedEntry(MORVANE_ENTRY_MorvaneHostInputsMethodGetModifiersForMouse_mousemodifiersSystemSystem_Int32) != nullptr)
        return;
#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
    MORVANE_PROVIDE(&GetModifiersForMouse, MorvaneHostInputsMethodGetModifiersForMouse_mousemodifiersSystemSystem_Int32);
    MORVANE_PROVIDE(&GetAxis, MorvaneHostInputsMethodGetAxis_axis_valSystemSystem_String_SystemSystem_Single);
    MORVANE_PROVIDE(&GetMousePosition, MorvaneHostInputsMethodGetMousePosition_x_ySystemSystem_Single_SystemSystem_Single);
    MORVANE_PROVIDE(&GetMouseButton, MorvaneHostInputsMethodGetMouseButton_number_down_upSystemSystem_Int32_SystemSystem_Int32_SystemSystem_Int32);
    MORVANE_PROVIDE(&host::TWindowFromHost::SetCursorType, MorvaneTWindowFromHostMethodSetCursorType_typeSystemSystem_Int32);
#undef MORVANE_PROVIDE
}

} // namespace bindings
