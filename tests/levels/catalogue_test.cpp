/*
 * Checks the level catalogue as data, without starting the game. Some tests pin exact content:
 * totals, values by ranges of levels, chosen rows and cell positions. Another applies general
 * rules for spelling and layout to every level. Levels are named by the number a player sees,
 * which is one more than the index levelAt() takes, and level() converts between the two.
 */
#include "levels/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace engine {
// GoogleTest finds PrintTo by the type of its argument, so each overload has to stand in the
// namespace of the type it prints. Without it a failure would show raw bytes or a less readable
// form.
void PrintTo(const Vec2& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
}  // namespace engine

namespace levels {
void PrintTo(const AnswerRun& run, std::ostream* os) {
    *os << '"' << run.word << "\" " << ::testing::PrintToString(run.cells);
}
// Printing the answers goes through the AnswerRun overload, which in turn prints its cells through
// the Vec2 one.
void PrintTo(const Level& level, std::ostream* os) {
    *os << ::testing::PrintToString(level.letters) << " scale " << level.cellScale << " answers "
        << ::testing::PrintToString(level.answers) << " extras " << ::testing::PrintToString(level.extras);
}
}  // namespace levels

namespace {

using levels::kLevelCount;
using levels::Level;
using levels::levelAt;

// The number must lie between 1 and kLevelCount: outside that range levelAt() gives null, which is
// dereferenced here without a check.
const Level& level(int number) {
    return *levelAt(number - 1);
}

std::vector<const Level*> allLevels() {
    std::vector<const Level*> all;
    for (int index = 0; index < kLevelCount; ++index) {
        all.push_back(levelAt(index));
    }
    return all;
}

// Every wheel letter used at most once.
bool spellable(const std::string& word, const std::vector<std::string>& letters) {
    // A multiset keeps repeated letters apart, so a wheel with two "a"s allows a word with two.
    std::multiset<char> wheel;
    for (const std::string& letter : letters) {
        wheel.insert(letter.front());
    }
    for (char c : word) {
        auto it = wheel.find(c);
        if (it == wheel.end()) {
            return false;
        }
        // Erasing by iterator removes one copy. Erasing by value would remove every equal letter,
        // and a second "a" would then be refused.
        wheel.erase(it);
    }
    return true;
}

// An empty word is refused outright, because all_of alone would accept it.
bool lowercaseWord(const std::string& word) {
    return !word.empty() && std::ranges::all_of(word, [](char c) { return c >= 'a' && c <= 'z'; });
}

template <typename T>
bool distinct(const std::vector<T>& values) {
    return std::set<T>(values.begin(), values.end()).size() == values.size();
}

TEST(LevelCatalogue, IndexesOutsideTheCatalogueHaveNoLevel) {
    // Covers the first index on either side of the valid range and the extremes of int.
    for (int index : {-1, kLevelCount, INT_MIN, INT_MAX}) {
        EXPECT_EQ(levelAt(index), nullptr) << index;
    }
    for (const Level* each : allLevels()) {
        ASSERT_NE(each, nullptr);
    }
    EXPECT_EQ(levelAt(0), levelAt(0)) << "built once, not per call";
}

// Fixed totals catch a row lost or altered by accident. An intended change to the catalogue has to
// change these numbers too.
TEST(LevelCatalogue, TotalsAndAlphabet) {
    std::size_t letters = 0, answers = 0, cells = 0, extras = 0;
    std::set<char> alphabet;
    for (const Level* each : allLevels()) {
        letters += each->letters.size();
        answers += each->answers.size();
        extras += each->extras.size();
        for (const auto& run : each->answers) {
            cells += run.cells.size();
        }
        for (const std::string& letter : each->letters) {
            alphabet.insert(letter.front());
        }
    }
    EXPECT_EQ(letters, 512u);
    EXPECT_EQ(answers, 478u);
    EXPECT_EQ(cells, 1820u);
    EXPECT_EQ(extras, 89u);
    // The 23 letters in use and the three checked below make up the whole alphabet.
    EXPECT_EQ(alphabet.size(), 23u);
    for (char unused : {'q', 'x', 'z'}) {
        EXPECT_FALSE(alphabet.contains(unused)) << unused;
    }
}

// Levels first..last (numbers as shown to the player) share one value.
template <typename T>
struct LevelSpan {
    // Both ends belong to the span; {29, 29, 6} covers level 29 alone.
    int first;
    int last;
    T value;
};

// Checks that the spans cover every level exactly once and that each level has its span's value.
template <typename T, typename Get>
void expectBySpans(const std::vector<LevelSpan<T>>& spans, Get get) {
    // One entry more than there are levels, so the level number can be the index; entry 0 stays
    // unused.
    std::vector<int> covered(kLevelCount + 1, 0);
    for (const auto& span : spans) {
        for (int number = span.first; number <= span.last; ++number) {
            SCOPED_TRACE("level " + std::to_string(number));
            ++covered[static_cast<std::size_t>(number)];
            EXPECT_EQ(get(level(number)), span.value);
        }
    }
    for (int number = 1; number <= kLevelCount; ++number) {
        // A gap between spans leaves a 0 and an overlap gives a 2, so a mistake in the table
        // itself is reported as well.
        EXPECT_EQ(covered[static_cast<std::size_t>(number)], 1) << "level " << number;
    }
}

TEST(LevelCatalogue, LetterCountsByLevel) {
    // The type is named because it cannot be deduced from a braced list. Multiplied out, the spans
    // give the 512 letters of the totals test.
    expectBySpans<std::size_t>({{1, 7, 3},
                                {8, 26, 4},
                                {27, 28, 5},
                                {29, 29, 6},
                                {30, 53, 5},
                                {54, 56, 6},
                                {57, 57, 5},
                                {58, 58, 6},
                                {59, 59, 7},
                                {60, 60, 5},
                                {61, 86, 6},
                                {87, 87, 5},
                                {88, 93, 6},
                                {94, 94, 5},
                                {95, 100, 6}},
                               [](const Level& l) { return l.letters.size(); });
}

TEST(LevelCatalogue, CellScalesByLevel) {
    expectBySpans<float>(
        {{1, 10, 0.5f}, {11, 28, 0.38f}, {29, 52, 0.32f}, {53, 82, 0.25f}, {83, 83, 0.32f}, {84, 100, 0.25f}},
        [](const Level& l) { return l.cellScale; });
}

// Counts how many levels have each number of answers and extras. The figures agree with the
// totals: 7x2 + 3x3 + 25x4 + 35x5 + 30x6 = 478 answers, and each histogram adds up to 100 levels.
TEST(LevelCatalogue, AnswerAndExtraHistograms) {
    std::map<std::size_t, int> answers, extras;
    for (const Level* each : allLevels()) {
        ++answers[each->answers.size()];
        ++extras[each->extras.size()];
    }
    EXPECT_EQ(answers, (std::map<std::size_t, int>{{2, 7}, {3, 3}, {4, 25}, {5, 35}, {6, 30}}));
    EXPECT_EQ(extras, (std::map<std::size_t, int>{{0, 59}, {1, 12}, {2, 14}, {3, 13}, {4, 1}, {6, 1}}));
}

// Word lengths and the spacing of neighbouring lines that each cell scale allows.
struct ScaleRule {
    float cellScale;
    std::size_t shortestWord;
    std::size_t longestWord;
    float narrowestGap;
    float widestGap;
};
// The cell scale selects the row. At 0.5 words have two letters and lines lie exactly 150 apart,
// as in level 1 with 950 and 800. At 0.25 two-letter words are not allowed.
constexpr ScaleRule kScaleRules[] = {
    {0.5f, 2, 2, 150, 150},
    {0.38f, 2, 4, 50, 100},
    {0.32f, 2, 4, 70, 100},
    {0.25f, 3, 6, 60, 80},
};

TEST(LevelCatalogue, EveryLevelFollowsTheContentRules) {
    for (int number = 1; number <= kLevelCount; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        const Level& l = level(number);
        // The scales are compared exactly, so a level must use one of the four listed values and
        // not merely one close to it.
        const auto* rule = std::ranges::find(kScaleRules, l.cellScale, &ScaleRule::cellScale);
        // Has to stop the test, since the rule is dereferenced for each answer below.
        ASSERT_NE(rule, std::end(kScaleRules));

        for (const std::string& letter : l.letters) {
            EXPECT_TRUE(letter.size() == 1 && lowercaseWord(letter)) << '"' << letter << '"';
        }
        // Sorted order still allows a repeated letter, such as the two "a"s of level 64.
        EXPECT_TRUE(std::ranges::is_sorted(l.letters));

        std::vector<std::string> answerWords;
        // A set merges answers that share a line and keeps the heights in ascending order, which
        // the gap check at the end depends on.
        std::set<float> lines;
        for (const auto& run : l.answers) {
            SCOPED_TRACE(run.word);
            answerWords.push_back(run.word);
            EXPECT_TRUE(lowercaseWord(run.word));
            EXPECT_TRUE(spellable(run.word, l.letters));
            EXPECT_GE(run.word.size(), rule->shortestWord);
            EXPECT_LE(run.word.size(), rule->longestWord);
            // Stops the test on a mismatch, because the checks that follow index the cells
            // directly.
            ASSERT_EQ(run.cells.size(), run.word.size()) << "one cell per letter";
            for (std::size_t c = 1; c < run.cells.size(); ++c) {
                EXPECT_EQ(run.cells[c].y, run.cells[0].y) << "horizontal";
                EXPECT_GT(run.cells[c].x, run.cells[c - 1].x) << "left to right";
            }
            EXPECT_GE(run.cells[0].y, 680);
            EXPECT_LE(run.cells[0].y, 980);
            lines.insert(run.cells[0].y);
        }
        EXPECT_TRUE(distinct(answerWords));

        // Extras are compared with each other but not with the answers, as a word may be both:
        // "hats" in level 41 and "oiled" in level 86.
        for (const std::string& extra : l.extras) {
            EXPECT_TRUE(lowercaseWord(extra)) << extra;
            EXPECT_TRUE(spellable(extra, l.letters)) << extra;
        }
        EXPECT_TRUE(distinct(l.extras));

        for (std::size_t a = 0; a < l.answers.size(); ++a) {
            for (std::size_t b = a + 1; b < l.answers.size(); ++b) {
                const auto& left = l.answers[a].cells;
                const auto& right = l.answers[b].cells;
                const bool sameLine = left.front().y == right.front().y;
                // Two words may share a line if one ends before the other begins. In level 7 "so"
                // ends at x 350 and "on" starts at 480.
                const bool apart = left.back().x < right.front().x || right.back().x < left.front().x;
                EXPECT_TRUE(!sameLine || apart) << l.answers[a].word << " overlaps " << l.answers[b].word;
            }
        }
        // Walks over neighbouring pairs of lines. With a single line, as in level 7, above is the
        // end at once and nothing is compared. At least one line is needed, since the start steps
        // one past the first.
        for (auto below = lines.begin(), above = std::next(below); above != lines.end(); ++below, ++above) {
            EXPECT_GE(*above - *below, rule->narrowestGap) << "lines " << *below << " and " << *above;
            EXPECT_LE(*above - *below, rule->widestGap) << "lines " << *below << " and " << *above;
        }
    }
}

// One run for every way a run can start, with each further cell written out.
struct RunCase {
    // The level is the player's number, counted from 1; the slot is the answer's position, counted
    // from 0.
    int level;
    std::size_t slot;
    const char* word;
    std::vector<float> xs;
    float y;
};

// Steps between cells need not be equal within a word. At scale 0.25 "code" goes 210, 260, 310 in
// steps of 50, but "money" goes 265, 305, 355, with a first step of 40. That is why the cells are
// listed in full.
TEST(LevelCatalogue, RunsStepFromTheirFirstCell) {
    const RunCase cases[] = {
        {1, 0, "do", {360, 490}, 950},
        {1, 1, "to", {360, 490}, 800},
        {7, 0, "so", {230, 350}, 920},
        {7, 1, "on", {480, 600}, 920},
        {11, 0, "as", {230, 310}, 800},
        {11, 1, "ad", {230, 310}, 900},
        {11, 2, "day", {450, 530, 610}, 950},
        {12, 1, "ear", {190, 270, 350}, 800},
        {20, 1, "she", {340, 420, 500}, 850},
        {28, 4, "army", {300, 380, 460, 540}, 750},
        {29, 0, "as", {190, 270}, 950},
        {30, 2, "slab", {290, 370, 450, 530}, 800},
        {30, 3, "bads", {290, 370, 450, 530}, 720},
        {46, 2, "run", {320, 400, 480}, 880},
        {51, 1, "sea", {450, 530, 610}, 950},
        {53, 0, "code", {210, 260, 310, 360}, 950},
        {53, 1, "cord", {450, 500, 550, 600}, 950},
        {53, 2, "core", {315, 355, 405, 455}, 880},
        {53, 3, "decor", {290, 330, 380, 430, 480}, 800},
        {62, 3, "money", {265, 305, 355, 405, 455}, 720},
        {78, 4, "ladies", {265, 305, 355, 405, 455, 505}, 740},
        {83, 4, "push", {290, 370, 450, 530}, 800},
        {85, 5, "scream", {265, 305, 355, 405, 455, 505}, 680},
        {86, 5, "oiled", {290, 330, 380, 430, 480}, 680},
        {96, 0, "fly", {330, 380, 430}, 950},
        {96, 1, "fig", {330, 380, 430}, 880},
        {99, 0, "key", {330, 380, 430}, 950},
        {99, 1, "luck", {355, 405, 455, 505}, 880},
        {100, 3, "flags", {290, 330, 380, 430, 480}, 820},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " " + c.word);
        const auto& answers = level(c.level).answers;
        // Protects the indexing below if a level has fewer answers than the row assumes.
        ASSERT_LT(c.slot, answers.size());
        EXPECT_EQ(answers[c.slot].word, c.word);
        std::vector<engine::Vec2> expected;
        for (float x : c.xs) {
            expected.emplace_back(x, c.y);
        }
        EXPECT_EQ(answers[c.slot].cells, expected);
    }
}

