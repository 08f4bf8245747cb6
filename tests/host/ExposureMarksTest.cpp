// The exposure marks are attached to the classes and members they mark, each with its text.
#include "host/HostExposureMarks.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace {

using namespace host;

std::u16string TextOf(const ExposureAttribute& a)
{
    if (auto* e = std::get_if<HostExtensionAttribute>(&a))
        return e->description;
    if (auto* e = std::get_if<HostEvent>(&a))
        return e->description;
    if (auto* f = std::get_if<HostExtensionAttributeStaticFunc>(&a))
        return f->name;
    return u"(hidden)";
}

TEST(ExposureMarks, ClassesAndMembersCarryTheirMarks)
{
    const struct {
        const char* target;
        size_t kind; // index in ExposureAttribute
        const char16_t* text;
    } cases[] = {
        { "HostExtensionMethods", 0, u"orvel host extensions" },
        { "InternalExtensions3D", 0, u"orvel host extensions" },
        { "EventManager", 0, u"HostExtension:manage events back to orvelscript" },
        { "TransformExtensions", 0, u"HostExtension:HostTransformExtensions" },
        { "TransformExtensions.FindDeepChild", 0, u"HostExtension:Breadth-first search" },
        { "TilesManagement.FindTileInParent", 0, u"HostExtension:recursive parent lookup for Tile" },
        { "Tile", 0, u"HostExtension:TileSystem" },
        { "TimeOfDayExtension", 0, u"TimeOfDayExtension extensions" },
        { "ButtonEvents.onClick", 1, u" HostExtension:this event needs Morvane::EventManager::AddEventHandlerTo(Button button) to get triggered" },
        { "AndroidMorvane.GetAndroidJavaClassExists", 2, u"Morvane::Android::GetJavaClassExists" },
        { "AndroidMorvane.GetAndroidVersionName", 2, u"Morvane::Android::GetAndroidVersionName" },
        { "ScrollbarEvents", 3, u"(hidden)" },
        { "TweenExtensions.ConvertToFunc", 3, u"(hidden)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        std::vector<ExposureAttribute> marks = MarksOf(c.target);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].index(), c.kind);
        EXPECT_EQ(TextOf(marks[0]), c.text);
    }
    EXPECT_TRUE(MarksOf("HostMain").empty());
}

TEST(ExposureMarks, EveryForwarderIsHiddenAndEveryAndroidFunctionNamed)
{
    std::map<size_t, int> perKind;
    std::set<std::string> targets;
    for (const ExposureMark& mark : HostExposureMarks()) {
        ++perKind[mark.attribute.index()];
        targets.insert(mark.target);
    }
    EXPECT_EQ(perKind[2], 6);           // the six free functions of the Android bridge
    EXPECT_EQ(perKind[3], 12 + 4);      // twelve forwarder classes, four plug-in members
    // The multiplayer and reliable-UDP classes carry one of their two texts each.
    for (const char* target : { "UdpNetExtension", "INetEventListenerProxy", "PacketLayerBaseProxy" }) {
        auto marks = MarksOf(target);
        ASSERT_EQ(marks.size(), 1u) << target;
        EXPECT_TRUE(TextOf(marks[0]) == u"UdpNetExtension" || TextOf(marks[0]) == u"UdpNet") << target;
    }
    for (const char* target : { "BinaryWriterWrapper", "BinaryReaderWrapper", "CustomMessagingManager", "EventListenerProxy", "HostNetTransport" }) {
        auto marks = MarksOf(target);
        ASSERT_EQ(marks.size(), 1u) << target;
        EXPECT_TRUE(TextOf(marks[0]) == u"NetSyncExtension" || TextOf(marks[0]) == u"NetSync") << target;
    }
    // The button forwarder is hidden as a class and its click event marked as an event.
    EXPECT_EQ(MarksOf("ButtonEvents").size(), 1u);
}

// Each event method of the forwarders and of the network and inspector proxies, with the
// subscribing operation its text must name.
TEST(ExposureMarks, EveryEventMethodCarriesAnEventMarkNamingItsSubscription)
{
    const std::pair<const char*, const char*> events[] = {
        { "ButtonEvents.onClick", "AddEventHandlerTo(Button button)" },
        { "ToggleEvents.OnValueChanged", "AddEventHandlerTo(Toggle" },
        { "SliderEvents.OnValueChanged", "AddEventHandlerTo(Slider" },
        { "ScrollbarEvents.OnValueChanged", "AddEventHandlerTo(Scrollbar" },
        { "DropdownEvents.OnValueChanged", "AddEventHandlerTo(Dropdown" },
        { "InputFieldEvents.OnValueChanged", "AddEventHandlerTo(InputField" },
        { "InputFieldEvents.OnEndEdit", "AddEventHandlerTo(InputField" },
        { "ScrollRectEvents.OnScroll", "AddEventHandlerTo(ScrollRect" },
        { "DraggableEvents.OnBeginDrag", "AddDraggableEventsHandler(" },
        { "DraggableEvents.OnDrag", "AddDraggableEventsHandler(" },
        { "DraggableEvents.OnEndDrag", "AddDraggableEventsHandler(" },
        { "OnCollisionHandler.OnCollisionEnter", "AddOnCollisionHandlerTo(" },
        { "OnCollisionHandler.OnCollisionStay", "AddOnCollisionHandlerTo(" },
        { "OnCollisionHandler.OnCollisionExit", "AddOnCollisionHandlerTo(" },
        { "OnTriggerHandler.OnTriggerEnter", "AddOnTriggerHandlerTo(" },
        { "OnTriggerHandler.OnTriggerStay", "AddOnTriggerHandlerTo(" },
        { "OnTriggerHandler.OnTriggerExit", "AddOnTriggerHandlerTo(" },
        { "OnControllerColliderHitHandler.OnControllerColliderHit", "AddOnControllerColliderHitHandlerTo(" },
        { "OnAnimationEventHandler.OnAnimationEvent", "AddOnAnimationEventHandlerTo(" },
        { "EventListenerProxy.OnClientConnected", "AddNetSyncEventHandlerTo(" },
        { "EventListenerProxy.OnClientDisconnected", "AddNetSyncEventHandlerTo(" },
        { "EventListenerProxy.onUnnamedMessage", "AddNetSyncEventHandlerTo(" },
        { "INetEventListenerProxy.OnConnectionRequest", "AddUdpNetEventHandlerTo(" },
        { "INetEventListenerProxy.OnNetworkError", "AddUdpNetEventHandlerTo(" },
        { "INetEventListenerProxy.OnNetworkLatencyUpdate", "AddUdpNetEventHandlerTo(" },
        { "INetEventListenerProxy.OnNetworkReceive", "AddUdpNetEventHandlerTo(" },
        { "INetEventListenerProxy.OnNetworkReceiveUnconnected", "AddUdpNetEventHandlerTo(" },
        { "INetEventListenerProxy.OnPeerConnected", "AddUdpNetEventHandlerTo(" },
        { "INetEventListenerProxy.OnPeerDisconnected", "AddUdpNetEventHandlerTo(" },
        { "InspectorExtensions.onHierarchySelectionChanged", "AddOnHierarchySelectionChangedEvent()" },
    };
    std::set<std::string> listed;
    for (const auto& [target, subscription] : events) {
        SCOPED_TRACE(target);
        listed.insert(target);
        const auto marks = MarksOf(target);
        ASSERT_EQ(marks.size(), 1u);
        ASSERT_EQ(marks[0].index(), 1u) << "a HostEvent";
        const std::u16string text = TextOf(marks[0]);
        EXPECT_EQ(text.rfind(u" HostExtension:this event needs ", 0), 0u);
        EXPECT_NE(text.find(std::u16string(subscription, subscription + std::char_traits<char>::length(subscription))), std::u16string::npos);
    }
    for (const ExposureMark& mark : HostExposureMarks())
        if (mark.attribute.index() == 1) {
            EXPECT_TRUE(listed.count(mark.target)) << mark.target << " is no event of the list";
        }
}

// The script-callable operations of the marked classes: "HostExtension:" and a description, or
// in the plug-in extensions the bare extension name; every text is listed in docs/BINDINGS.md.
TEST(ExposureMarks, EveryScriptCallableOperationCarriesItsDescriptionListedInTheGuide)
{
    const std::pair<const char*, const char16_t*> operations[] = {
        { "EventManager.AddDraggableEventsHandler", u"HostExtension:" },
        { "EventManager.RemoveDraggableEventsHandler", u"HostExtension:" },
        { "EventManager.AddEventHandlerTo", u"HostExtension:" },
        { "EventManager.RemoveEventHandleFrom", u"HostExtension:" },
        { "EventManager.AddOnCollisionHandlerTo", u"HostExtension:" },
        { "EventManager.AddOnTriggerHandlerTo", u"HostExtension:" },
        { "EventManager.AddOnControllerColliderHitHandlerTo", u"HostExtension:" },
        { "EventManager.RemoveOnCollisionHandlerFrom", u"HostExtension:" },
        { "EventManager.RemoveOnTriggerHandlerFrom", u"HostExtension:" },
        { "EventManager.RemoveOnControllerColliderHitHandleFrom", u"HostExtension:" },
        { "EventManager.AddOnAnimationEventHandlerTo", u"HostExtension:" },
        { "EventManager.RemoveAnimationEventHandlerFrom", u"HostExtension:" },
        { "InternalExtensions.useLoadingScreen", u"HostExtension:" },
        { "InternalExtensions.ShowLoadingScreen", u"HostExtension:" },
        { "InternalExtensions.Exists", u"HostExtension:" },
        { "InternalExtensions.DebugHostHeapUsage", u"HostExtension:" },
        { "InternalExtensions.FromJsonOverwrite", u"HostExtension:" },
        { "InternalExtensions.ToJson", u"HostExtension:" },
        { "HostExtensionMethods.Serialize", u"HostExtension:" },
        { "TransformExtensions.FindDeepChild", u"HostExtension:" },
        { "TilesManagement.FindTileInParent", u"HostExtension:" },
        { "PartitionSystem.SetPartitionLoopNumberOfChunks", u"HostExtension:" },
        { "PartitionSystem.SetPartitionLoopNumberOfChunksAutomaticFromCameraFrustrum", u"HostExtension:" },
        { "PartitionSystem.GetNearestTile", u"HostExtension:" },
        { "PartitionSystem.SetPartitionLoopObjectToFollow", u"HostExtension:" },
        { "PartitionSystem.UnsetPartitionLoopObjectToFollow", u"HostExtension:" },
        { "InternalExtensions3D.oldPlayerSystemEnabled", u"HostExtension:" },
        { "InternalExtensions3D.syncServerPlayersTransformFromMorvaneLegacySystem", u"HostExtension:" },
        { "Tile.GetAllMeshFilterMaterials", u"HostExtension:" },
        { "Tile.GetAllMeshRenderers", u"HostExtension:" },
        { "Tile.SetTheUniqueID", u"HostExtension:" },
        { "Tile.TypeInit", u"HostExtension:" },
        { "Tile.Init", u"HostExtension:" },
        { "Tile.InitParametersFromEditor", u"HostExtension:" },
        { "Tile.ShowPhysic", u"HostExtension:" },
        { "Tile.PrepareForEditor", u"HostExtension:" },
        { "Tile.SetTheCategoryName", u"HostExtension:" },
        { "AssetLoadingExtension.LoadImage", u"HostExtension:" },
        { "AssetLoadingExtension.LoadObj", u"HostExtension:" },
        { "TimeOfDayExtension.EnableDynamicSky", u"HostExtension:" },
        { "TimeOfDayExtension.GetTimeOfDayMaterial", u"HostExtension:" },
        { "TimeOfDayExtension.SetDynamicSkyTime", u"HostExtension:" },
        { "TimeOfDayExtension.GetDynamicSkyTime", u"HostExtension:" },
        { "TimeOfDayExtension.SetDynamicSkyAutoIncrement", u"HostExtension:" },
        { "TimeOfDayExtension.SetDynamicSkyAutoIncrementSpeed", u"HostExtension:" },
        { "TimeOfDayExtension.SetDynamicSkyFeature", u"HostExtension:" },
        { "TimeOfDayExtension.GetDynamicSkyFeatureList", u"HostExtension:" },
        { "BinaryWriterWrapper.PutBool", u"NetSyncExtension" },
        { "BinaryWriterWrapper.PutFloat", u"NetSyncExtension" },
        { "BinaryWriterWrapper.PutInt", u"NetSyncExtension" },
        { "BinaryWriterWrapper.PutString", u"NetSyncExtension" },
        { "BinaryWriterWrapper.PutChar", u"NetSyncExtension" },
        { "BinaryReaderWrapper.GetBool", u"NetSyncExtension" },
        { "BinaryReaderWrapper.GetFloat", u"NetSyncExtension" },
        { "BinaryReaderWrapper.GetInt", u"NetSyncExtension" },
        { "BinaryReaderWrapper.GetString", u"NetSyncExtension" },
        { "BinaryReaderWrapper.GetChar", u"NetSyncExtension" },
        { "CustomMessagingManager.SendUnnamedMessage", u"NetSyncExtension" },
        { "EventListenerProxy.AddNetSyncEventHandlerTo", u"NetSyncExtension" },
        { "INetEventListenerProxy.AddUdpNetEventHandlerTo", u"UdpNetExtension" },
        { "PacketLayerBaseProxy.GetAsPacketLayerBase", u"UdpNetExtension" },
        { "UdpNetExtension.SendToPeers", u"UdpNetExtension" },
        { "UdpNetExtension.PutBool", u"UdpNetExtension" },
        { "UdpNetExtension.PutFloat", u"UdpNetExtension" },
        { "UdpNetExtension.PutInt", u"UdpNetExtension" },
        { "UdpNetExtension.PutString", u"UdpNetExtension" },
        { "UdpNetExtension.PutChar", u"UdpNetExtension" },
    };
    std::ifstream in(MORVANE_BINDINGS_GUIDE);
    const std::string guide((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(guide.empty());
    for (const auto& [target, start] : operations) {
        SCOPED_TRACE(target);
        const auto marks = MarksOf(target);
        ASSERT_EQ(marks.size(), 1u);
        ASSERT_EQ(marks[0].index(), 0u) << "a HostExtensionAttribute";
        const std::u16string text = TextOf(marks[0]);
        const std::u16string prefix(start);
        if (prefix == u"HostExtension:") {
            EXPECT_EQ(text.rfind(prefix, 0), 0u);
            EXPECT_GT(text.size(), prefix.size()) << "a description follows";
        } else {
            EXPECT_EQ(text, prefix);
        }
        const std::string utf8(text.begin(), text.end()); // the texts are ASCII
        EXPECT_NE(guide.find("`" + std::string(target) + "`"), std::string::npos) << "the guide lists the operation";
        EXPECT_NE(guide.find(utf8), std::string::npos) << "the guide lists the text";
    }
    // No member description is left out of the list above (and so out of the guide).
    std::set<std::string> listed;
    for (const auto& [target, start] : operations)
        listed.insert(target);
    for (const ExposureMark& mark : HostExposureMarks())
        if (mark.attribute.index() == 0 && mark.target.find('.') != std::string::npos) {
            EXPECT_TRUE(listed.count(mark.target)) << mark.target << " is no operation of the list";
        }
}

// The table's rows name what the scripts can reach: every method and property of the marked
// host and 3D classes that has an entry carries one description, and no description names a
// member without one. Constructors are the classes' own; the fields of Tile are data.
TEST(ExposureMarks, EveryOperationWithAnEntryCarriesOneDescription)
{
    const struct {
        const char* wrapperPrefix;
        const char* markedClass;
        size_t members;
    } classes[] = {
        { "MorvaneInternalExtensions", "InternalExtensions", 6 },
        { "InternalExtensions3D", "InternalExtensions3D", 2 },
        { "Morvane3DPartitionSystem", "PartitionSystem", 5 },
        { "TilesManagement", "TilesManagement", 1 },
        { "MorvaneTransformExtensions", "TransformExtensions", 1 },
        { "MorvaneHostExtensionMethods", "HostExtensionMethods", 1 },
        { "Morvane3DTilesTile", "Tile", 9 },
    };
    std::ifstream in(MORVANE_ENTRY_LIST);
    ASSERT_TRUE(in) << MORVANE_ENTRY_LIST;
    std::map<std::string, std::set<std::string>> reached; // class -> member targets
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cols;
        for (size_t from = 0, tab; from <= line.size(); from = tab + 1) {
            tab = line.find('\t', from);
            if (tab == std::string::npos)
                tab = line.size();
            cols.push_back(line.substr(from, tab - from));
        }
        if (cols.size() < 4)
            continue;
        const std::string& variety = cols[2];
        const std::string& wrapper = cols[3];
        if (variety != "Method" && variety != "PropertyGet")
            continue;
        for (const auto& c : classes) {
            const std::string head = std::string(c.wrapperPrefix) + (variety == "Method" ? "Method" : "PropertyGet_");
            if (wrapper.rfind(head, 0) != 0)
                continue;
            std::string member = wrapper.substr(head.size(), wrapper.find('_', head.size()) - head.size());
            if (variety == "PropertyGet") // the wrapper raises the property's first letter
                member[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(member[0])));
            reached[c.markedClass].insert(std::string(c.markedClass) + "." + member);
        }
    }
    for (const auto& c : classes) {
        SCOPED_TRACE(c.markedClass);
        const std::set<std::string>& members = reached[c.markedClass];
        EXPECT_EQ(members.size(), c.members);
        for (const std::string& target : members) {
            const auto marks = MarksOf(target);
            ASSERT_EQ(marks.size(), 1u) << target;
            EXPECT_EQ(marks[0].index(), 0u) << target << ": a HostExtensionAttribute";
            EXPECT_EQ(TextOf(marks[0]).rfind(u"HostExtension:", 0), 0u) << target;
        }
        const std::string prefix = std::string(c.markedClass) + ".";
        for (const ExposureMark& mark : HostExposureMarks())
            if (mark.target.rfind(prefix, 0) == 0) {
                EXPECT_TRUE(members.count(mark.target)) << mark.target << " has no entry";
            }
    }
}

} // namespace
