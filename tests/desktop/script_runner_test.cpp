// When each command of a script reaches the stage, frame by frame.
#include "script_runner.h"
#include "script.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace {

using desktop::Stage;

// Nine significant digits tell any two floats apart, so a tiny error in a position shows up in the
// log: 1.1 as a float prints as 1.10000002, while 10 stays "10".
std::string point(engine::Vec2 p) {
    std::ostringstream text;
    text << std::setprecision(9) << p.x << " " << p.y;
    return text.str();
}

// Writes down what reaches it: queued input under the frame that takes it, the rest as it happens.
class RecordingStage : public Stage {
  public:
    // One list for frames and immediate calls alike, so comparing it checks their order relative
    // to each other as well as their content.
    std::vector<std::string> log;
    int frames = 0;
    int screenFromFrame = -1;  // "MainScreen" runs from this frame on
    // The count is at least 1 when frame() compares it with this, so -1 never matches and the
    // stage never quits.
    int quitAtFrame = -1;
    bool screenshotFails = false;

    void queueTouch(engine::TouchPhase phase, engine::Vec2 at) override {
        // The phase is used as the index, so these names must stand in the order of the TouchPhase
        // enumerators.
        static const char* const names[] = {"down", "move", "up", "cancel"};
        queued_.push_back(std::string(names[static_cast<int>(phase)]) + " " + point(at));
    }
    void queueKeyRelease(int code) override { queued_.push_back("key " + std::to_string(code)); }
    void confirmBack() override { log.push_back("confirm-back"); }
    // The factor is passed off as the x of a point to share its number format, which is why the
    // log reads "scale 0.5 0".
    void setHostScale(float factor) override { log.push_back("scale " + point(engine::Vec2(factor, 0))); }
    void enterBackground() override { log.push_back("background"); }
    void enterForeground() override { log.push_back("foreground"); }
    // Takes everything queued since the last frame into one log line, then empties the queue so
    // that no input is reported twice. Input queued after the last frame would never reach the
    // log.
    bool frame() override {
        ++frames;
        std::string line = "frame";
        for (const std::string& input : queued_) line += " [" + input + "]";
        queued_.clear();
        log.push_back(line);
        // False tells the runner that the stage has quit. The frame that quits is itself still
        // counted and logged.
        return frames != quitAtFrame;
    }
    // Depends on the number of frames already run: with screenFromFrame at 0 the screen runs
    // before the first frame, with 3 it runs once the third has finished.
    std::string runningScreen() const override {
        return screenFromFrame >= 0 && frames >= screenFromFrame ? "MainScreen" : "SplashScreen";
    }
    // The error text is filled in even on success, so the runner has to go by the return value
    // alone.
    bool screenshot(const std::string& path, std::string& error) override {
        log.push_back("screenshot " + path);
        error = "disk full";
        return !screenshotFails;
    }

  private:
    std::vector<std::string> queued_;
};

// A script that does not parse fails the test and comes back empty, so the caller can carry on
// without a null check.
desktop::Script parse(const std::string& text) {
    auto parsed = desktop::parseScript(text, "run.script");
    const auto* script = std::get_if<desktop::Script>(&parsed);
    // The text after << is evaluated only when the expectation fails. That is needed here, as
    // std::get would throw if the variant held a Script.
    EXPECT_TRUE(script) << std::get<desktop::ScriptError>(parsed).message();
    return script ? *script : desktop::Script{};
}

