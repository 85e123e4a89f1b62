// The settings store as the program meets it: every kind of path it may be given, two programs on one store,
// and what the player is shown when the store was kept aside or could not be saved.
#include "image_file.h"
#include "program.h"

#include "support/named_case.h"

#include <engine/settings_store.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace desktop_testing;
using Values = std::map<std::string, std::string>;

constexpr int kNobody = 65534;

// Fails the test if the file is not a well-formed store. The caller still gets a map, and its at()
// then throws for a key that is missing, which also ends the test as failed.
Values storeAt(const fs::path& path) {
    Values values;
    EXPECT_TRUE(engine::SettingsStore::parse(readFile(path), values)) << path << ":\n" << readFile(path);
    return values;
}

// What a folder holds, by name below it: a file's bytes, a link's target, "folder", "fifo".
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        // Links are tested first because is_directory and is_fifo follow them: a link to a folder
        // would otherwise be noted as a folder. A FIFO is noted by kind and not read, since
        // opening one for reading blocks until a writer appears.
        if (entry.is_symlink())
            contents[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            contents[name] = "folder";
        else if (entry.is_fifo())
            contents[name] = "fifo";
        else
            contents[name] = readFile(entry.path());
    }
    return contents;
}

// The folders of a case, open to the unprivileged user where a case runs as that user.
void openToEveryone(const fs::path& folder) {
    // The parent needs only to be passable for the other user, while the folder itself must also
    // let that user create files. Both calls replace the old mode instead of adding to it.
    fs::permissions(folder.parent_path(), fs::perms(0755));
    fs::permissions(folder, fs::perms(0777));
}

// 37 coins differ from the 100 that a store without progress ends up with, so the saved value
// tells whether the old store was really read.
const std::string kProgress = engine::SettingsStore::serialize({{"CurCoins", "37"}, {"LevelNo", "12"}});

enum class After {
    Unchanged,  // nothing in the folder moved, appeared or changed
    Saved,      // the store (through a link, its target) holds the launch's writes
    KeptAside,  // the old file is STORE.corrupt-1 and a fresh store was saved
};

// The first value in each row fills the NamedCase base. prepare is a plain function pointer, so
// the lambdas in the table cannot capture and get both paths as arguments.
struct PathCase : testing_support::NamedCase {
    void (*prepare)(const fs::path& folder, const fs::path& store);
    // Set for the cases that depend on permission bits, because root is not held back by them.
    bool asNobody;
    int exitStatus;
    const char* message;  // standard error, STORE and FOLDER standing for the paths
    After after;
    const char* coins = "100";  // "CurCoins" once saved
};

