/*
 * Checks a store of text values that is kept as an Android preferences XML file. Writes change the
 * open store's memory at once; flush, close, the end of a frame or the way to the background
 * carries them to disk. The tests therefore compare three views: the store's answers, a second
 * store opened on the same file, and the raw bytes read without any store. Each test works in a
 * new temporary folder, where an open store also keeps a lock file beside its own. The later tests
 * cover saves that fail, damaged or oversized files, links, leftovers and paths that are not
 * regular files.
 */
#include <engine/platform.h>
#include <engine/scene_manager.h>
#include <engine/settings_store.h>

#include "support/named_case.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;
using Values = std::map<std::string, std::string>;

// Part of the byte-for-byte comparisons below, so its quotes, spacing and line end have to match
// what the store writes.
constexpr const char* kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lexiboo-store-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself, so dir is taken from it only
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "prefs.xml").string();
    }
    void TearDown() override {
        // The error code keeps remove_all from throwing, whatever state the test left the folder
        // in.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }

    static void writeFile(const fs::path& file, const std::string& content) {
        // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
        // statement, so the content is in the file before the next line opens it.
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string readFile(const fs::path& file) {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // What the file holds now, as another program would read it.
    Values onDisk() const {
        Values values;
        // The static parse needs no open store, so the file can be checked while a store still
        // holds the lock.
        EXPECT_TRUE(SettingsStore::parse(readFile(path), values)) << readFile(path);
        return values;
    }
    void openOrFail(SettingsStore& store) const {
        std::string error;
        // ASSERT leaves only this helper, not the test that called it; the test goes on with its
        // next line.
        ASSERT_TRUE(store.open(path, error)) << error;
    }
    // The folder's entries besides the store itself.
    std::set<std::string> others() const {
        // A set, because directory_iterator gives its entries in no fixed order.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
        names.erase("prefs.xml");
        return names;
    }

    fs::path dir;
    std::string path;
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopenInTheAndroidPreferencesForm) {
    {
        SettingsStore store;
        openOrFail(store);
        EXPECT_TRUE(store.all().empty());
        store.setStringForKey("CurCoins", "100");
        store.setStringForKey("isSFXEnable", "isSFXEnabletrue");
        // The second write replaces the first: one entry, still ahead of isSFXEnable in the file.
        store.setStringForKey("CurCoins", "137");
        EXPECT_TRUE(store.close());
    }
    SettingsStore store;
    openOrFail(store);
    EXPECT_EQ(store.getStringForKey("CurCoins", "1"), "137");
    EXPECT_EQ(store.getStringForKey("isSFXEnable", ""), "isSFXEnabletrue");
    // Asking for a missing key returns the given default and does not store it; hasKey stays false
    // below.
    EXPECT_EQ(store.getStringForKey("LevelNo", "0"), "0");
    EXPECT_TRUE(store.hasKey("CurCoins"));
    EXPECT_FALSE(store.hasKey("LevelNo"));
    EXPECT_EQ(readFile(path), std::string(kDeclaration) +
                                  "<map>\n"
                                  "    <string name=\"CurCoins\">137</string>\n"
                                  "    <string name=\"isSFXEnable\">isSFXEnabletrue</string>\n"
                                  "</map>\n");
}

TEST_F(SettingsStoreTest, AFramesWritesReachTheDiskTogetherAtTheFlush) {
    SettingsStore store;
    openOrFail(store);
    std::vector<std::pair<std::string, std::string>> seen;
    // The observer hears each setStringForKey when it is made, not the flush: the 3 entries seen
    // are 100, 4 and 103.
    store.setWriteObserver(
        [&](const std::string& key, const std::string& text) { seen.emplace_back(key, text); });
    store.setStringForKey("CurCoins", "100");
    ASSERT_TRUE(store.flush());
    // The time is compared as well as the text, since a rewrite with the same content would leave
    // the text equal.
    const auto before = fs::last_write_time(path);
    const std::string old = readFile(path);

    store.setStringForKey("LevelNo", "4");
    store.setStringForKey("CurCoins", "103");
    // Reads see the frame's writes at once; the file still holds the state before the frame.
    EXPECT_EQ(store.getStringForKey("CurCoins", ""), "103");
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(fs::last_write_time(path), before);

    ASSERT_TRUE(store.flush());
    EXPECT_EQ(onDisk(), (Values{{"CurCoins", "103"}, {"LevelNo", "4"}}));
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.back(), (std::pair<std::string, std::string>{"CurCoins", "103"}));
    // A flush with nothing new leaves the file alone; nothing but the lock lies beside the store.
    const std::string now = readFile(path);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(readFile(path), now);
    EXPECT_EQ(others(), (std::set<std::string>{"prefs.xml.lock"}));
    store.close();
    // The lock file lies there as long as the store is open; close removes it.
    EXPECT_TRUE(others().empty());
}

TEST_F(SettingsStoreTest, TheEnginesStoreIsSavedAtEachFramesEndAndBeforeTheBackground) {
    SettingsStore* store = SettingsStore::get();
    openOrFail(*store);
    engine::SceneManager* frames = engine::SceneManager::get();
    // The scene manager and this store are shared by the whole process, so the test starts from a
    // reset manager and must close the store before its folder is deleted.
    frames->reset();
    frames->startAnimation();
    store->setStringForKey("CurCoins", "5");
    store->setStringForKey("LevelNo", "1");
    // Nothing is on disk until the frame ends: the file does not even exist before mainLoop.
    EXPECT_FALSE(fs::exists(path));
    frames->mainLoop(1.0 / 60.0);
    EXPECT_EQ(onDisk(), (Values{{"CurCoins", "5"}, {"LevelNo", "1"}}));

    // Written outside a frame (no delegate here to stop the frames): saved on the way to the background.
    store->setStringForKey("CurCoins", "6");
    engine::enterBackground();
    EXPECT_EQ(onDisk(), (Values{{"CurCoins", "6"}, {"LevelNo", "1"}}));
    EXPECT_TRUE(store->close());
    frames->reset();
}

struct RoundTrip : testing_support::NamedCase {
    std::string key;
    std::string value;
};

std::string everyControlCharacter() {
    std::string text;
    // Starts at 0, so the text begins with a NUL; std::string carries it, a C string would end
    // there. With 0x7f added it has 33 characters.
    for (int c = 0; c < 0x20; ++c) text += static_cast<char>(c);
    return text + "\x7f";
}

// Texts with a NUL inside are given a length, as the literal would otherwise stop at it. The
// non-ASCII key is split in two literals because a hex escape runs on over following hex digits
// and would swallow the "b" and "e".
const RoundTrip kRoundTrips[] = {
    {"ControlCharacters", "controls", everyControlCharacter()},
    // A key is a C string: no NUL in it.
    {"ControlCharactersInTheKey", "key " + everyControlCharacter().substr(1), "v"},
    {"Nul", "nul", std::string("a\0b", 3)},
    {"Markup", "markup", "<map><string name=\"x\">&amp;</string></map>"},
    {"MarkupInTheKey", "key<&>\"'", "value<&>"},
    {"CdataEnd", "cdata end", "a]]>b"},
    {"Quotes", "quotes", "a\"b'c"},
    {"LineEnds", "line ends", "line 1\nline 2\r\nline 3\rend"},
    {"Tabs", "tabs\tin key", "\ttabbed\t"},
    {"SpacesOnly", "spaces only", "   "},
    {"Padded", "padded", "  both ends  "},
    {"Empty", "empty", ""},
    {"References", "references", "&#65; &lt; &amp;amp; &unknown; &#xZZ;"},
    {"NonAscii", "non-ASCII", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xe4\xb8\xad"},
    {"NonAsciiKey",
     "\xc3\xbc"
     "ber",
     "key itself non-ASCII"},
    {"NotUtf8", "bytes", "\xff\xfe\x80 \xc3"},
    {"Long", "long", std::string(200000, 'x') + "&<" + std::string(1000, '\n')},
};

// SettingsStoreTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class StoreRoundTripTest : public SettingsStoreTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(StoreRoundTripTest, ReadsBackTheSameTextAfterAWrite) {
    const RoundTrip& c = GetParam();
    {
        SettingsStore store;
        openOrFail(store);
        store.setStringForKey(c.key.c_str(), c.value);
        // A second entry, so the one under test is read from among others. It is changed again
        // below to force a rewrite.
        store.setStringForKey("CurCoins", "100");
        ASSERT_TRUE(store.close());
    }
    // The file is XML 1.0: no character outside its range and no raw carriage return, which a reader folds.
    const std::string text = readFile(path);
    for (const char byte : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters.
        if (static_cast<unsigned char>(byte) < 0x20) {
            EXPECT_TRUE(byte == '\n' || byte == '\t') << "raw byte " << int(byte);
        }
    }
    SettingsStore store;
    openOrFail(store);
    // ASSERT, because at() on the next line throws for a missing key. The message is cut to 400
    // characters as one case is over 200000 long.
    ASSERT_EQ(store.all().count(c.key), 1u) << text.substr(0, 400);
    EXPECT_EQ(store.all().at(c.key), c.value);
    // And once more through a write of the store that read it.
    store.setStringForKey("CurCoins", "101");
    ASSERT_TRUE(store.close());
    // The second write came from a store that had read the entry from disk, so this finds texts
    // that survive one trip but not two.
    EXPECT_EQ(onDisk().at(c.key), c.value);
}

INSTANTIATE_TEST_SUITE_P(Texts, StoreRoundTripTest, ::testing::ValuesIn(kRoundTrips),
                         testing_support::CaseName());

// Forms a hand-edited file may hold, and the text each reads as.
TEST_F(SettingsStoreTest, HandEditedFormsReadAsTheirTextAndSurviveTheGamesWrites) {
    // Each case is the raw XML of an entry, the key it is stored under and the text it reads as.
    // Typed entries read as their value attribute, and a raw "\r\n" is kept, where an XML reader
    // would fold it to "\n".
    const struct {
        const char* entry;
        const char* key;
        std::string text;
    } cases[] = {
        {"<string name=\"cdata\"><![CDATA[a<b>&amp;]]></string>", "cdata", "a<b>&amp;"},
        {"<string name=\"mixed\">x<![CDATA[<y>]]>z&#33;</string>", "mixed", "x<y>z!"},
        {"<string name=\"refs\">&#72;&#x69; &lt;&gt;&amp;&quot;&apos;</string>", "refs", "Hi <>&\"'"},
        {"<string name='single \"quoted\"'>v</string>", "single \"quoted\"", "v"},
        {"<string name=\"crlf\">a\r\nb</string>", "crlf", "a\r\nb"},
        {"<string name=\"raw control\">\x07</string>", "raw control", "\x07"},
        {"<string name=\"astral\">&#x1F600;</string>", "astral", "\xf0\x9f\x98\x80"},
        {"<string name=\"blank\" />", "blank", ""},
        {"<int name=\"int\" value=\"5\" />", "int", "5"},
        {"<long name=\"long\" value=\"-9000000000\" />", "long", "-9000000000"},
        {"<float name=\"float\" value=\"1.5\" />", "float", "1.5"},
        {"<boolean name=\"boolean\" value=\"true\" />", "boolean", "true"},
    };
    std::string file = std::string(kDeclaration) + "<map>\n";
    Values expected;
    for (const auto& c : cases) {
        file += std::string("    ") + c.entry + "\n";
        expected[c.key] = c.text;
    }
    writeFile(path, file + "</map>\n");
    {
        SettingsStore store;
        openOrFail(store);
        // The whole map is compared, so an entry read under a wrong key or one too many fails as
        // well.
        EXPECT_EQ(store.all(), expected);
        // Touching one other key makes the store write the file again, with the hand-edited
        // entries in it.
        store.setStringForKey("CurCoins", "100");
        ASSERT_TRUE(store.close());
    }
    expected["CurCoins"] = "100";
    SettingsStore store;
    openOrFail(store);
    EXPECT_EQ(store.all(), expected);
}

TEST_F(SettingsStoreTest, EntriesTheGameDoesNotWriteStayByteForByteInTheirPlace) {
    const std::string head = std::string(kDeclaration) +
                             "<map>\n"
                             "    <!-- kept by hand -->\n"
                             "    <int name=\"counter\" value=\"5\" />\n"
                             "    <string name=\"CurCoins\">12</string>\n"
                             "    <boolean name=\"flag\" value=\"true\" />\n"
                             "    <long name=\"big\" value=\"9000000000\" />\n"
                             "    <float name=\"ratio\" value=\"0.25\" />\n"
                             "    <set name=\"tags\">\n"
                             "        <string>a &amp; b</string>\n"
                             "        <string><![CDATA[<c>]]></string>\n"
                             "    </set>\n"
                             "    <null name=\"nothing\" />\n"
                             "    <string name=\"note\">a &amp; b &lt;c&gt; &quot;d&quot;</string>\n";
    writeFile(path, head + "</map>\n");
    SettingsStore store;
    openOrFail(store);
    EXPECT_EQ(store.getStringForKey("note", ""), "a & b <c> \"d\"");
    // A set has no single text to return, so it does not count as a key, yet it must still be
    // there after the save.
    EXPECT_FALSE(store.hasKey("tags"));
    store.setStringForKey("CurCoins", "37");
    store.setStringForKey("LevelNo", "2");
    ASSERT_TRUE(store.flush());
    // LevelNo is new, so it goes after the last entry. Everything ahead of it, the comment and the
    // references in note included, has to come back unchanged.
    std::string expected = head + "    <string name=\"LevelNo\">2</string>\n</map>\n";
    // ">12<" occurs once in the text, in CurCoins, and its replacement has the same length.
    expected.replace(expected.find(">12<"), 4, ">37<");
    EXPECT_EQ(readFile(path), expected);
}

TEST_F(SettingsStoreTest, AGameWriteToAKeyOfAnotherKindReplacesThatEntryWhereItStands) {
    writeFile(
        path,
        std::string(kDeclaration) +
            "<map>\n    <int name=\"LevelNo\" value=\"57\" />\n    <string name=\"x\">y</string>\n</map>\n");
    SettingsStore store;
    openOrFail(store);
    // A hand-written number is read as its text, as the game stores numbers.
    EXPECT_EQ(store.getStringForKey("LevelNo", "0"), "57");
    store.setStringForKey("LevelNo", "58");
    ASSERT_TRUE(store.flush());
    // The int element turns into a string element and stays ahead of x; a removal followed by an
    // append would swap the two.
    EXPECT_EQ(readFile(path),
              std::string(kDeclaration) +
                  "<map>\n    <string name=\"LevelNo\">58</string>\n    <string name=\"x\">y</string>\n"
                  "</map>\n");
}

TEST_F(SettingsStoreTest, ASaveThatFailsIsToldOnceAndRetriedAtTheNextWrite) {
    SettingsStore store;
    openOrFail(store);
    store.setStringForKey("CurCoins", "37");
    ASSERT_TRUE(store.flush());
    // No notice after a save that worked, so the single one counted further down comes from the
    // failures.
    EXPECT_TRUE(store.takeNotices().empty());
    // The folder goes away under the running game.
    fs::remove_all(dir);
    ::testing::internal::CaptureStderr();
    store.setStringForKey("CurCoins", "38");
    EXPECT_FALSE(store.flush());
    store.setStringForKey("CurCoins", "39");
    EXPECT_FALSE(store.flush());
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The whole captured text is compared: two failed flushes in a row, one line.
    EXPECT_EQ(errors, "settings store " + path + " could not be written: No such file or directory\n");
    // Taking the notices empties the list, which is why the count after the later failure is 1
    // again and not 2.
    const std::vector<std::string> notices = store.takeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("could not be saved (No such file or directory)"), std::string::npos)
        << notices[0];
    EXPECT_NE(notices[0].find(path), std::string::npos) << notices[0];
    EXPECT_TRUE(store.lastSaveFailed());
    // A failed save loses nothing in memory; reads still give the newest value.
    EXPECT_EQ(store.getStringForKey("CurCoins", ""), "39");

    // Nothing new: no retry, no line. Then the folder is back and the next write saves everything.
    EXPECT_FALSE(store.flush());
    // The folder's return alone triggers nothing. The new write of LevelNo makes the next flush
    // try again.
    fs::create_directories(dir);
    store.setStringForKey("LevelNo", "2");
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.lastSaveFailed());
    // The file went with the folder, so the save has to write the full state, including the 39
    // whose own flush had failed.
    EXPECT_EQ(onDisk(), (Values{{"CurCoins", "39"}, {"LevelNo", "2"}}));

    // A later failure is told again; the exit's last try is the answer of close.
    fs::remove_all(dir);
    ::testing::internal::CaptureStderr();
    store.setStringForKey("LevelNo", "3");
    EXPECT_FALSE(store.flush());
    // Close tries once more and returns that failure. Together with the flush before it this
    // prints one line, counted below by its line end.
    EXPECT_FALSE(store.close());
    const std::string later = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(later.begin(), later.end(), '\n'), 1) << later;
    EXPECT_EQ(store.takeNotices().size(), 1u);
}

