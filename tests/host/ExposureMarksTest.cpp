// The exposure marks are attached to the classes and members they mark, each with its text.
#include "host/HostExposureMarks.h"

#include <gtest/gtest.h>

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

} // namespace
