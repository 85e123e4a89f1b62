// A malformed script stops the program before any frame: exit status 2, "FILE:LINE: reason" on stderr.
#include "program.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using desktop_testing::runProgram;
using desktop_testing::scratchFolder;

// The line counts from 1 and takes in comments and blank lines. The reason is the text after
// "FILE:LINE: ", without the newline, which the test adds.
struct Malformed {
    const char* script;
    int line;
    const char* reason;
};

constexpr Malformed kMalformed[] = {
    {"frobnicate", 1, "unknown command 'frobnicate'"},
    {"# a comment\n\n   \nwait 1\nDOWN 1 2", 5, "unknown command 'DOWN'"},
    {"down 1", 1, "expected 'down X Y'"},
    {"down 1 2 3", 1, "expected 'down X Y'"},
    {"down x 2", 1, "not a number: 'x'"},
    {"down 1 nan", 1, "not a number: 'nan'"},
    {"move 1 2", 1, "move while no touch is down"},
    {"up 1 2", 1, "up while no touch is down"},
    {"cancel 1 2", 1, "cancel while no touch is down"},
    {"down 1 2\nmove 3 4\ndown 5 6", 3, "down while a touch is down"},
    {"down 1 2\nup 1 2\nup 1 2", 3, "up while no touch is down"},
    {"down 1 2\ncancel 1 2\nmove 1 2", 3, "move while no touch is down"},
    {"down 1 2\ndrag 1 2 3 4", 2, "drag while a touch is down"},
    {"key", 1, "expected 'key CODE'"},
    {"key back", 1, "key code is not an integer: 'back'"},
    {"host", 1, "expected 'host confirm-back' or 'host scale F'"},
    {"host reboot", 1, "expected 'host confirm-back' or 'host scale F'"},
    {"host scale", 1, "expected 'host confirm-back' or 'host scale F'"},
    {"host scale 0", 1, "host scale must be above 0 and at most 1: '0'"},
    {"host scale 1.5", 1, "host scale must be above 0 and at most 1: '1.5'"},
    {"host scale big", 1, "not a number: 'big'"},
    {"background now", 1, "expected 'background'"},
    {"foreground 1", 1, "expected 'foreground'"},
    {"wait", 1, "expected 'wait N' or 'wait Ss'"},
    {"wait -3", 1, "wait takes a frame count N or seconds Ss: '-3'"},
    {"wait 1.5", 1, "wait takes a frame count N or seconds Ss: '1.5'"},
    {"wait s", 1, "wait takes a frame count N or seconds Ss: 's'"},
    {"wait -1s", 1, "wait takes a frame count N or seconds Ss: '-1s'"},
    {"wait 2 3", 1, "expected 'wait N' or 'wait Ss'"},
    {"until MainScreen", 1, "expected 'until scene NAME [max N]'"},
    {"until scene", 1, "expected 'until scene NAME [max N]'"},
    {"until scene MainScreen max", 1, "expected 'until scene NAME [max N]'"},
    {"until scene MainScreen most 4", 1, "expected 'until scene NAME [max N]'"},
    {"until scene Nowhere", 1, "unknown scene 'Nowhere'"},
    {"until scene MainScreen max -1", 1, "max takes a frame count: '-1'"},
    {"drag 1 2", 1, "expected 'drag X1 Y1 X2 Y2 ... [frames N]' with at least two points"},
    {"drag 1 2 3", 1, "expected 'drag X1 Y1 X2 Y2 ... [frames N]' with at least two points"},
    {"drag 1 2 3 4 5", 1, "expected 'drag X1 Y1 X2 Y2 ... [frames N]' with at least two points"},
    {"drag 1 2 3 four", 1, "not a number: 'four'"},
    {"drag 1 2 3 4 frames 0", 1, "frames takes a count of at least 1: '0'"},
    {"drag 1 2 3 4 frames", 1, "expected 'drag X1 Y1 X2 Y2 ... [frames N]' with at least two points"},
    {"screenshot", 1, "expected 'screenshot FILE.png'"},
    {"screenshot a.png b.png", 1, "expected 'screenshot FILE.png'"},
    {"screenshot shot.jpg", 1, "screenshot file must end in .png: 'shot.jpg'"},
};

// Each row gets its own run of the program, and the expectations are not fatal, so one wrong
// message does not hide the rows after it.
TEST(ScriptErrors, StopTheRunBeforeAnyFrameWithTheLineAndReason) {
    for (const Malformed& c : kMalformed) {
        SCOPED_TRACE(c.script);
        const std::string path = scratchFolder() + "/bad.script";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program opens it. The added newline ends the last line and so leaves
        // the line numbers as they are.
        std::ofstream(path) << c.script << "\n";
        const auto run = runProgram({"--headless", "--trace", "--script", path});
        EXPECT_EQ(run.exitStatus, 2);
        // The whole of standard error is compared, so a second message or a trailing remark would
        // fail the row too.
        EXPECT_EQ(run.err, path + ":" + std::to_string(c.line) + ": " + c.reason + "\n");
        // Not even the start hook ran: nothing was traced.
        EXPECT_EQ(run.out, "");
    }
}

// With no file there is no line to blame, so the message has only the path, followed by the
// system's own text for a file that does not exist.
TEST(ScriptErrors, AMissingScriptIsReportedByItsName) {
    const std::string path = scratchFolder() + "/absent.script";
    const auto run = runProgram({"--headless", "--script", path});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, path + ": cannot read the script: No such file or directory\n");
}

// The counterpart of the table above: accepted forms must run through to status 0 with nothing on
// standard error.
TEST(ScriptErrors, AScriptThatIsSoundEndsWithStatusZero) {
    const std::string path = scratchFolder() + "/good.script";
    // The order matters. Each move, up or cancel follows a down, and the drag comes when no touch
    // is down. "max 0" allows no frames for waiting, so the last line passes only if SplashScreen
    // is already running when it is reached.
    std::ofstream(path) << "# every command once\nwait 2\nwait 0.05s\ndown 10 10\nmove 20 20\nup 20 20\n"
                           "down 1 1\ncancel 1 1\nkey 7\nhost scale 0.9\nhost confirm-back\nbackground\n"
                           "foreground\ndrag 1 1 2 2 3 3 frames 2\nuntil scene SplashScreen max 0\n";
    const auto run = runProgram({"--headless", "--script", path});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
}

}  // namespace