// The statuses follow one scheme: 2 when the program refuses the store at the start, 1 when it ran
// but could not save, and 0 when it ran and saved, even if the old file had to be kept aside. An
// empty file counts as an empty store, so it is saved over with no message and no copy.
const PathCase kPathCases[] = {
    {"Missing", [](const fs::path&, const fs::path&) {}, false, 0, "", After::Saved},
    {"Regular", [](const fs::path&, const fs::path& store) { writeFile(store, kProgress); }, false, 0, "",
     After::Saved, "37"},
    {"SymlinkToRegular",
     [](const fs::path& folder, const fs::path& store) {
         // The target lies in a folder of its own, so the test can tell a save that goes through
         // the link from one that replaces the link with a file.
         fs::create_directory(folder / "real");
         writeFile(folder / "real" / "settings.xml", kProgress);
         fs::create_symlink(folder / "real" / "settings.xml", store);
     },
     false, 0, "", After::Saved, "37"},
    {"DanglingSymlink",
     [](const fs::path& folder, const fs::path& store) { fs::create_symlink(folder / "gone.xml", store); },
     false, 2, "lexiboo: the settings store STORE is a symlink to nothing (FOLDER/gone.xml)\n",
     After::Unchanged},
    {"Folder",
     [](const fs::path&, const fs::path& store) {
         // The file inside would show up as missing or changed if the program cleared or replaced
         // the folder.
         fs::create_directory(store);
         writeFile(store / "notes.txt", "the player's own");
     },
     false, 2, "lexiboo: the settings store STORE is a folder, not a file\n", After::Unchanged},
    {"Fifo", [](const fs::path&, const fs::path& store) { ASSERT_EQ(mkfifo(store.c_str(), 0644), 0); }, false,
     2, "lexiboo: the settings store STORE is a FIFO, not a file\n", After::Unchanged},
    {"SymlinkToFolder",
     [](const fs::path& folder, const fs::path& store) {
         fs::create_directory(folder / "documents");
         fs::create_symlink(folder / "documents", store);
     },
     false, 2,
     "lexiboo: the settings store STORE is a symlink to a folder (FOLDER/documents), not to a file\n",
     After::Unchanged},
    {"Unreadable",
     [](const fs::path& folder, const fs::path& store) {
         // The folder is opened first, so that the missing read permission on the store is the
         // only thing in the way.
         openToEveryone(folder);
         writeFile(store, kProgress);
         fs::permissions(store, fs::perms::none);
     },
     true, 2, "lexiboo: cannot read the settings store STORE: Permission denied\n", After::Unchanged},
    {"ReadOnlyFolder",
     [](const fs::path& folder, const fs::path& store) {
         // The store has to be written before the folder is closed. openToEveryone is called for
         // the parent's sake, and the next line then takes back the write permission on the
         // folder. The store itself stays readable, so the program starts and fails only when it
         // saves.
         writeFile(store, kProgress);
         openToEveryone(folder);
         fs::permissions(folder, fs::perms(0555));
     },
     true, 1, "settings store STORE could not be written: Permission denied\n", After::Unchanged},
    {"OverTheSizeCap",
     [](const fs::path&, const fs::path& store) {
         // One byte over the cap, the smallest size that must be turned away.
         writeFile(store, std::string(engine::SettingsStore::kSizeCap + 1, ' '));
     },
     false, 0, "settings store STORE is over 1 MiB; kept it as STORE.corrupt-1 and started empty\n",
     After::KeptAside},
    {"Corrupt", [](const fs::path&, const fs::path& store) { writeFile(store, "<map><string name=\"Cur"); },
     false, 0, "settings store STORE is not a settings file; kept it as STORE.corrupt-1 and started empty\n",
     After::KeptAside},
    {"Empty", [](const fs::path&, const fs::path& store) { writeFile(store, ""); }, false, 0, "",
     After::Saved},
};

// Turns the message of a case into the exact text expected. With the folder /tmp/a, "STORE is a
// symlink to nothing (FOLDER/gone.xml)" becomes "/tmp/a/settings.xml is a symlink to nothing
// (/tmp/a/gone.xml)".
std::string withPaths(std::string text, const fs::path& folder, const fs::path& store) {
    for (const auto& [token, path] :
         {std::pair{std::string("STORE"), store}, std::pair{std::string("FOLDER"), folder}}) {
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
            text.replace(at, token.size(), path.string());
    }
    return text;
}

class StorePathTest : public ::testing::TestWithParam<PathCase> {};

