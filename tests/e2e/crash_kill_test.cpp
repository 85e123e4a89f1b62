// The desktop program killed (SIGKILL) at its level completions, where one frame writes "LevelNo" and then
// "CurCoins": the store file always holds the state at the end of some frame, never the level without its
// coins, and the next launch starts from it.

#include "desktop/program.h"
#include "e2e/play_script.h"

#include <engine/log.h>
#include <engine/settings_store.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves it to the program to declare environ; posix_spawn takes the environment as an
// argument, and each victim gets this process's own.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using desktop_testing::readFile;
using desktop_testing::writeFile;
using Store = std::map<std::string, std::string>;

constexpr int kKills = 500;
// Levels the play script goes through, and the range that kills draw their level from, so a victim
// always has the drawn completion ahead of it.
constexpr int kLevels = 5;
constexpr int kWorkers = 4;
// The frame that writes the level goes on for a few hundred microseconds after its first write, and its save
// after that: kills land before, during and after the save.
constexpr long long kLongestDelayMicroseconds = 3000;

// The reference run, the victims and the relaunches all take their options from here, so they
// differ only in script, store and trace. The states collected from the reference run hold for the
// victims only while those options agree.
std::vector<std::string> headless(const fs::path& script, const fs::path& store) {
    return {"--headless", "--mute", "--banner", "1", "--script", script.string(), "--store", store.string()};
}

