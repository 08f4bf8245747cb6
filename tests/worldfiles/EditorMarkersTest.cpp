// Editor markers in field tables: lookups by record type and field name, and fields kept out
// of the saved record.
#include "worldfiles/EditorMarkers.h"
#include "worldfiles/RecordType.h"
#include "worldfiles/files/VellFileUtilities.h"

#include <gtest/gtest.h>

using namespace worldfiles;

namespace {

// Parameter records shaped as the tile kinds declare theirs.
struct CameraParameters {
    float DirectionX = 0.0f;
    bool Follow = false;
    std::optional<std::u16string> Name = std::u16string(u"Name");
    std::optional<std::u16string> NameLabel = std::u16string(u"NameLabel");

    // A function-local static runs DefineRecordType once, on the first call; every later call
    // returns the same TypeInfo, which the lookups use as their key.
    static const lang::TypeInfo& StaticType()
    {
        static const lang::TypeInfo& t = DefineRecordType("MarkerTestCameraParameters");
        return t;
    }
    static const FieldTable<CameraParameters>& Fields()
    {
        using C = CameraParameters;
        // Built once, on first use. showAtTransform has no data member: an ignored entry takes
        // just a name, so it can carry markers for something the record does not store. NameLabel
        // is the reverse, a member listed without markers.
        static const FieldTable<C> table(StaticType(), {
            SavedField<&C::DirectionX>("DirectionX", Markers().Att().Range(-180, 180, 5)),
            SavedField<&C::Follow>("Follow", Markers().Att().Button().Cond(u"Enabled")),
            SavedField<&C::Name>("Name", Markers().Att().Label(u"NameLabel").Reset()),
            IgnoredField<C>("NameLabel"),
            IgnoredField<C>("showAtTransform", Markers().ShowAt(VellShowAt(u"Name", u"NameLabel", u"true"))),
        });
        return table;
    }
};

TEST(EditorMarkers, LookupsByRecordTypeAndFieldName)
{
    // This lookup names the record class and comes first; the ones below pass only a TypeInfo and
    // need the table to exist by then.
    const FieldMarkers* direction = FindMarkers<CameraParameters>("DirectionX");
    ASSERT_TRUE(direction);
    ASSERT_TRUE(direction->range);
    EXPECT_EQ(direction->range->min(), -180.0f);
    EXPECT_EQ(direction->range->max(), 180.0f);
    EXPECT_EQ(direction->range->step(), 5.0f);
    EXPECT_FALSE(direction->range->Topic());
    EXPECT_FALSE(direction->label);
    EXPECT_TRUE(direction->att);

    // The type-keyed lookup finds the table once built.
    const FieldMarkers* name = EditorMarkers::Find(CameraParameters::StaticType(), "Name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->label->labelFieldName(), u"NameLabel");
    EXPECT_TRUE(name->reset);
    EXPECT_FALSE(name->range);
    EXPECT_EQ(EditorMarkers::Find(CameraParameters::StaticType(), "Follow")->cond->boolFieldName(), u"Enabled");
    const FieldMarkers* showAt = EditorMarkers::Find(CameraParameters::StaticType(), "showAtTransform");
    ASSERT_TRUE(showAt && showAt->showAt);
    EXPECT_TRUE(showAt->showAt->persistent());
    EXPECT_EQ(showAt->showAt->labelName(), u"NameLabel");
    // Three ways to get null: a listed field without markers, a name the table lacks, and a type
    // that has no such field.
    EXPECT_EQ(EditorMarkers::Find(CameraParameters::StaticType(), "NameLabel"), nullptr);
    EXPECT_EQ(EditorMarkers::Find(CameraParameters::StaticType(), "Missing"), nullptr);
    EXPECT_EQ(EditorMarkers::Find(lang::Object::StaticType(), "DirectionX"), nullptr);
}

TEST(EditorMarkers, ShowAtIsPersistentOnlyForTheExactTextTrue)
{
    // The last argument is the persistence text. With two arguments there is no label, so "true"
    // here is not taken for one.
    EXPECT_TRUE(VellShowAt(u"f", u"true").persistent());
    EXPECT_FALSE(VellShowAt(u"f", u"TRUE").persistent());
    EXPECT_FALSE(VellShowAt(u"f", u"True").persistent());
    EXPECT_FALSE(VellShowAt(u"f", u"l", u"yes").persistent());
    EXPECT_FALSE(VellShowAt(u"f", u"true").labelName());
    VellAttRange range(0, 1, 0);
    range.SetTopic(u"light");
    EXPECT_EQ(range.Topic(), u"light");
}

TEST(EditorMarkers, IgnoredFieldsStayOutOfTheRecord)
{
    CameraParameters p;
    p.DirectionX = 45;
    const std::string json = VellFileUtilities::SerializeObject(p);
    // Members appear in table order, and the whole number 45 is written as 45.0 because the field
    // is a float.
    EXPECT_EQ(json, R"({"DirectionX":45.0,"Follow":false,"Name":"Name"})");
    // "changed" must not reach NameLabel, which keeps its default. The null does count: it empties
    // Name and does not leave the default text in place.
    const auto back = VellFileUtilities::DeserializeObject<CameraParameters>(R"({"DirectionX":-5,"NameLabel":"changed","Name":null})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->DirectionX, -5.0f);
    EXPECT_EQ(back->NameLabel, u"NameLabel");
    EXPECT_EQ(back->Name, std::nullopt);
}

} // namespace