// Takes stock of the folder, runs the program for three frames, and takes stock again. What the
// case allows to change is checked and removed from the second list, and the rest must equal the
// first.
TEST_P(StorePathTest, StartsOnlyOnARegularStoreAndMovesNothingElse) {
    const PathCase& c = GetParam();
    const fs::path folder = scratchFolder();
    const fs::path store = folder / "settings.xml";
    c.prepare(folder, store);
    // Taken after prepare, so that the files of the case itself count as the starting state.
    const auto before = contentsOf(folder);

    const std::vector<std::string> arguments = {"--headless", "--frames", "3", "--store", store.string()};
    std::string whyNot;
    // asNobody returns an empty command and fills in whyNot when it cannot switch users. The case
    // is then skipped, as running it with full rights would prove nothing.
    const std::vector<std::string> command =
        c.asNobody ? desktop_testing::asNobody(arguments, whyNot) : arguments;
    if (command.empty())
        GTEST_SKIP() << whyNot;
    // runCommand takes a whole command line with the program in front, runProgram only the
    // arguments.
    const ProgramRun run = c.asNobody ? runCommand(command) : runProgram(command);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
    EXPECT_EQ(run.err, withPaths(c.message, folder, store));

    auto after = contentsOf(folder);
    // The copy must hold the old bytes exactly. It is then taken out of the list, so that the
    // comparison further down covers only what should not have changed.
    if (c.after == After::KeptAside) {
        EXPECT_EQ(after[store.filename().string() + ".corrupt-1"], before.at(store.filename().string()));
        after.erase(store.filename().string() + ".corrupt-1");
    }
    if (c.after != After::Unchanged) {
        const Values saved = storeAt(store);
        // None of the prepared stores has this counter, so one launch must leave it at 1.
        EXPECT_EQ(saved.at("gameCounter"), "1");
        EXPECT_EQ(saved.at("CurCoins"), c.coins);
        // canonical follows the link, so this names the file that was really written:
        // "real/settings.xml" for SymlinkToRegular, "settings.xml" for a plain store.
        const std::string written = fs::relative(fs::canonical(store), folder).string();
        ASSERT_TRUE(after.count(written));
        after.erase(written);
        // The store is removed from both lists because its content is meant to change. In the
        // Missing case it was not in the first list, and erasing an absent key does nothing.
        auto untouched = before;
        untouched.erase(written);
        EXPECT_EQ(after, untouched) << "beside the store's own file, something appeared, went or changed";
    } else {
        EXPECT_EQ(after, before);
    }
    // ReadOnlyFolder leaves the folder closed to writing, and without this an ordinary user could
    // not delete what is in it.
    fs::permissions(folder, fs::perms(0755));
}

INSTANTIATE_TEST_SUITE_P(Paths, StorePathTest, ::testing::ValuesIn(kPathCases), testing_support::CaseName());

// Plays a session that changes the store, then checks the foreign entries twice: as raw text, to
// see that they were not rewritten, and as parsed values, to see that they can still be read.
TEST(StoreEntries, WhatTheGameDoesNotUseOutlivesAGameSessionByteForByte) {
    // Entries of every kind in the preferences form, as another program or a hand edit left them.
    const std::vector<std::string> foreign = {
        "<!-- kept by hand -->",
        "<int name=\"adsWatched\" value=\"7\" />",
        "<long name=\"firstRun\" value=\"1735689600000\" />",
        "<float name=\"volume\" value=\"0.5\" />",
        "<boolean name=\"premium\" value=\"false\" />",
        "<set name=\"badges\">\n        <string>first &amp; best</string>\n        "
        "<string><![CDATA[<gold>]]></string>\n    "
        "</set>",
        "<null name=\"nothing\" />",
        "<string name=\"nickname\"><![CDATA[Ann & <Bo>]]></string>",
        "<string name=\"quoted\">&#72;i &quot;there&quot;</string>",
    };
    std::string file = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n";
    for (const std::string& entry : foreign) file += "    " + entry + "\n";
    file += "    <string name=\"CurCoins\">100</string>\n</map>\n";
    const fs::path folder = scratchFolder();
    const std::string store = (folder / "settings.xml").string();
    writeFile(store, file);

    const ProgramRun run = runProgram(
        {"--headless", "--store", store, "--script", scriptPath("level1.script")}, {}, folder.string());
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const std::string after = readFile(store);
    // Each search starts where the last entry was found, so the entries must also keep their
    // order.
    std::size_t at = 0;
    for (const std::string& entry : foreign) {
        // Indentation and newline are part of the search, so a change in the white space around an
        // entry counts as a loss.
        const std::size_t found = after.find("    " + entry + "\n", at);
        EXPECT_NE(found, std::string::npos) << entry << " is gone or moved:\n" << after;
        // After a missing entry the position stays where it was, so the remaining entries are
        // still checked and reported one by one.
        at = found == std::string::npos ? at : found;
    }
    const Values values = storeAt(store);
    EXPECT_EQ(values.at("LevelNo"), "1");
    // CDATA gives its content literally, and below it &#72; is the character H. An int entry such
    // as adsWatched is read as its text, "7".
    EXPECT_EQ(values.at("nickname"), "Ann & <Bo>");
    EXPECT_EQ(values.at("quoted"), "Hi \"there\"");
    EXPECT_EQ(values.at("adsWatched"), "7");
}

