#include "bindings/host/DeviceEntries.h"

#include "bindings/runtime/MorvaneBindingTable.gen.h"
#include "bindings/runtime/Provide.h"
#include "host/AndroidMorvane.h"
#include "host/DisplayMetricsAndroid.h"
#include "host/IOSMorvane.h"
#include "host/MobileToMorvane.h"
#include "host/VirtualKeyboard.h"

namespace bindings {

void ProvideDeviceEntries()
{
    if (ProvidedEntry(MORVANE_ENTRY_MorvaneDisplayMetricsAndroidPropertyGet_DensityDPI) != nullptr)
        return;
    using host::AndroidMorvane;
    using host::DisplayMetricsAndroid;
    using host::IOSMorvane;
    using host::MobileToMorvane;
    using host::VirtualKeyboard;
#define MORVANE_PROVIDE(op, name) ProvideOperation<op, MorvaneFn_##name>(MORVANE_ENTRY_##name)
    MORVANE_PROVIDE(&DisplayMetricsAndroid::DensityDPI, MorvaneDisplayMetricsAndroidPropertyGet_DensityDPI);
    MORVANE_PROVIDE(&DisplayMetricsAndroid::XDPI, MorvaneDisplayMetricsAndroidPropertyGet_XDPI);
    MORVANE_PROVIDE(&DisplayMetricsAndroid::YDPI, MorvaneDisplayMetricsAndroidPropertyGet_YDPI);
    MORVANE_PROVIDE(&DisplayMetricsAndroid::ScaledDensity, MorvaneDisplayMetricsAndroidPropertyGet_ScaledDensity);
    MORVANE_PROVIDE(&VirtualKeyboard::OpenVirtualKeyboard, MorvaneVirtualKeyboardMethodOpenVirtualKeyboard_text_inputTypeSystemSystem_String_SystemSystem_String);
    MORVANE_PROVIDE(&VirtualKeyboard::ForceCloseVirtualKeyboard, MorvaneVirtualKeyboardMethodForceCloseVirtualKeyboard_withTextSystemSystem_Boolean);
    MORVANE_PROVIDE(&MobileToMorvane::GetDpi, MorvaneMobileToMorvaneMethodGetDpi);
    MORVANE_PROVIDE(&MobileToMorvane::GetRotation, MorvaneMobileToMorvaneMethodGetRotation);
    MORVANE_PROVIDE(&MobileToMorvane::GetDeviceModel, MorvaneMobileToMorvaneMethodGetDeviceModel);
    MORVANE_PROVIDE(&MobileToMorvane::GetDeviceUniqueIdentifier, MorvaneMobileToMorvaneMethodGetDeviceUniqueIdentifier);
    MORVANE_PROVIDE(&IOSMorvane::getIPhoneVendorID, MorvaneIOSMorvaneMethodgetIPhoneVendorID);
    MORVANE_PROVIDE(&IOSMorvane::getIPhoneOSVersion, MorvaneIOSMorvaneMethodgetIPhoneOSVersion);
    MORVANE_PROVIDE(&IOSMorvane::getIPhoneModel, MorvaneIOSMorvaneMethodgetIPhoneModel);
    MORVANE_PROVIDE(&AndroidMorvane::GetAndroidId, MorvaneAndroidMorvaneMethodGetAndroidId);
    MORVANE_PROVIDE(&AndroidMorvane::GetAndroidVersionCode, MorvaneAndroidMorvaneMethodGetAndroidVersionCode);
    MORVANE_PROVIDE(&AndroidMorvane::GetAndroidVersionName, MorvaneAndroidMorvaneMethodGetAndroidVersionName);
    MORVANE_PROVIDE(&AndroidMorvane::GetAndroidJavaClassExists, MorvaneAndroidMorvaneMethodGetAndroidJavaClassExists_classNameSystemSystem_String);
    MORVANE_PROVIDE(&AndroidMorvane::GetAndroidJavaFuncExists,
        MorvaneAndroidMorvaneMethodGetAndroidJavaFuncExists_className_sigSystemSystem_String_SystemSystem_String);
    MORVANE_PROVIDE(&AndroidMorvane::GetAndroidStaticJavaFuncExists,
        MorvaneAndroidMorvaneMethodGetAndroidStaticJavaFuncExists_className_sigSystemSystem_String_SystemSystem_String);
#undef MORVANE_PROVIDE
}

} // namespace bindings
