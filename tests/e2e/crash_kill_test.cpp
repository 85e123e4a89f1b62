// The desktop program killed (SIGKILL) at random moments while it plays levels and writes its progress: the
// store file always holds the whole state from before or after one write, and the next launch starts from it.

#include "e2e/play_script.h"

#include <engine/log.h>
#include <engine/settings_store.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Store = std::map<std::string, std::string>;

constexpr int kKills = 250;
constexpr int kLevels = 6;
constexpr int kHintsPerLevel = 2;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The program with its output to a file; the caller waits for it.
pid_t start(const std::vector<std::string>& arguments, const fs::path& output) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(LEXIBOO_PROGRAM));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, LEXIBOO_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

std::vector<std::string> headless(const fs::path& script, const fs::path& store) {
    return {"--headless", "--mute", "--banner", "1", "--script", script.string(), "--store", store.string()};
}

// Every state the store passes through, from empty, as the trace's "store: KEY = TEXT" lines write it.
std::set<Store> statesOf(const std::string& trace) {
    std::set<Store> states{Store{}};
    Store state;
    std::istringstream lines(trace);
    const std::string prefix = "store: ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        const std::size_t equals = line.find(" = ", prefix.size());
        state[line.substr(prefix.size(), equals - prefix.size())] = line.substr(equals + 3);
        states.insert(state);
    }
    return states;
}

int storedInt(const Store& store, const std::string& key, int otherwise) {
    const auto found = store.find(key);
    return found == store.end() ? otherwise : std::stoi(found->second);
}

class CrashKillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lexiboo-crash-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::setDebugLogSink([](const std::string&) {});
        e2e::PlayScriptOptions options;
        options.levels = kLevels;
        options.hintsPerLevel = kHintsPerLevel;
        const e2e::PlayScript play = e2e::writePlayScript(options);
        engine::setDebugLogSink(nullptr);
        ASSERT_EQ(play.error, "");
        writeFile(dir_ / "play.script", play.text);
        writeFile(dir_ / "launch.script", "until scene MainScreen max 600\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(CrashKillTest, EveryKillLeavesAWholeStoreAndTheNextLaunchStarts) {
    // An uninterrupted run: its trace lists every write, and its length bounds the kill moments.
    const fs::path reference = dir_ / "reference.xml";
    std::vector<std::string> traced = headless(dir_ / "play.script", reference);
    traced.push_back("--trace");
    const auto began = std::chrono::steady_clock::now();
    const pid_t run = start(traced, dir_ / "reference.trace");
    ASSERT_GT(run, 0) << "cannot start " << LEXIBOO_PROGRAM;
    ASSERT_EQ(waitFor(run), 0) << readFile(dir_ / "reference.trace").substr(0, 2000);
    const auto runLength = std::chrono::steady_clock::now() - began;
    const std::set<Store> states = statesOf(readFile(dir_ / "reference.trace"));
    Store finished;
    ASSERT_TRUE(engine::SettingsStore::parse(readFile(reference), finished));
    ASSERT_EQ(storedInt(finished, "LevelNo", 0), kLevels) << "the script did not play its levels";
    ASSERT_TRUE(states.count(finished));

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(runLength).count() * 6 / 5;
    std::uniform_int_distribution<long long> moment(0, longest);
    int duringWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const fs::path store = dir_ / ("kill-" + std::to_string(kill)) / "settings.xml";
        fs::create_directories(store.parent_path());
        const long long after = moment(random);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", kill " + std::to_string(kill) + " after " +
                     std::to_string(after) + " us");
        const pid_t victim = start(headless(dir_ / "play.script", store), store.parent_path() / "out.txt");
        ASSERT_GT(victim, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(after));
        ::kill(victim, SIGKILL);
        waitFor(victim);
        duringWrite += fs::exists(store.string() + ".tmp") ? 1 : 0;

        Store left;
        if (fs::exists(store)) {
            ASSERT_TRUE(engine::SettingsStore::parse(readFile(store), left)) << readFile(store);
            ASSERT_TRUE(states.count(left)) << "a state no write sequence passes through:\n"
                                            << readFile(store);
        }

        const pid_t next = start(headless(dir_ / "launch.script", store), store.parent_path() / "next.txt");
        ASSERT_EQ(waitFor(next), 0) << "the next launch did not reach the title: "
                                    << readFile(store.parent_path() / "next.txt");
        Store relaunched;
        ASSERT_TRUE(engine::SettingsStore::parse(readFile(store), relaunched));
        EXPECT_EQ(storedInt(relaunched, "LevelNo", -1), storedInt(left, "LevelNo", 0));
        EXPECT_EQ(storedInt(relaunched, "CurCoins", -1), storedInt(left, "CurCoins", 100));
        EXPECT_EQ(storedInt(relaunched, "gameCounter", -1), storedInt(left, "gameCounter", 0) + 1);
        EXPECT_FALSE(fs::exists(store.string() + ".tmp")) << "a half-made store file was left behind";
        fs::remove_all(store.parent_path());
    }
    RecordProperty("kills_during_a_write", duringWrite);
    std::printf("%d kills, %d of them while a store write was in progress\n", kKills, duringWrite);
}

}  // namespace