// Looks every 5 ms and gives up after 20 s, so a program that never creates the file fails the
// test instead of hanging it. The steady clock is not affected by changes to the system time.
bool waitUntilExists(const fs::path& path) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(TwoPrograms, TheSecondIsRefusedAndTheFirstKeepsItsProgress) {
    const fs::path folder = scratchFolder();
    const std::string store = (folder / "settings.xml").string();
    // Runs in the background and in real time, so that it is still holding the store when the
    // second program starts.
    const StartedRun first =
        startProgram({"--headless", "--realtime", "--store", store, "--script", scriptPath("level1.script")});
    // The lock file is there once the first holds the store.
    ASSERT_TRUE(waitUntilExists(store + ".lock"));
    const ProgramRun second = runProgram({"--headless", "--frames", "3", "--store", store});
    EXPECT_EQ(second.exitStatus, 2);
    EXPECT_EQ(second.err, "lexiboo: Lexiboo is already running with " + store + "\n");

    // Waits for the first program to end. Only then is the store final, and only then must the
    // lock file be gone.
    const ProgramRun firstRun = finish(first);
    ASSERT_EQ(firstRun.exitStatus, 0) << firstRun.err;
    const Values values = storeAt(store);
    EXPECT_EQ(values.at("LevelNo"), "1");
    EXPECT_EQ(values.at("gameCounter"), "1") << "the refused program counted a launch";
    EXPECT_FALSE(fs::exists(store + ".lock"));
}

// Two programs started at the same moment may overlap or run one after the other, and either is
// allowed. What must hold is that every launch is refused or counted, and that the coins and the
// level survive.
TEST(TwoPrograms, StartedTogetherTheyNeverLoseProgress) {
    constexpr int kRounds = 100;
    const fs::path folder = scratchFolder();
    const std::string store = (folder / "settings.xml").string();
    writeFile(store, engine::SettingsStore::serialize({{"CurCoins", "530"}, {"LevelNo", "50"}}));
    const std::string refusal = "lexiboo: Lexiboo is already running with " + store + "\n";
    // Both totals run across all rounds, as the store is written once above and never reset. If
    // one of the pair is refused in the first round the counter must be 1, and if both run in the
    // second it must be 3.
    int launches = 0, refused = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<std::string> arguments = {"--headless", "--frames", "20", "--store", store};
        const StartedRun a = startProgram(arguments);
        const StartedRun b = startProgram(arguments);
        // Both calls to finish are made while the list is built, before the loop body starts, so
        // neither program is still writing when the store is read below.
        for (const ProgramRun& run : {finish(a), finish(b)}) {
            EXPECT_EQ(run.err.find("could not be written"), std::string::npos) << run.err;
            if (run.exitStatus == 2) {
                EXPECT_EQ(run.err, refusal);
                ++refused;
            } else {
                EXPECT_EQ(run.exitStatus, 0) << run.err;
                ++launches;
            }
        }
        // These checks are fatal: once progress is lost, the later rounds would only repeat the
        // same failure.
        const Values values = storeAt(store);
        ASSERT_EQ(values.at("LevelNo"), "50");
        ASSERT_EQ(values.at("CurCoins"), "530");
        // Every program that ran counted its launch on top of the last one's.
        ASSERT_EQ(values.at("gameCounter"), std::to_string(launches));
    }
    // Recorded but not checked, since how often the two collide depends on timing.
    RecordProperty("refused", refused);
    std::printf("%d rounds: %d launches, %d refused\n", kRounds, launches, refused);
}