TEST_F(SettingsStoreTest, AStoreThatWouldGrowPastTheCapIsNotWritten) {
    SettingsStore store;
    openOrFail(store);
    store.setStringForKey("CurCoins", "37");
    ASSERT_TRUE(store.flush());
    // Each '&' takes five bytes in the file.
    store.setStringForKey("note", std::string(SettingsStore::kSizeCap / 4, '&'));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "settings store " + path + " could not be written: File too large\n");
    // The refused save leaves the last good file as it was.
    EXPECT_EQ(onDisk(), (Values{{"CurCoins", "37"}}));
    // Once the value is short the store fits again, and the next flush goes through without a
    // reopen.
    store.setStringForKey("note", "short");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(onDisk(), (Values{{"CurCoins", "37"}, {"note", "short"}}));
}

TEST_F(SettingsStoreTest, ACorruptFileIsKeptAsideUnderAFreeNameAndTheStoreStartsEmpty) {
    // The sizeof minus 1 gives the garbage its full length, with the NUL inside it and without the
    // closing one.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", std::string("\x89PNG\0\xff\xfe junk", sizeof "\x89PNG\0\xff\xfe junk" - 1)},
        {"truncated", std::string(kDeclaration) + "<map>\n    <string name=\"Cur"},
        {"unclosed map", "<map><string name=\"a\">1</string>"},
        {"other root", "<plist><dict/></plist>"},
    };
    // Backups from earlier runs are never overwritten: -2 and -4 are free.
    writeFile(path + ".corrupt-1", "first");
    writeFile(path + ".corrupt-3", "third");
    // The lowest free number is taken each time. With 1 and 3 in use the four cases get 2, 4, 5
    // and 6, since every round leaves its backup behind.
    const char* const backups[] = {".corrupt-2", ".corrupt-4", ".corrupt-5", ".corrupt-6"};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [name, content] = cases[i];
        SCOPED_TRACE(name);
        writeFile(path, content);
        SettingsStore store;
        ::testing::internal::CaptureStderr();
        openOrFail(store);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        const std::string backup = path + backups[i];
        // Opening succeeds in spite of the damage: the game starts with no values and the player's
        // file is kept under the other name.
        EXPECT_TRUE(store.all().empty());
        EXPECT_EQ(errors, "settings store " + path + " is not a settings file; kept it as " + backup +
                              " and started empty\n");
        const std::vector<std::string> notices = store.takeNotices();
        // The same event is reported twice, as a line on stderr and as a notice, and both name the
        // backup.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(backup), std::string::npos) << notices[0];
        EXPECT_EQ(readFile(backup), content);
        // The file was moved, not copied. A new one appears only when something is written.
        EXPECT_FALSE(fs::exists(path));
        store.setStringForKey("CurCoins", "100");
        // Closing also gives up the lock, so the next round can open the same path.
        ASSERT_TRUE(store.close());
        EXPECT_EQ(onDisk(), (Values{{"CurCoins", "100"}}));
    }
    EXPECT_EQ(readFile(path + ".corrupt-1"), "first");
    EXPECT_EQ(readFile(path + ".corrupt-3"), "third");
}

