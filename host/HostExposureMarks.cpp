#include "host/HostExposureMarks.h"

#include <string>

namespace host {

namespace {

ExposureMarks MakeMarks()
{
    ExposureMarks marks;
    auto extension = [&](const std::string& target, const std::u16string& text) { marks.push_back({ target, HostExtensionAttribute { text } }); };
    auto event = [&](const std::string& target, const std::u16string& text) { marks.push_back({ target, HostEvent { text } }); };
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
    extension("PartitionSystem.GetNearestTile", u"HostExtension:the nearest tile of the current level");
    extension("PartitionSystem.SetPartitionLoopObjectToFollow", u"HostExtension:stream the map around a scene object");
    extension("PartitionSystem.UnsetPartitionLoopObjectToFollow", u"HostExtension:stream the map around the local player again");
    extension("InternalExtensions3D.oldPlayerSystemEnabled", u"HostExtension:the obsolete player system (no effect)");
    extension("InternalExtensions3D.syncServerPlayersTransformFromMorvaneLegacySystem",
              u"HostExtension:whether remote players take their transform from the legacy system");
    extension("Tile.GetAllMeshFilterMaterials", u"HostExtension:the materials of the tile's meshes, each once");
    extension("Tile.GetAllMeshRenderers", u"HostExtension:the mesh renderers of the tile and its children");
    extension("Tile.SetTheUniqueID", u"HostExtension:set the tile's number in its map");
    extension("Tile.TypeInit", u"HostExtension:set the tile's kind and a new parameter record");
    extension("Tile.Init", u"HostExtension:prepare the tile");
    extension("Tile.InitParametersFromEditor", u"HostExtension:take the editor's parameters (does nothing)");
    extension("Tile.ShowPhysic", u"HostExtension:keep the physics mesh hidden");
    extension("Tile.PrepareForEditor", u"HostExtension:prepare the tile for the editor");
    extension("Tile.SetTheCategoryName", u"HostExtension:set the tile's category");
    extension("EventManager.AddDraggableEventsHandler", u"HostExtension:forward the drags of a scene object");
    extension("EventManager.RemoveDraggableEventsHandler", u"HostExtension:stop forwarding the drags of a scene object");
    extension("EventManager.AddEventHandlerTo", u"HostExtension:forward the events of a widget");
    extension("EventManager.RemoveEventHandleFrom", u"HostExtension:stop forwarding the events of a widget");
    extension("EventManager.AddOnCollisionHandlerTo", u"HostExtension:forward the contacts with one layer");
    extension("EventManager.AddOnTriggerHandlerTo", u"HostExtension:forward the triggers by one layer");
    extension("EventManager.AddOnControllerColliderHitHandlerTo", u"HostExtension:forward the controller hits on one layer");
    extension("EventManager.RemoveOnCollisionHandlerFrom", u"HostExtension:stop forwarding the contacts");
    extension("EventManager.RemoveOnTriggerHandlerFrom", u"HostExtension:stop forwarding the triggers");
    extension("EventManager.RemoveOnControllerColliderHitHandleFrom", u"HostExtension:stop forwarding the controller hits");
    extension("EventManager.AddOnAnimationEventHandlerTo", u"HostExtension:forward the animation events");
    extension("EventManager.RemoveAnimationEventHandlerFrom", u"HostExtension:stop forwarding the animation events");
    extension("InternalExtensions.useLoadingScreen", u"HostExtension:whether the loading screen may show");
    extension("InternalExtensions.ShowLoadingScreen", u"HostExtension:show or hide the loading screen");
    extension("InternalExtensions.Exists", u"HostExtension:whether a handle names a live object");
    extension("InternalExtensions.DebugHostHeapUsage", u"HostExtension:log the host's object store use");
    extension("InternalExtensions.FromJsonOverwrite", u"HostExtension:overwrite an object's fields from JSON");
    extension("InternalExtensions.ToJson", u"HostExtension:an object's fields as JSON");
    extension("HostExtensionMethods.Serialize", u"HostExtension:a 3D vector as text");
    extension("AssetLoadingExtension.LoadImage", u"HostExtension:a texture from a PNG or JPG file");
    extension("AssetLoadingExtension.LoadObj", u"HostExtension:a scene object from an OBJ file");
    for (const char* op : { "EnableDynamicSky", "GetTimeOfDayMaterial", "SetDynamicSkyTime", "GetDynamicSkyTime", "SetDynamicSkyAutoIncrement",
             "SetDynamicSkyAutoIncrementSpeed", "SetDynamicSkyFeature", "GetDynamicSkyFeatureList" })
        extension(std::string("TimeOfDayExtension.") + op, u"HostExtension:dynamic sky");
    // The plug-in extensions' operations carry the bare extension name.
    for (const char* op : { "PutBool", "PutFloat", "PutInt", "PutString", "PutChar" })
        extension(std::string("BinaryWriterWrapper.") + op, u"NetSyncExtension");
    for (const char* op : { "GetBool", "GetFloat", "GetInt", "GetString", "GetChar" })
        extension(std::string("BinaryReaderWrapper.") + op, u"NetSyncExtension");
    extension("CustomMessagingManager.SendUnnamedMessage", u"NetSyncExtension");
    extension("EventListenerProxy.AddNetSyncEventHandlerTo", u"NetSyncExtension");
    extension("INetEventListenerProxy.AddUdpNetEventHandlerTo", u"UdpNetExtension");
    extension("PacketLayerBaseProxy.GetAsPacketLayerBase", u"UdpNetExtension");
    for (const char* op : { "SendToPeers", "PutBool", "PutFloat", "PutInt", "PutString", "PutChar" })
        extension(std::string("UdpNetExtension.") + op, u"UdpNetExtension");

    // Events sent to the native scripts.
    event("ButtonEvents.onClick", u" HostExtension:this event needs Morvane::EventManager::AddEventHandlerTo(Button button) to get triggered");
    const std::u16string needs = u" HostExtension:this event needs Morvane::EventManager::";
    auto forwarded = [&](const char* target, const char16_t* subscribe, const char16_t* sends) {
        event(target, needs + subscribe + u" to get triggered, and sends " + sends);
    };
    forwarded("ToggleEvents.OnValueChanged", u"AddEventHandlerTo(Toggle toggle)", u"the toggle's scene object and its new state");
    forwarded("SliderEvents.OnValueChanged", u"AddEventHandlerTo(Slider slider)", u"the slider's scene object and its new value");
    forwarded("ScrollbarEvents.OnValueChanged", u"AddEventHandlerTo(Scrollbar scrollbar)", u"the scrollbar's scene object and its new value");
    forwarded("DropdownEvents.OnValueChanged", u"AddEventHandlerTo(Dropdown dropdown)", u"the dropdown's scene object and the selected index");
    forwarded("InputFieldEvents.OnValueChanged", u"AddEventHandlerTo(InputField inputField)", u"the field's scene object and its text");
    forwarded("InputFieldEvents.OnEndEdit", u"AddEventHandlerTo(InputField inputField)", u"the field's scene object and its final text");
    forwarded("ScrollRectEvents.OnScroll", u"AddEventHandlerTo(ScrollRect scrollRect)", u"the scroll view's scene object and its position (Vector2)");
    for (const char* drag : { "DraggableEvents.OnBeginDrag", "DraggableEvents.OnDrag", "DraggableEvents.OnEndDrag" })
        forwarded(drag, u"AddDraggableEventsHandler(GameObject go)", u"the scene object and the pointer event data");
    for (const char* contact : { "OnCollisionHandler.OnCollisionEnter", "OnCollisionHandler.OnCollisionStay", "OnCollisionHandler.OnCollisionExit" })
        forwarded(contact, u"AddOnCollisionHandlerTo(GameObject go, int layerMask)", u"the scene object and the contact record");
    for (const char* trigger : { "OnTriggerHandler.OnTriggerEnter", "OnTriggerHandler.OnTriggerStay", "OnTriggerHandler.OnTriggerExit" })
        forwarded(trigger, u"AddOnTriggerHandlerTo(GameObject go, int layerMask)", u"the scene object and the other collider");
    forwarded("OnControllerColliderHitHandler.OnControllerColliderHit", u"AddOnControllerColliderHitHandlerTo(GameObject go, int layerMask)",
              u"the scene object and the hit record");
    forwarded("OnAnimationEventHandler.OnAnimationEvent", u"AddOnAnimationEventHandlerTo(GameObject go)", u"the scene object and the event's text");
    auto proxied = [&](const char* target, const char16_t* subscribe, const char16_t* sends) {
        event(target, std::u16string(u" HostExtension:this event needs ") + subscribe + u" to get triggered, and sends " + sends);
    };
    const char16_t* netSync = u"Morvane3D::NetSyncExtension::EventListenerProxy::AddNetSyncEventHandlerTo(GameObject go)";
    proxied("EventListenerProxy.OnClientConnected", netSync, u"the receiver and the client id");
    proxied("EventListenerProxy.OnClientDisconnected", netSync, u"the receiver and the client id");
    proxied("EventListenerProxy.onUnnamedMessage", netSync, u"the receiver, the sender's client id and the payload reader");
    const char16_t* udp = u"Morvane3D::UdpNetExtension::INetEventListenerProxy::AddUdpNetEventHandlerTo(GameObject go)";
    proxied("INetEventListenerProxy.OnConnectionRequest", udp, u"the receiver and the connection request");
    proxied("INetEventListenerProxy.OnNetworkError", udp, u"the receiver, the end point and the socket error's name");
    proxied("INetEventListenerProxy.OnNetworkLatencyUpdate", udp, u"the receiver, the peer and the latency");
    proxied("INetEventListenerProxy.OnNetworkReceive", udp, u"the receiver, the peer, the packet reader and the delivery method");
    proxied("INetEventListenerProxy.OnNetworkReceiveUnconnected", udp, u"the receiver, the end point, the packet reader and the message type");
    proxied("INetEventListenerProxy.OnPeerConnected", udp, u"the receiver and the peer");
    proxied("INetEventListenerProxy.OnPeerDisconnected", udp, u"the receiver, the peer and the disconnect record");
    proxied("InspectorExtensions.onHierarchySelectionChanged", u"Morvane::InspectorExtensions::AddOnHierarchySelectionChangedEvent()",
            u"the scene object RuntimeHierarchy and the selected transform");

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