std::vector<std::string> repeated(const std::string& line, int times) {
    return std::vector<std::string>(static_cast<std::size_t>(times), line);
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The expected logs follow from 60 frames a second and one closing frame per run. 0.05 s is 3
// frames, 0.008 s is 0.48 and rounds to none, and 1.5 s is 90, or 91 with the closing one. The
// drag over three points with "frames 2" has two segments: one frame for down, 2 x 2 for moves,
// one for up and the closing one make 7.
TEST(ScriptRunner, HandsEachCommandToTheStageAtItsFrame) {
    const struct {
        const char* name;
        const char* script;
        std::vector<std::string> expected;
    } cases[] = {
        {"queued input goes to the next frame in script order, and one frame ends the run",
         "down 1 2\nkey 6\nmove 3 4\nwait 1\nup 3 4",
         {"frame [down 1 2] [key 6] [move 3 4]", "frame [up 3 4]"}},
        {"immediate commands act between frames",
         "wait 1\nhost scale 0.5\nbackground\nwait 2\nforeground\nhost confirm-back",
         {"frame", "scale 0.5 0", "background", "frame", "frame", "foreground", "confirm-back", "frame"}},
        {"a drag: down and move on the first point, N moves a segment ending on its point, then up",
         "drag 0 0 10 0 10 20 frames 2",
         {"frame [down 0 0] [move 0 0]", "frame [move 5 0]", "frame [move 10 0]", "frame [move 10 10]",
          "frame [move 10 20]", "frame [up 10 20]", "frame"}},
        {"a drag's last move lands exactly on its point, where stepping along would miss it by a hair",
         "drag 1.1 0 3.3 0 frames 1",
         {"frame [down 1.10000002 0] [move 1.10000002 0]", "frame [move 3.29999995 0]",
          "frame [up 3.29999995 0]", "frame"}},
        {"a drag takes ten frames a segment by default", "drag 0 0 10 0",
         joined({{"frame [down 0 0] [move 0 0]"},
                 {"frame [move 1 0]", "frame [move 2 0]", "frame [move 3 0]", "frame [move 4 0]",
                  "frame [move 5 0]", "frame [move 6 0]", "frame [move 7 0]", "frame [move 8 0]",
                  "frame [move 9 0]", "frame [move 10 0]"},
                 {"frame [up 10 0]", "frame"}})},
        {"wait in seconds rounds to frames",
         "wait 0.05s\nkey 1\nwait 0.008s\nkey 2\nwait 0s",
         {"frame", "frame", "frame", "frame [key 1] [key 2]"}},
        {"wait 1.5s is 90 frames", "wait 1.5s", repeated("frame", 91)},
        {"a screenshot is taken between frames",
         "wait 1\nscreenshot a.png",
         {"frame", "screenshot a.png", "frame"}},
        {"an empty script still runs one frame", "# nothing\n", {"frame"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStage stage;
        const desktop::RunOutcome outcome = desktop::runScript(parse(c.script), stage);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(stage.log, c.expected);
    }
}

// On success the closing frame is added: a screen that comes with frame 3 gives 4 frames. On
// failure the run stops at once without it: wait 1 and two frames of waiting make 3, just short of
// the screen at frame 4, and the default limit gives exactly 600.
TEST(ScriptRunner, UntilSceneWaitsForTheScreenOrFailsAfterItsLimit) {
    const struct {
        const char* name;
        const char* script;
        int screenFromFrame;
        int expectedFrames;  // including the run's last frame
        int expectedStatus;
        const char* expectedMessage;
    } cases[] = {
        {"already running: no frame", "until scene MainScreen", 0, 1, 0, ""},
        {"runs frames until the screen runs", "until scene MainScreen", 3, 4, 0, ""},
        {"the screen comes on the last allowed frame", "until scene MainScreen max 3", 3, 4, 0, ""},
        {"one frame short of the screen", "wait 1\nuntil scene MainScreen max 2", 4, 3, 1,
         "run.script:2: scene MainScreen not running after 2 frames"},
        {"600 frames by default", "until scene MainScreen", -1, 600, 1,
         "run.script:1: scene MainScreen not running after 600 frames"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingStage stage;
        stage.screenFromFrame = c.screenFromFrame;
        const desktop::RunOutcome outcome = desktop::runScript(parse(c.script), stage);
        EXPECT_EQ(stage.frames, c.expectedFrames);
        EXPECT_EQ(outcome.exitStatus, c.expectedStatus);
        EXPECT_EQ(outcome.message, c.expectedMessage);
    }
}

TEST(ScriptRunner, StopsWhenTheStageQuitsOrAScreenshotCannotBeWritten) {
    RecordingStage quitting;
    quitting.quitAtFrame = 2;
    // The second frame returns false in the middle of the first wait, so neither the key nor the
    // second wait is reached. Quitting counts as a normal end, with status 0.
    const desktop::RunOutcome quit = desktop::runScript(parse("wait 5\nkey 6\nwait 5"), quitting);
    EXPECT_EQ(quitting.frames, 2);
    EXPECT_EQ(quit.exitStatus, 0);

    RecordingStage full;
    full.screenshotFails = true;
    const desktop::RunOutcome failed = desktop::runScript(parse("wait 1\nscreenshot a.png\nwait 5"), full);
    EXPECT_EQ(full.frames, 1);
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_EQ(failed.message, "run.script:2: cannot write screenshot a.png: disk full");
}

}  // namespace
