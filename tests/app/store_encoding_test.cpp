/*
 * Checks how GameController turns typed values into the text kept in the store, and how it reads
 * that text back. The tests either write through a setter and inspect the raw text with
 * storedText, or plant raw text with preloadStore and read it through a getter, so each direction
 * is pinned apart from the other. Booleans are kept as the key followed by true or false, integers
 * as decimal text, floats and doubles with six decimals, and strings as they are. A missing key
 * gives the caller's default, which for floats and doubles is itself cut to six decimals.
 */
#include "app/GameController.h"
#include "support/game_fixture.h"

#include <climits>
#include <optional>
#include <string>

namespace {

using testing_support::GameFixture;

class StoreEncodingTest : public GameFixture {
  protected:
    GameController* controller = GameController::getInstance();
};

struct BoolCase {
    // nullopt means the key is absent; an empty string is a stored value and reads false even when
    // the default is true.
    std::optional<std::string> stored;
    bool defaultValue;
    bool expected;
};

// For stored texts the default is the opposite of the expected value, so a getter that fell back
// on it would fail the case.
TEST_F(StoreEncodingTest, BoolReadsTrueOnlyForTheKeyFollowedByTrue) {
    const BoolCase cases[] = {
        {std::nullopt, true, true},
        {std::nullopt, false, false},
        {"isSFXEnabletrue", false, true},
        {"isSFXEnablefalse", true, false},
        {"true", true, false},
        {"isBGMEnabletrue", true, false},
        {"isSFXEnableTrue", true, false},
        {"isSFXEnabletrue ", true, false},
        {"", true, false},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(missing)") +
                     (c.defaultValue ? ", default true" : ", default false"));
        if (c.stored)
            preloadStore({{"isSFXEnable", *c.stored}});
        // Preloaded text stays in the store between cases, so the missing cases ask for a key that
        // is never written.
        const bool value =
            controller->getBoolForKey(c.stored ? "isSFXEnable" : "neverStored", c.defaultValue);
        EXPECT_EQ(value, c.expected);
    }
    EXPECT_TRUE(storeWrites.empty()) << "a read wrote the store";
}

TEST_F(StoreEncodingTest, BoolRoundTripsWhateverTheDefault) {
    for (const bool value : {true, false}) {
        controller->setBoolForKey("isVibrateEnable", value);
        EXPECT_EQ(storedText("isVibrateEnable"), value ? "isVibrateEnabletrue" : "isVibrateEnablefalse");
        EXPECT_EQ(controller->getBoolForKey("isVibrateEnable", true), value);
        // One of the two defaults differs from the value whichever it is, so a getter that ignored
        // the stored text would be caught.
        EXPECT_EQ(controller->getBoolForKey("isVibrateEnable", false), value);
    }
}

struct IntegerReadCase {
    const char* stored;
    int expected;
};

TEST_F(StoreEncodingTest, IntegerTextsReadAsAStreamParseOrTheDefault) {
    // No text in the table parses to 55, so a result of 55 can only be the default.
    constexpr int kDefault = 55;
    // Parsing skips leading blanks and stops at the first character that is no digit, so "42abc"
    // gives 42. A number one past either end of int, such as 2147483648, gives the default and is
    // not clamped to INT_MAX.
    const IntegerReadCase cases[] = {
        {"42", 42},
        {"  42", 42},
        {"+7", 7},
        {"42abc", 42},
        {"-13", -13},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        // Texts no writer produces: the caller's default stands in.
        {"", kDefault},
        {"   ", kDefault},
        {"abc", kDefault},
        {"-", kDefault},
        {"2147483648", kDefault},
        {"-2147483649", kDefault},
    };
    for (const IntegerReadCase& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        preloadStore({{"CurCoins", c.stored}});
        EXPECT_EQ(controller->getIntegerForKey("CurCoins", kDefault), c.expected);
    }
    EXPECT_EQ(controller->getIntegerForKey("missing", kDefault), kDefault);
    EXPECT_EQ(controller->getIntegerForKey("missing", INT_MIN), INT_MIN);
}

TEST_F(StoreEncodingTest, IntegersAreStoredAsPlainDecimalText) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {37, "37"}, {-5, "-5"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        controller->setIntegerForKey("LevelNo", value);
        EXPECT_EQ(storedText("LevelNo"), text);
        EXPECT_EQ(controller->getIntegerForKey("LevelNo", 1), value);
    }
}

TEST_F(StoreEncodingTest, FloatsKeepSixDecimals) {
    struct Case {
        float value;
        const char* text;
        // Kept apart from value because the trip loses digits: 0.0000001f is stored as 0.000000
        // and comes back as 0.
        float readBack;
    };
    const Case cases[] = {
        {0.1f, "0.100000", 0.1f},
        {0.0000001f, "0.000000", 0.0f},
        {-2.5f, "-2.500000", -2.5f},
        {0.1234567f, "0.123457", 0.123457f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        controller->setFloatForKey("aFloat", c.value);
        EXPECT_EQ(storedText("aFloat"), c.text);
        EXPECT_EQ(controller->getFloatForKey("aFloat", 9.0f), c.readBack);
    }
    // The default is rounded as a stored value would be, though nothing is stored: 0.1234567 comes
    // back as 0.123457.
    EXPECT_EQ(controller->getFloatForKey("missing", 0.1234567f), 0.123457f);
    preloadStore({{"aFloat", "no number"}});
    // Unlike an integer, a float text that does not parse reads as 0, not as the default of 9.
    EXPECT_EQ(controller->getFloatForKey("aFloat", 9.0f), 0.0f);
}

TEST_F(StoreEncodingTest, DoublesKeepSixDecimals) {
    const std::pair<double, const char*> cases[] = {
        {1.23456789, "1.234568"}, {-0.5, "-0.500000"}, {1e9, "1000000000.000000"}};
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        controller->setDoubleForKey("aDouble", value);
        EXPECT_EQ(storedText("aDouble"), text);
        EXPECT_EQ(controller->getDoubleForKey("aDouble", 9.0), std::stod(text));
    }
    EXPECT_EQ(controller->getDoubleForKey("missing", 0.1234567), 0.123457);
}

TEST_F(StoreEncodingTest, StringsAreStoredUnchanged) {
    for (const std::string text : {"", "plain", "  spaced  ", "<a & \"b\">", "line\nbreak"}) {
        SCOPED_TRACE(text);
        controller->setStringForKey("aString", text);
        EXPECT_EQ(storedText("aString"), text);
        // The empty string counts as stored, so it must come back instead of "default".
        EXPECT_EQ(controller->getStringForKey("aString", "default"), text);
    }
    EXPECT_EQ(controller->getStringForKey("missing", "default"), "default");
}

}  // namespace