TEST_F(SettingsStoreTest, AFileOverTheCapIsKeptAsideUnread) {
    // Sparse: eight gigabytes that take no room.
    writeFile(path, "");
    // 8 GiB, far more than the cap. The size alone has to settle the matter, before the content is
    // loaded.
    fs::resize_file(path, 8ull << 30);
    SettingsStore store;
    ::testing::internal::CaptureStderr();
    openOrFail(store);
    EXPECT_NE(
        ::testing::internal::GetCapturedStderr().find(" is over 1 MiB; kept it as " + path + ".corrupt-1"),
        std::string::npos);
    // The backup has the full size, so the file was set aside whole and not cut down.
    EXPECT_EQ(fs::file_size(path + ".corrupt-1"), 8ull << 30);
    EXPECT_TRUE(store.all().empty());
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAnEmptyStore) {
    // Neither text is valid XML, as there is no root element, yet they count as empty and not as
    // corrupt: no message and no backup.
    for (const char* content : {"", "\n  \n"}) {
        writeFile(path, content);
        SettingsStore store;
        ::testing::internal::CaptureStderr();
        openOrFail(store);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(store.all().empty());
        EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
        store.setStringForKey("a", "b");
        store.close();
        EXPECT_EQ(onDisk().at("a"), "b");
    }
}

