#include "host/HostFixMissingPrimitiveType.h"

#include "platform/Log.h"
#include "platform/loop/Engine.h"

#include <gtest/gtest.h>

TEST(HostFixMissingPrimitiveType, TakesPartInTheLoopAndDoesNothing)
{
    platform::Engine::ResetForTests();
    platform::LogCapture capture;
    auto object = platform::GameObject::Create(u"Fix");
    auto fix = object->AddComponent<host::HostFixMissingPrimitiveType>();
    for (int frame = 0; frame < 3; ++frame)
        platform::Engine::Step(0.05);
    EXPECT_TRUE(fix->HasStarted());
    EXPECT_EQ(fix->GetType().FullName(), "Morvane.HostFixMissingPrimitiveType");
    EXPECT_FALSE(fix->mf || fix->mr || fix->bc || fix->sc);
    EXPECT_TRUE(capture.Texts().empty());
    platform::Engine::ResetForTests();
}
