#include <engine/settings_store.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::SettingsStore;

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lexiboo-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = (dir / "prefs.xml").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    static void writeFile(const fs::path& file, const std::string& content) {
        std::ofstream(file, std::ios::binary) << content;
    }
    static std::string readFile(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::map<std::string, std::string> reopened() const {
        SettingsStore store;
        store.open(path);
        return store.all();
    }
    // Opens the store and returns what it printed on standard error.
    std::string openCapturingStderr(SettingsStore& store) const {
        ::testing::internal::CaptureStderr();
        store.open(path);
        return ::testing::internal::GetCapturedStderr();
    }

    fs::path dir;
    std::string path;
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopenInTheAndroidPreferencesForm) {
    {
        SettingsStore store;
        store.open(path);
        EXPECT_TRUE(store.all().empty());
        store.setStringForKey("CurCoins", "100");
        store.setStringForKey("isSFXEnable", "isSFXEnabletrue");
        store.setStringForKey("CurCoins", "137");
    }
    SettingsStore store;
    store.open(path);
    EXPECT_EQ(store.getStringForKey("CurCoins", "1"), "137");
    EXPECT_EQ(store.getStringForKey("isSFXEnable", ""), "isSFXEnabletrue");
    EXPECT_EQ(store.getStringForKey("LevelNo", "0"), "0");
    EXPECT_TRUE(store.hasKey("CurCoins"));
    EXPECT_FALSE(store.hasKey("LevelNo"));

    const std::string text = readFile(path);
    EXPECT_EQ(text.rfind("<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>", 0), 0u) << text;
    EXPECT_NE(text.find("<string name=\"CurCoins\">137</string>"), std::string::npos) << text;
}

TEST_F(SettingsStoreTest, AnyTextRoundTripsThroughTheFile) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"markup", "<map><string name=\"x\">&amp;</string></map>"},
        {"quotes \"double\" and 'single'", "a\"b'c"},
        {"key<&>", "value<&>"},
        {"newlines", "line 1\nline 2\r\nline 3\rend"},
        {"tabs\tin key", "\ttabbed\t"},
        {"spaces only", "   "},
        {"padded", "  both ends  "},
        {"empty", ""},
        {"non-ASCII", "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xe4\xb8\xad"},
        {"\xc3\xbc"
         "ber",
         "key itself non-ASCII"},
        {"control", "bell\x07 escape\x1b"},
    };
    {
        SettingsStore store;
        store.open(path);
        for (const auto& [key, value] : cases) store.setStringForKey(key.c_str(), value);
    }
    const auto values = reopened();
    EXPECT_EQ(values.size(), cases.size());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        ASSERT_EQ(values.count(key), 1u);
        EXPECT_EQ(values.at(key), value);
    }
}

TEST_F(SettingsStoreTest, EveryWriteLeavesACompleteFileAndIsObserved) {
    SettingsStore store;
    store.open(path);
    std::vector<std::pair<std::string, std::string>> seen;
    store.setWriteObserver(
        [&](const std::string& key, const std::string& text) { seen.emplace_back(key, text); });
    for (int i = 0; i < 5; ++i) {
        store.setStringForKey("gameCounter", std::to_string(i));
        std::map<std::string, std::string> onDisk;
        ASSERT_TRUE(SettingsStore::parse(readFile(path), onDisk));
        EXPECT_EQ(onDisk, store.all());
    }
    store.setStringForKey("LevelNo", "3");
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen.back(), (std::pair<std::string, std::string>{"LevelNo", "3"}));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(SettingsStoreTest, AHalfWrittenTemporaryFileFromACrashIsIgnored) {
    {
        SettingsStore store;
        store.open(path);
        store.setStringForKey("CurCoins", "37");
    }
    // A save that died before its rename: the store file itself was never touched.
    writeFile(path + ".tmp",
              "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n    <string name=\"CurC");
    SettingsStore store;
    store.open(path);
    EXPECT_EQ(store.all(), (std::map<std::string, std::string>{{"CurCoins", "37"}}));
    store.setStringForKey("LevelNo", "4");
    EXPECT_EQ(reopened(), (std::map<std::string, std::string>{{"CurCoins", "37"}, {"LevelNo", "4"}}));
}