TEST_F(SettingsStoreTest, OneStoreAtATimeHoldsTheFileAndALeftLockBlocksNothing) {
    // A lock file left by a killed program is no lock: the kernel let go of it.
    writeFile(path + ".lock", "");
    const std::string link = (dir / "link.xml").string();
    // The store's file does not exist yet, so the link leads nowhere until the first flush creates
    // it.
    fs::create_symlink(path, link);
    SettingsStore first;
    openOrFail(first);
    first.setStringForKey("CurCoins", "5");
    ASSERT_TRUE(first.flush());
    // The link leads to the same file, so opening through it must meet the same lock. The error
    // names the path as the caller gave it, not the link's target.
    for (const std::string& other : {path, link}) {
        SettingsStore second;
        std::string error;
        EXPECT_FALSE(second.open(other, error));
        EXPECT_EQ(error, "Lexiboo is already running with " + other);
    }
    EXPECT_TRUE(first.close());
    SettingsStore second;
    // The same path opens as soon as the first store has closed, and the saved value is there.
    openOrFail(second);
    EXPECT_EQ(second.getStringForKey("CurCoins", ""), "5");
}

TEST_F(SettingsStoreTest, ASymlinkToAFileIsWrittenThroughAndStaysALink) {
    fs::create_directory(dir / "real");
    const fs::path target = dir / "real" / "settings.xml";
    writeFile(target, SettingsStore::serialize({{"CurCoins", "12"}}));
    // Read and write for the owner, read for the group: a mode a newly made file would hardly get
    // by chance, so the check at the end shows that it was carried over.
    fs::permissions(target, fs::perms(0640));
    fs::create_symlink(target, path);
    SettingsStore store;
    openOrFail(store);
    EXPECT_EQ(store.getStringForKey("CurCoins", ""), "12");
    store.setStringForKey("CurCoins", "13");
    ASSERT_TRUE(store.close());
    // A new file renamed over the path would replace the link; the save has to go to the link's
    // target instead.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), target);
    EXPECT_EQ(onDisk(), (Values{{"CurCoins", "13"}}));
    EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
}

