/*
 * Checks that a UTC time survives formatting and parsing in one fixed layout, and that near
 * misses, such as unpadded fields or a month 13, give no value.
 */
#include <gtest/gtest.h>

#include "game/core/DateTimeText.h"

using namespace game;

TEST(DateTimeTextTest, WritesAndReadsBackTheSaveRecordFormat) {
    auto when = DateTimeText::Clock::from_time_t(1772906645);  // 2026-03-07 18:04:05 UTC
    EXPECT_EQ(DateTimeText::FormatUtc(when), "03/07/2026 18:04:05");
    EXPECT_EQ(DateTimeText::ParseUtc("03/07/2026 18:04:05"), when);
    for (const char* bad : {"", "3/7/2026 18:04:05", "13/07/2026 18:04:05", "03/07/2026T18:04:05", "03/07/2026 18:04"})
        EXPECT_FALSE(DateTimeText::ParseUtc(bad).has_value()) << bad;
}