// The notice's box, drawn above the bottom of the frame: dark where the title is light.
int darkPixelsInNoticeRow(const Image& shot) {
    const int row = shot.height - 58;
    int dark = 0;
    // Looks at 300 columns around the middle, so the result lies between 0 and 300. The image must
    // be at least that wide, and at least 58 pixels high.
    for (int x = shot.width / 2 - 150; x < shot.width / 2 + 150; ++x) {
        const engine::Color4B pixel = shot.at(x, row);
        // A pixel counts only if all three channels are dark, so a strong pure colour does not.
        dark += pixel.r < 70 && pixel.g < 70 && pixel.b < 70 ? 1 : 0;
    }
    return dark;
}

// The command must come from titleRun with the same folder, since that is where it looks for
// title.script. The script is written here, after the command was put together but before it runs.
// If no picture can be read, the test fails and an empty Image is returned.
Image titleShot(const std::vector<std::string>& command, const fs::path& folder, int exitStatus) {
    writeFile(folder / "title.script",
              "until scene MainScreen max 600\nscreenshot " + (folder / "title.png").string() + "\n");
    const ProgramRun run = runCommand(command);
    EXPECT_EQ(run.exitStatus, exitStatus) << run.err;
    Image shot;
    EXPECT_TRUE(readImage((folder / "title.png").string(), shot)) << run.err;
    return shot;
}

std::vector<std::string> titleRun(const fs::path& folder, const fs::path& store) {
    return {programPath(),  "--headless", "--store",
            store.string(), "--script",   (folder / "title.script").string()};
}

TEST(StoreNotices, AStoreKeptAsideIsShownOverTheTitle) {
    const fs::path plain = scratchFolder();
    // The same title with a fresh store and no notice must have no dark pixel in the row, which
    // shows that the ones counted below come from the notice.
    const Image base = titleShot(titleRun(plain, plain / "settings.xml"), plain, 0);
    EXPECT_EQ(darkPixelsInNoticeRow(base), 0);

    const fs::path folder = scratchFolder();
    writeFile(folder / "settings.xml", "not a store");
    const Image shot = titleShot(titleRun(folder, folder / "settings.xml"), folder, 0);
    // More than 250 of the 300 columns, which leaves up to 49 that need not be dark.
    EXPECT_GT(darkPixelsInNoticeRow(shot), 250);
    EXPECT_TRUE(fs::exists(folder / "settings.xml.corrupt-1"));
}

TEST(StoreNotices, AFailedSaveIsShownAndFailsTheRun) {
    const fs::path folder = scratchFolder();
    openToEveryone(folder);
    // The store gets a closed folder of its own. The script and the screenshot stay in the open
    // one, where the unprivileged program must be able to write its picture.
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    writeFile(locked / "settings.xml", kProgress);
    fs::permissions(locked, fs::perms(0555));
    std::vector<std::string> arguments = titleRun(folder, locked / "settings.xml");
    // Drops the program's path, as asNobody takes only the arguments.
    arguments.erase(arguments.begin());
    std::string whyNot;
    const std::vector<std::string> command = asNobody(arguments, whyNot);
    if (command.empty())
        GTEST_SKIP() << whyNot;
    // The screenshot must still be taken although saving fails. The failure shows in the notice
    // and in the final status 1.
    const Image shot = titleShot(command, folder, 1);
    EXPECT_GT(darkPixelsInNoticeRow(shot), 250);
    EXPECT_EQ(readFile(locked / "settings.xml"), kProgress);
}

}  // namespace