// Reaps the child, so on return it can no longer write to its store and killOnce may read the
// file. A signal that interrupts the wait only restarts it.
int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Started with its trace on a pipe that `until` reads, to kill it at the right line.
class Victim {
  public:
    explicit Victim(const std::vector<std::string>& arguments) {
        int ends[2];
        // Workers spawn victims at the same time. Without O_CLOEXEC another victim would inherit
        // this pipe's write end, and `until` would see no end of output until that one ended too.
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> words{LEXIBOO_PROGRAM, "--trace"};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // The pointers lead into `words`, which is complete by now: adding a word later could move
        // the strings and leave them dangling.
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copy made by dup2 does not carry the close-on-exec flag, so standard output stays
        // open in the program while both original ends close.
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns its error number instead of setting errno, so any value but 0 means
        // that no child was started.
        if (posix_spawn(&pid_, LEXIBOO_PROGRAM, &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        // Only the read end is kept. Had the parent held on to the write end, read would never
        // report the end of the output.
        out_ = ends[0];
    }
    ~Victim() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitFor(pid_);
        }
        if (out_ >= 0)
            ::close(out_);
    }
    // False when the program ended before printing that line.
    bool until(const std::string& line) {
        // Lines already received are used up before more is read. What follows the matching line
        // stays in pending_ for a later call.
        for (;;) {
            for (std::size_t end; (end = pending_.find('\n')) != std::string::npos;) {
                // The whole line has to match: "store: LevelNo = 1" is not found in "store:
                // LevelNo = 10".
                const bool found = pending_.compare(0, end, line) == 0 && end == line.size();
                pending_.erase(0, end + 1);
                if (found)
                    return true;
            }
            char buffer[4096];
            const ssize_t got = ::read(out_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            // A read of 0 means that the write ends are all closed, so the line can no longer
            // come.
            if (got <= 0)
                return false;
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
    }
    void kill() {
        ::kill(pid_, SIGKILL);
        waitFor(pid_);
        // Tells the destructor that this child is already reaped; its number may by now belong to
        // another process.
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

// The writes of a trace's "store: KEY = TEXT" lines, in order.
std::vector<std::pair<std::string, std::string>> writesOf(const std::string& trace) {
    std::vector<std::pair<std::string, std::string>> writes;
    std::istringstream lines(trace);
    const std::string prefix = "store: ";
    for (std::string line; std::getline(lines, line);) {
        // Looks for the prefix at position 0 only, so other trace lines are passed over.
        if (line.rfind(prefix, 0) != 0)
            continue;
        const std::size_t equals = line.find(" = ", prefix.size());
        // For "store: CurCoins = 110" the prefix is 7 long and " = " is at 15, so the key is the 8
        // characters from 7 and the text starts at 18.
        writes.emplace_back(line.substr(prefix.size(), equals - prefix.size()), line.substr(equals + 3));
    }
    return writes;
}

// `otherwise` stands in for a missing key. Callers pass a new game's value where absence is fine,
// and -1 where the key has to be there.
int storedInt(const Store& store, const std::string& key, int otherwise) {
    const auto found = store.find(key);
    return found == store.end() ? otherwise : std::stoi(found->second);
}

// Matches on the start of the name, "settings.xml.tmp", whatever comes after it.
bool hasTemporaryFile(const fs::path& store) {
    for (const auto& entry : fs::directory_iterator(store.parent_path())) {
        if (entry.path().filename().string().rfind(store.filename().string() + ".tmp", 0) == 0)
            return true;
    }
    return false;
}

// Shared by the workers: killOnce changes it under `lock`, and the test reads it without the lock
// once they are joined. levelUnsaved and levelSaved split the kills between them; torn and
// leftTemporary are counted independently.
struct Tally {
    std::mutex lock;
    std::vector<std::string> failures;
    int levelUnsaved = 0, levelSaved = 0, torn = 0, leftTemporary = 0;
};

// The test body fills states_ and torn_ before it starts the workers. After that they are only
// read, which is why killOnce looks them up without a lock.
class CrashKillTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number keeps two runs of this test on one machine out of each other's files.
        dir_ = fs::temp_directory_path() / ("lexiboo-crash-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::setDebugLogSink([](const std::string&) {});
        e2e::PlayScriptOptions options;
        options.levels = kLevels;
        options.quickest = true;
        const e2e::PlayScript play = e2e::writePlayScript(options);
        engine::setDebugLogSink(nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no kills run on a
        // script that could not be written.
        ASSERT_EQ(play.error, "");
        writeFile(dir_ / "play.script", play.text);
        writeFile(dir_ / "launch.script", "until scene MainScreen max 600\n");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One kill at the given level's completion, then the next launch; what went wrong goes to the tally.
    void killOnce(int kill, int level, long long delay, Tally& tally) {
        // A directory for each kill: workers never share a store, and the search for temporary
        // files sees this kill's alone.
        const fs::path store = dir_ / ("kill-" + std::to_string(kill)) / "settings.xml";
        fs::create_directories(store.parent_path());
        std::string failure;
        {
            Victim victim(headless(dir_ / "play.script", store));
            // The delay counts from the moment this line is read, which is when the level has been
            // written but perhaps not yet saved.
            if (!victim.until("store: LevelNo = " + std::to_string(level)))
                failure = "the program ended before completing level " + std::to_string(level);
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            victim.kill();
        }
        Store left;
        // A kill before the first save leaves no file. That counts as the empty store, which is
        // among states_.
        const bool parsed = !fs::exists(store) || engine::SettingsStore::parse(readFile(store), left);
        // Looked up before the next launch, which is expected to clear such a file away.
        const bool temporary = hasTemporaryFile(store);
        if (failure.empty() && !parsed)
            failure = "the store does not parse:\n" + readFile(store);
        // states_ holds the torn states too, so a torn store passes here and is caught by the
        // count in tally.torn.
        if (failure.empty() && !states_.count(left))
            failure = "a state no frame of the run ended in:\n" + readFile(store);

        const desktop_testing::ProgramRun next =
            desktop_testing::runProgram(headless(dir_ / "launch.script", store));
        Store relaunched;
        if (failure.empty() &&
            (next.exitStatus != 0 || !engine::SettingsStore::parse(readFile(store), relaunched)))
            failure = "the next launch did not reach the title: " + next.err;
        // Keys missing from the killed store count as a new game's: level 0, 100 coins, counter 0.
        // After a kill that left no file, the relaunched store must therefore hold 0, 100 and 1.
        if (failure.empty() &&
            (storedInt(relaunched, "LevelNo", -1) != storedInt(left, "LevelNo", 0) ||
             storedInt(relaunched, "CurCoins", -1) != storedInt(left, "CurCoins", 100) ||
             storedInt(relaunched, "gameCounter", -1) != storedInt(left, "gameCounter", 0) + 1))
            failure = "the next launch did not start from the store it found:\n" + readFile(store);
        if (failure.empty() && hasTemporaryFile(store))
            failure = "the next launch left a temporary file of the killed one";
        fs::remove_all(store.parent_path());

        // Taken only now, so that the slow part, two program runs, goes on in parallel.
        const std::lock_guard<std::mutex> hold(tally.lock);
        if (!failure.empty())
            tally.failures.push_back("kill " + std::to_string(kill) + " at level " + std::to_string(level) +
                                     " + " + std::to_string(delay) + " us: " + failure);
        tally.torn += torn_.count(left) ? 1 : 0;
        tally.leftTemporary += temporary ? 1 : 0;
        (storedInt(left, "LevelNo", 0) >= level ? tally.levelSaved : tally.levelUnsaved) += 1;
    }

    fs::path dir_;
    std::set<Store> states_;  // after each write of an uninterrupted run
    std::set<Store> torn_;    // a level raised without its coins: between the completion's two writes
};

TEST_F(CrashKillTest, EveryKillAtALevelCompletionLeavesAWholeFrameAndTheNextLaunchStarts) {
    // An uninterrupted run: its trace lists every write, and so every state a frame can end in.
    const fs::path reference = dir_ / "reference.xml";
    std::vector<std::string> traced = headless(dir_ / "play.script", reference);
    traced.push_back("--trace");
    const desktop_testing::ProgramRun run = desktop_testing::runProgram(traced);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    Store finished;
    ASSERT_TRUE(engine::SettingsStore::parse(readFile(reference), finished));
    ASSERT_EQ(storedInt(finished, "LevelNo", 0), kLevels) << "the script did not play its levels";

    const auto writes = writesOf(run.out);
    Store state;
    // The empty store is a valid state as well: a victim may die before it has saved anything.
    states_.insert(state);
    for (std::size_t i = 0; i < writes.size(); ++i) {
        state[writes[i].first] = writes[i].second;
        states_.insert(state);
        // A level write directly followed by a coin write is a completion, and the state between
        // the two is torn. Writes of level 0 are left out, as no level has been completed then.
        if (writes[i].first == "LevelNo" && i + 1 < writes.size() && writes[i + 1].first == "CurCoins" &&
            storedInt(state, "LevelNo", 0) > 0)
            torn_.insert(state);
    }
    // One torn state for each level played. Any other number means that the trace no longer shows
    // the pair of writes this test is about.
    ASSERT_EQ(torn_.size(), static_cast<std::size_t>(kLevels)) << run.out;
    // Shows that the states rebuilt from the trace match what the program really saves.
    ASSERT_TRUE(states_.count(finished));

    const unsigned seed = std::random_device{}();
    Tally tally;
    std::atomic<int> nextKill{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            // Each worker has its own generator, as one shared between threads would be a data
            // race. The printed seed repeats the draws of each worker, but not which kill number
            // they go to.
            std::mt19937 random(seed + static_cast<unsigned>(w));
            std::uniform_int_distribution<int> level(1, kLevels);
            std::uniform_int_distribution<long long> delay(0, kLongestDelayMicroseconds);
            // The atomic counter gives out each number from 0 to 499 once; a worker stops at the
            // first number past them.
            for (int kill; (kill = nextKill++) < kKills;) killOnce(kill, level(random), delay(random), tally);
        });
    }
    // From here on the tally belongs to this thread alone.
    for (std::thread& worker : workers) worker.join();

    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const std::string& failure : tally.failures) ADD_FAILURE() << failure;
    EXPECT_EQ(tally.torn, 0) << "stores holding a level without its coins";
    // Kills on both sides of the save, or the test did not test it.
    EXPECT_GT(tally.levelUnsaved, 0);
    EXPECT_GT(tally.levelSaved, 0);
    RecordProperty("kills", kKills);
    RecordProperty("torn", tally.torn);
    std::printf(
        "%d kills at level completions: %d before the level was saved, %d after, %d torn; %d left a "
        "temporary file\n",
        kKills, tally.levelUnsaved, tally.levelSaved, tally.torn, tally.leftTemporary);
}

}  // namespace
