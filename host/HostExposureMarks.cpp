#include "host/HostExposureMarks.h"

namespace host {

namespace {

ExposureMarks MakeMarks()
{
    ExposureMarks marks;
    auto extension = [&](const char* target, const char16_t* text) { marks.push_back({ target, HostExtensionAttribute { text } }); };
    auto event = [&](const char* target, const char16_t* text) { marks.push_back({ target, HostEvent { text } }); };
    auto function = [&](const char* target, const char16_t* name) { marks.push_back({ target, HostExtensionAttributeStaticFunc { name } }); };
    auto hide = [&](const char* target) { marks.push_back({ target, HostExtensionHideAttribute {} }); };

    // Classes of the script-facing interface.
    for (const char* target : { "HostExtensionMethods", "InternalExtensions", "InternalExtensions3D", "PartitionSystem" })
        extension(target, u"orvel host extensions");
    extension("EventManager", u"HostExtension:manage events back to orvelscript");
    extension("TransformExtensions", u"HostExtension:HostTransformExtensions");
    extension("TilesManagement", u"HostExtension:TilesManagement");
    extension("Tile", u"HostExtension:TileSystem");
    extension("AssetLoadingExtension", u"HostExtension:AssetLoadingExtension");
    extension("TimeOfDayExtension", u"TimeOfDayExtension extensions");
    // The reliable-UDP extension classes: the extension itself, then its two proxies.
    extension("UdpNetExtension", u"UdpNetExtension");
    extension("INetEventListenerProxy", u"UdpNet");
    extension("PacketLayerBaseProxy", u"UdpNet");
    // The multiplayer extension classes: the payload and messaging classes, then the proxy
    // and the transport.
    extension("BinaryWriterWrapper", u"NetSyncExtension");
    extension("BinaryReaderWrapper", u"NetSyncExtension");
    extension("CustomMessagingManager", u"NetSyncExtension");
    extension("EventListenerProxy", u"NetSync");
    extension("HostNetTransport", u"NetSync");

    // Operations.
    extension("TransformExtensions.FindDeepChild", u"HostExtension:Breadth-first search");
    extension("TilesManagement.FindTileInParent", u"HostExtension:recursive parent lookup for Tile");
    extension("PartitionSystem.SetPartitionLoopNumberOfChunks", u"HostExtension:set object culling");
    extension("PartitionSystem.SetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum", u"HostExtension:set object culling");

    // Events sent to the native scripts.
    event("ButtonEvents.onClick", u" HostExtension:this event needs Morvane::EventManager::AddEventHandlerTo(Button button) to get triggered");

    // Free functions of the Android bridge.
    function("AndroidMorvane.GetAndroidJavaClassExists", u"Morvane::Android::GetJavaClassExists");
    function("AndroidMorvane.GetAndroidJavaFuncExists", u"Morvane::Android::GetAndroidJavaFuncExists");
    function("AndroidMorvane.GetAndroidStaticJavaFuncExists", u"Morvane::Android::GetAndroidStaticJavaFuncExists");
    function("AndroidMorvane.GetAndroidId", u"Morvane::Android::GetAndroidId");
    function("AndroidMorvane.GetAndroidVersionCode", u"Morvane::Android::GetAndroidVersionCode");
    function("AndroidMorvane.GetAndroidVersionName", u"Morvane::Android::GetAndroidVersionName");

    // Kept out of the interface: the event forwarders and four plug-in members.
    for (const char* target : { "ButtonEvents", "DraggableEvents", "DropdownEvents", "InputFieldEvents", "OnAnimationEventHandler",
             "OnCollisionHandler", "OnControllerColliderHitHandler", "OnTriggerHandler", "ScrollRectEvents", "ScrollbarEvents", "SliderEvents",
             "ToggleEvents" })
        hide(target);
    for (const char* target : { "BinaryWriterWrapper.GetBinaryWriter", "BinaryWriterWrapper.ToBytes", "BinaryReaderWrapper.BinaryReaderWrapper",
             "TweenExtensions.ConvertToFunc" })
        hide(target);
    return marks;
}

} // namespace

const ExposureMarks& HostExposureMarks()
{
    static const ExposureMarks marks = MakeMarks();
    return marks;
}

std::vector<ExposureAttribute> MarksOf(std::string_view target)
{
    std::vector<ExposureAttribute> found;
    for (const ExposureMark& mark : HostExposureMarks())
        if (mark.target == target)
            found.push_back(mark.attribute);
    return found;
}

} // namespace host
