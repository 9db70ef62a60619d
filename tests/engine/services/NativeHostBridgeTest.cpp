/*
 * Checks that each isUserAgreeYszc call on the native bridge writes one "host" event, in call
 * order, with the boolean stored as the text "true" or "false".
 */
#include "engine/services/NativeHostBridge.h"

#include <gtest/gtest.h>

#include "engine/core/EventLog.h"

TEST(NativeHostBridgeTest, WritesTheHostEventWithTheAnswer)
{
    lark::EventLog log([] { return 0.5; });
    lark::NativeHostBridge host(&log);
    host.isUserAgreeYszc(true);
    host.isUserAgreeYszc(false);
    const auto entries = log.entriesOf("host");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].get("method"), "isUserAgreeYszc");
    EXPECT_EQ(entries[0].get("value"), "true");
    EXPECT_EQ(entries[1].get("value"), "false");
}
