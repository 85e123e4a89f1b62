/*
 * Tests how dayStruct orders dates and how GameController loads, compares and stores the last day.
 * Months count from 0, so {1, 0, 124} is a 1 January. The stored-day cases put strings in the
 * store, call initLastDay, and compare against a today taken when the fixture is built.
 */
#include "app/GameController.h"
#include "support/game_fixture.h"

#include <string>

namespace {

using testing_support::GameFixture;

std::string describe(const dayStruct& day) {
    // Raw fields, so that date prints as 1/0/124. Comparing these strings compares all three
    // fields at once.
    return std::to_string(day.mday) + "/" + std::to_string(day.month) + "/" + std::to_string(day.year);
}

struct LaterCase {
    dayStruct day, than;
    // Expected answer of day.isLaterThan(than); the tracking test leaves day empty and reads than
    // as the stored last day and later as whether it has passed.
    bool later;
};

TEST(DayStructTest, TheYearDecidesThenTheMonthThenTheDay) {
    const LaterCase cases[] = {
        {{1, 0, 124}, {31, 11, 123}, true},  // 1 January after 31 December of the year before
        {{31, 11, 123}, {1, 0, 124}, false}, {{15, 6, 124}, {15, 6, 124}, false},
        {{16, 6, 124}, {15, 6, 124}, true},  {{14, 6, 124}, {15, 6, 124}, false},
        {{1, 7, 124}, {31, 6, 124}, true},   {{31, 5, 124}, {1, 6, 124}, false},
        {{1, 0, 125}, {31, 11, 124}, true},
    };
    for (const LaterCase& c : cases) {
        SCOPED_TRACE(describe(c.day) + " vs " + describe(c.than));
        // Strict: equal dates give false. 1/7 beats 31/6 because the month counts before the day.
        EXPECT_EQ(c.day.isLaterThan(c.than), c.later);
    }
}

class DayTrackingTest : public GameFixture {
  protected:
    void storeLastDay(const dayStruct& day) {
        preloadStore({{"lastYear", std::to_string(day.year)},
                      {"lastMonth", std::to_string(day.month)},
                      {"lastMDay", std::to_string(day.mday)}});
    }

    GameController* controller = GameController::getInstance();
    const dayStruct today = dayStruct::today();
};

TEST_F(DayTrackingTest, WithoutStoredKeysTheLastDayIsTodayOfLastYear) {
    controller->initLastDay();
    const dayStruct& last = controller->getLastDay();
    EXPECT_EQ(last.mday, today.mday);
    EXPECT_EQ(last.month, today.month);
    EXPECT_EQ(last.year, today.year - 1);
    EXPECT_TRUE(controller->isDayHasPassed());
    // Loading only reads: the default, a year back, is not written to the store.
    EXPECT_TRUE(storeWrites.empty());
}

TEST_F(DayTrackingTest, APassedDayIsOneBeforeToday) {
    const LaterCase cases[] = {
        {{}, today, false},
        {{}, {today.mday, today.month, today.year - 1}, true},
        {{}, {31, 11, today.year - 1}, true},
        {{}, {today.mday, today.month, today.year + 1}, false},
        {{}, {1, 0, today.year + 1}, false},
    };
    for (const LaterCase& c : cases) {
        SCOPED_TRACE("last day " + describe(c.than));
        storeLastDay(c.than);
        controller->initLastDay();
        EXPECT_EQ(describe(controller->getLastDay()), describe(c.than));
        // A last day in the future does not count as passed, even 1 January of next year, whose
        // day and month are the lowest.
        EXPECT_EQ(controller->isDayHasPassed(), c.later);
    }
}

TEST_F(DayTrackingTest, StoringTodayWritesYearMonthDayInOrder) {
    controller->setTodayAsLastDay();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"lastYear", std::to_string(today.year)},
        {"lastMonth", std::to_string(today.month)},
        {"lastMDay", std::to_string(today.mday)},
    };
    EXPECT_EQ(storeWrites, expected);
    EXPECT_EQ(describe(controller->getLastDay()), describe(today));
    // False because the last day now equals today, which is not earlier.
    EXPECT_FALSE(controller->isDayHasPassed());
}

}  // namespace
