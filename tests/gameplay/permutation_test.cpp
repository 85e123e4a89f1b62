/*
 * Runs drawPermutation against a scripted random source and checks both the result and what the
 * source was asked. Each row lists the source's answers; the test's lambda hands them out one by
 * one and records the values it was told to exclude. The result must be a full ordering of 0 to
 * count - 1 even when the source fails part way.
 */
#include "gameplay/Permutation.h"
#include "support/named_case.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

struct PermutationCase : testing_support::NamedCase {
    int count;
    std::vector<int> answers;  // what the random source gives, draw by draw
    std::vector<int> expected;
};

class PermutationTest : public ::testing::TestWithParam<PermutationCase> {};

TEST_P(PermutationTest, CompletesWhateverTheSourceGives) {
    const PermutationCase& c = GetParam();
    std::size_t next = 0;
    std::vector<std::vector<int>> excludedSeen;
    const std::vector<int> result =
        gameplay::drawPermutation(c.count, [&](int low, int high, std::vector<int> excluded) {
            EXPECT_EQ(low, 0);
            EXPECT_EQ(high, c.count - 1);
            excludedSeen.push_back(excluded);
            // Once the row's answers are used up the source gives -1, its sign for giving up.
            return next < c.answers.size() ? c.answers[next++] : -1;
        });
    EXPECT_EQ(result, c.expected);
    // Each draw excludes exactly the values drawn before it.
    for (std::size_t i = 0; i < excludedSeen.size(); ++i) {
        EXPECT_EQ(excludedSeen[i], std::vector<int>(result.begin(), result.begin() + static_cast<long>(i)));
    }
}

// After a give-up the values not yet drawn follow in ascending order: with 5 values and draws 3,
// 1, -1 the result is 3, 1, 0, 2, 4. A repeated value, or one above count - 1, ends the drawing
// the same way.
INSTANTIATE_TEST_SUITE_P(Draws, PermutationTest,
                         ::testing::Values(PermutationCase{"AllDrawn", 4, {2, 0, 3, 1}, {2, 0, 3, 1}},
                                           PermutationCase{"GiveUpAtFirst", 3, {-1}, {0, 1, 2}},
                                           PermutationCase{"GiveUpMidway", 5, {3, 1, -1}, {3, 1, 0, 2, 4}},
                                           PermutationCase{"GiveUpAtLast", 3, {2, 0, -1}, {2, 0, 1}},
                                           PermutationCase{"RepeatCountsAsGiveUp", 4, {1, 1}, {1, 0, 2, 3}},
                                           PermutationCase{"OutOfRangeCountsAsGiveUp", 3, {5}, {0, 1, 2}},
                                           PermutationCase{"OneLetter", 1, {0}, {0}},
                                           PermutationCase{"NoLetters", 0, {}, {}}),
                         [](const ::testing::TestParamInfo<PermutationCase>& test) {
                             return test.param.name;
                         });

}  // namespace