// Compares one whole level at once, so the letters, scale, cells and empty extras must all match.
TEST(LevelCatalogue, FirstLevel) {
    const Level expected{
        {"d", "o", "t"}, 0.5f, {{"do", {{360, 950}, {490, 950}}}, {"to", {{360, 800}, {490, 800}}}}, {}};
    EXPECT_EQ(level(1), expected);
}

// Rows that stand out from their neighbours.
struct WordsCase {
    int level;
    std::vector<std::string> letters;
    std::vector<std::string> answers;
    std::vector<std::string> extras;
};

// The rows include a word that is both answer and extra (levels 41 and 86), six extras (54), seven
// letters (59) and a repeated letter (64). The order of the words matters, since whole lists are
// compared.
TEST(LevelCatalogue, NotableRows) {
    const WordsCase cases[] = {
        {30, {"a", "b", "d", "l", "s"}, {"bad", "sad", "slab", "bads", "labs"}, {"ads"}},
        {41, {"a", "h", "s", "t", "w"}, {"hats", "what", "haws", "wash", "wast"}, {"hats"}},
        {54,
         {"e", "i", "m", "n", "t", "u"},
         {"item", "mine", "mute", "unite", "unmet"},
         {"unit", "menu", "time", "mint", "emit", "tune"}},
        {59, {"e", "j", "n", "o", "r", "u", "y"}, {"euro", "your", "jury", "yore", "enjoy", "onery"}, {}},
        {64, {"a", "a", "e", "k", "l", "s"}, {"seal", "lake", "leak", "sale", "lakes"}, {"sake", "leaks"}},
        {86,
         {"d", "e", "i", "l", "o", "t"},
         {"edit", "idol", "told", "tide", "lied", "oiled"},
         {"tiled", "oiled", "diet"}},
        {100,
         {"a", "e", "f", "g", "l", "s"},
         {"leaf", "safe", "flag", "flags", "false"},
         {"leafs", "sage", "legs"}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const Level& l = level(c.level);
        EXPECT_EQ(l.letters, c.letters);
        std::vector<std::string> answers;
        for (const auto& run : l.answers) {
            answers.push_back(run.word);
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(l.extras, c.extras);
    }
}

// The two entries are equal in content but remain separate objects. The second check compares
// addresses, using the indexes 61 and 67 for levels 62 and 68.
TEST(LevelCatalogue, Levels62And68AreTheSameLevel) {
    EXPECT_EQ(level(62), level(68));
    EXPECT_NE(levelAt(61), levelAt(67));
}

}  // namespace
