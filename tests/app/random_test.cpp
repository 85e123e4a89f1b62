/*
 * Checks the getRandom variants of GameController by both their results and the number of draws
 * they take from the lrand48 generator. drawsFromSeed lists the coming values and rewinds the
 * generator, the tested call runs, and drawsUsed finds how far the generator moved. The generator
 * is shared by the whole process, so nothing else may draw between these steps.
 */
#include "app/GameController.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr long kSeed = 20240601;

// The generator's values from kSeed, to compare a call's result and the draws it used against.
std::vector<long> drawsFromSeed(int count) {
    // Seeded twice: once to list the values and again so the tested call starts at the first of
    // them.
    srand48(kSeed);
    std::vector<long> draws;
    for (int i = 0; i < count; ++i) draws.push_back(lrand48());
    srand48(kSeed);
    return draws;
}

// How many draws the last call used: the position of the generator's next value in the sequence.
int drawsUsed(const std::vector<long>& sequence) {
    // Takes one more value itself, so it can be asked once per call. If the call used one draw,
    // the next value is sequence[1] and the answer is 1. The list must be longer than the draws
    // used.
    const long next = lrand48();
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        if (sequence[i] == next)
            return static_cast<int>(i);
    }
    ADD_FAILURE() << "the next value is not within the first " << sequence.size() << " draws";
    return -1;
}

struct RangeCase {
    int low, high;
};

TEST(GetRandomTest, OneDrawMapsIntoTheClosedRange) {
    const RangeCase cases[] = {
        {0, 9}, {5, 5}, {-3, 3}, {100, 1000}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}};
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        const std::vector<long> sequence = drawsFromSeed(8);
        // Computed in 64 bits, as INT_MIN..INT_MAX holds 4294967296 values, too many for an int.
        // For -3..3 the span is 7, so a draw of 10 leaves 3 and gives 0.
        const long long span = static_cast<long long>(c.high) - c.low + 1;
        const int value = GameController::getRandom(c.low, c.high);
        EXPECT_EQ(value, c.low + sequence[0] % span);
        EXPECT_EQ(drawsUsed(sequence), 1);
    }
}

// When high is below low there is nothing to choose from, so low comes back and the generator is
// not touched.
TEST(GetRandomTest, AnEmptyRangeGivesLowWithoutADraw) {
    const RangeCase cases[] = {{5, 4}, {5, 0}, {INT_MAX, INT_MIN}};
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        const std::vector<long> sequence = drawsFromSeed(8);
        EXPECT_EQ(GameController::getRandom(c.low, c.high), c.low);
        EXPECT_EQ(drawsUsed(sequence), 0);
    }
}

struct StepCase {
    int low, high, step;
    std::set<int> values;  // empty: the range holds no multiple, low is given without a draw
};

TEST(GetRandomTest, StepVariantGivesMultiplesOfTheStep) {
    // 1..10 with step 3 can give 3, 6 or 9, not 1 plus steps. 1..2 holds no multiple of 3, and a
    // step of 0 also falls back to low.
    const StepCase cases[] = {
        {1, 10, 3, {3, 6, 9}}, {0, 10, 5, {0, 5, 10}}, {10, 10, 5, {10}},
        {7, 7, 7, {7}},        {1, 2, 3, {}},          {4, 9, 0, {}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high) + " step " +
                     std::to_string(c.step));
        std::set<int> seen;
        // Sixty fixed seeds are enough for each allowed value to turn up, so the set is compared
        // for missing values as well as wrong ones.
        for (long seed = 1; seed <= 60; ++seed) {
            srand48(seed);
            seen.insert(GameController::getRandom(c.low, c.high, c.step));
        }
        if (c.values.empty()) {
            EXPECT_EQ(seen, std::set<int>{c.low});
            const std::vector<long> sequence = drawsFromSeed(4);
            GameController::getRandom(c.low, c.high, c.step);
            EXPECT_EQ(drawsUsed(sequence), 0);
        } else {
            EXPECT_EQ(seen, c.values);
            const std::vector<long> sequence = drawsFromSeed(4);
            GameController::getRandom(c.low, c.high, c.step);
            EXPECT_EQ(drawsUsed(sequence), 1);
        }
    }
}

TEST(GetRandomTest, ExcludedValuesAreNeverGiven) {
    std::set<int> seen;
    for (long seed = 1; seed <= 300; ++seed) {
        srand48(seed);
        seen.insert(GameController::getRandom(0, 9, std::vector<int>{4}));
    }
    // The set must hold the nine other values as well: leaving out 4 must not cost any of its
    // neighbours.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 5, 6, 7, 8, 9}));
}

TEST(GetRandomTest, AnEmptyListGivesTheFirstDraw) {
    const std::vector<long> sequence = drawsFromSeed(4);
    EXPECT_EQ(GameController::getRandom(0, 3, std::vector<int>{}), sequence[0] % 4);
    EXPECT_EQ(drawsUsed(sequence), 1);
}

TEST(GetRandomTest, TheReplacementDrawnDuringAWalkIsNeverGiven) {
    // Over 0..1 excluding 0: a pass whose first draw is 0 draws a replacement and starts a new pass, so
    // the value comes from the first pass that first draws 1, two draws after each failed pass.
    for (long seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        srand48(seed);
        std::vector<long> sequence;
        // The list is drawn first and the generator reseeded afterwards, so the expected number of
        // draws can be worked out from the same values.
        for (int i = 0; i < 400; ++i) sequence.push_back(lrand48());
        std::size_t firstOfPass = 0;
        while (sequence[firstOfPass] % 2 == 0) firstOfPass += 2;
        srand48(seed);
        EXPECT_EQ(GameController::getRandom(0, 1, std::vector<int>{0}), 1);
        // If draw 0 is even and draw 2 is odd, the first pass uses two draws and the second
        // succeeds with one: firstOfPass is 2 and three draws are used.
        EXPECT_EQ(drawsUsed(sequence), static_cast<int>(firstOfPass) + 1);
    }
}

TEST(GetRandomTest, GivesUpWithMinusOneOnTheHundredthPass) {
    struct Case {
        int low, high;
        std::vector<int> excluded;
        int draws;  // every draw is excluded: passes 1..99 draw once more per match, the 100th only once
    };
    // One match per pass makes 99 * 2 + 1 = 199 draws. Listing 5 twice adds a replacement per
    // pass, 298 in all, while 1 and 9 match nothing and add none.
    const Case cases[] = {
        {5, 5, {5}, 99 * 2 + 1},
        {5, 5, {5, 5}, 99 * 3 + 1},
        {5, 5, {1, 5, 9}, 99 * 2 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draws);
        // Longer than the 298 draws of the largest case, so drawsUsed can find its place.
        const std::vector<long> sequence = drawsFromSeed(400);
        EXPECT_EQ(GameController::getRandom(c.low, c.high, c.excluded), -1);
        EXPECT_EQ(drawsUsed(sequence), c.draws);
    }
    srand48(kSeed);
    // Only the result is checked here, because the number of matches in a pass depends on the
    // values drawn.
    EXPECT_EQ(GameController::getRandom(0, 2, std::vector<int>{0, 1, 2}), -1);
}

TEST(GetRandomTest, LaterInstanceCallsDoNotReseed) {
    // Fetched before the list is made, so that creating the instance cannot disturb the sequence
    // being checked.
    GameController* first = GameController::getInstance();
    const std::vector<long> sequence = drawsFromSeed(4);
    EXPECT_EQ(GameController::getInstance(), first);
    EXPECT_EQ(drawsUsed(sequence), 0);
}

}  // namespace