TEST_F(SettingsStoreTest, AWriteThatCannotCompleteLeavesTheOldFileIntact) {
    SettingsStore store;
    store.open(path);
    store.setStringForKey("CurCoins", "37");
    const std::string before = readFile(path);
    // The temporary file cannot be created, so the save fails before anything could be renamed.
    fs::create_directory(path + ".tmp");
    ::testing::internal::CaptureStderr();
    store.setStringForKey("CurCoins", "38");
    store.setStringForKey("CurCoins", "39");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(store.getStringForKey("CurCoins", ""), "39");
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find(path), std::string::npos) << errors;

    fs::remove(path + ".tmp");
    store.setStringForKey("LevelNo", "2");
    EXPECT_EQ(reopened(), (std::map<std::string, std::string>{{"CurCoins", "39"}, {"LevelNo", "2"}}));
}

TEST_F(SettingsStoreTest, ACorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"garbage", std::string("\x89PNG\0\xff\xfe junk", sizeof "\x89PNG\0\xff\xfe junk" - 1)},
        {"truncated",
         "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n    <string name=\"Cur"},
        {"unclosed map", "<map><string name=\"a\">1</string>"},
        {"other root", "<plist><dict/></plist>"},
    };
    int backups = 0;
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        writeFile(path, content);
        SettingsStore store;
        const std::string errors = openCapturingStderr(store);
        ++backups;
        const std::string backup = path + ".corrupt-" + std::to_string(backups);
        EXPECT_TRUE(store.all().empty());
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_NE(errors.find(backup), std::string::npos) << errors;
        // Every earlier backup is still there, untouched.
        EXPECT_EQ(readFile(backup), content);
        EXPECT_TRUE(fs::exists(path + ".corrupt-1"));

        store.setStringForKey("CurCoins", "100");
        EXPECT_EQ(reopened(), (std::map<std::string, std::string>{{"CurCoins", "100"}}));
    }
}

TEST_F(SettingsStoreTest, AnEmptyFileIsAnEmptyStore) {
    for (const char* content : {"", "\n  \n"}) {
        writeFile(path, content);
        SettingsStore store;
        EXPECT_EQ(openCapturingStderr(store), "");
        EXPECT_TRUE(store.all().empty());
        EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
        store.setStringForKey("a", "b");
        EXPECT_EQ(reopened().at("a"), "b");
    }
}

TEST_F(SettingsStoreTest, ReadsTheStringsOfAnAndroidPreferencesFileAndIgnoresOtherTypes) {
    writeFile(path,
              "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n"
              "<map>\n"
              "    <int name=\"counter\" value=\"5\" />\n"
              "    <string name=\"CurCoins\">12</string>\n"
              "    <boolean name=\"flag\" value=\"true\" />\n"
              "    <string name=\"note\">a &amp; b &lt;c&gt; &quot;d&quot;</string>\n"
              "    <string name=\"blank\" />\n"
              "</map>\n");
    SettingsStore store;
    EXPECT_EQ(openCapturingStderr(store), "");
    EXPECT_EQ(store.all(), (std::map<std::string, std::string>{
                               {"CurCoins", "12"}, {"note", "a & b <c> \"d\""}, {"blank", ""}}));
}

TEST_F(SettingsStoreTest, TheFirstWriteCreatesTheStoresFolder) {
    path = (dir / "data" / "lexiboo" / "prefs.xml").string();
    SettingsStore store;
    store.open(path);
    store.setStringForKey("CurCoins", "100");
    EXPECT_EQ(reopened(), (std::map<std::string, std::string>{{"CurCoins", "100"}}));
}

TEST_F(SettingsStoreTest, ReopeningAnotherPathForgetsTheFirst) {
    SettingsStore store;
    store.open(path);
    store.setStringForKey("a", "1");
    store.open((dir / "other.xml").string());
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getStringForKey(nullptr, "default"), "default");
    store.setStringForKey(nullptr, "ignored");
    EXPECT_TRUE(store.all().empty());
}

}  // namespace