TEST_F(SettingsStoreTest, TemporaryFilesOfASaveThatNeverFinishedAreCleared) {
    writeFile(path, SettingsStore::serialize({{"CurCoins", "37"}}));
    // The two forms that are cleared: ".tmp" alone, and ".tmp-" followed by six letters or digits.
    // Their cut-off content must not reach the store's values.
    for (const char* left : {".tmp", ".tmp-a1B2c3"})
        writeFile(path + left, std::string(kDeclaration) + "<map>\n    <string name=\"CurC");
    // Near the pattern but not of it: the part after the dash is longer and has dashes of its own.
    // Such a file belongs to someone else and stays.
    writeFile(path + ".tmp-not-ours", "kept");
    SettingsStore store;
    openOrFail(store);
    EXPECT_EQ(store.all(), (Values{{"CurCoins", "37"}}));
    // Checked while the store is open, so the lock file is still in the list.
    EXPECT_EQ(others(), (std::set<std::string>{"prefs.xml.lock", "prefs.xml.tmp-not-ours"}));
}

TEST_F(SettingsStoreTest, WhatIsNotARegularFileIsRefusedAndLeftAlone) {
    fs::create_directory(dir / "folder");
    // Opening a FIFO to read normally waits for a writer, so the type has to be found out before
    // the open or the game would hang here.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink(dir / "folder", dir / "to-folder");
    fs::create_symlink(dir / "nowhere.xml", dir / "dangling");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed first, so the path copied into sun_path ends with a NUL. That array is short, so the
    // temporary folder's path has to be short too.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir / "socket").string();
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    // The bind is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const struct {
        const char* name;
        std::string error;
    } cases[] = {
        {"folder", " is a folder, not a file"},
        {"fifo", " is a FIFO, not a file"},
        {"socket", " is a socket, not a file"},
        {"to-folder", " is a symlink to a folder (" + (dir / "folder").string() + "), not to a file"},
        {"dangling", " is a symlink to nothing (" + (dir / "nowhere.xml").string() + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string named = (dir / c.name).string();
        SettingsStore store;
        std::string error;
        EXPECT_FALSE(store.open(named, error));
        // Each error is made of a fixed opening, the path as given and the reason; for a link the
        // reason also names where it leads.
        EXPECT_EQ(error, "the settings store " + named + c.error);
    }
    ::close(listener);
    SettingsStore store;
    std::string error;
    // An empty path has nothing to name, so it gets a message of its own.
    EXPECT_FALSE(store.open("", error));
    EXPECT_EQ(error, "no file named for the settings store");
    // The same five entries as before: a refused open leaves no lock, no backup and no target for
    // the dangling link.
    EXPECT_EQ(others(), (std::set<std::string>{"dangling", "fifo", "folder", "socket", "to-folder"}));
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

TEST_F(SettingsStoreTest, AMissingFolderIsMadeOnlyWhenAsked) {
    // The fixture's path is reassigned, so that onDisk reads the new place. Two levels of folders
    // are missing.
    path = (dir / "data" / "lexiboo" / "prefs.xml").string();
    SettingsStore store;
    std::string error;
    EXPECT_FALSE(store.open(path, error));
    EXPECT_EQ(error, "cannot create the settings store " + path + ": its folder " +
                         (dir / "data" / "lexiboo").string() + " does not exist");
    // The refusal creates nothing, not even the upper folder.
    EXPECT_FALSE(fs::exists(dir / "data"));
    // The third argument allows the folders to be made. The same store object can be used again
    // after its failed open.
    ASSERT_TRUE(store.open(path, error, true)) << error;
    store.setStringForKey("CurCoins", "100");
    store.close();
    EXPECT_EQ(onDisk(), (Values{{"CurCoins", "100"}}));
}

TEST_F(SettingsStoreTest, ReopeningAnotherPathForgetsTheFirst) {
    SettingsStore store;
    openOrFail(store);
    store.setStringForKey("a", "1");
    std::string error;
    ASSERT_TRUE(store.open((dir / "other.xml").string(), error)) << error;
    // There was no flush: opening the second path had to save the first store's pending write
    // before leaving it.
    EXPECT_EQ(onDisk(), (Values{{"a", "1"}}));
    EXPECT_FALSE(store.hasKey("a"));
    // A null key is accepted: reading gives the default and writing does nothing.
    EXPECT_EQ(store.getStringForKey(nullptr, "default"), "default");
    store.setStringForKey(nullptr, "ignored");
    EXPECT_TRUE(store.all().empty());
}

}  // namespace
