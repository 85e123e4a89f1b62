// What the program says to a wrong command line, an unusable environment or a script file it cannot run:
// the exact lines and exit status of each, and never an abort.
#include "program.h"

#include "support/named_case.h"

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace desktop_testing;

// Holds both how the program is run and what it must answer. The cases fill it by position, so the
// order of the fields matters.
struct Invocation {
    std::vector<std::string> command;  // the program's arguments, or a whole command when `shell` is set
    Environment environment;
    // Both are compared whole, so an expected text needs its final newline, and an empty one means
    // that nothing may be printed.
    std::string err, out;
    int exitStatus;
    bool shell = false;
};

struct EnvironmentCase : testing_support::NamedCase {
    // Given a fresh folder of the case's own: how the program is run and what it must answer.
    std::function<Invocation(const std::string& folder)> make;
};

// Ends the answers to command-line mistakes only; refusals over the environment or a script go
// without it.
const std::string kTryHelp = "Try 'lexiboo --help'.\n";

// Written in binary so that carriage returns and other control bytes reach the file as given. The
// temporary stream closes at the end of its statement, so the file is complete before the path is
// handed on.
std::string written(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A script whose last line is wrong: the line number it is reported at shows how the lines were split.
Invocation badLastLine(const std::string& folder, const std::string& text, int line) {
    const std::string script = written(folder + "/run.script", text);
    return {{"--headless", "--script", script},
            {},
            script + ":" + std::to_string(line) + ": unknown command 'frob'\n",
            "",
            2};
}

// The message has no line number, because the file is refused as a whole and not for one of its
// lines.
Invocation refusedScript(const std::string& script, const std::string& reason) {
    return {{"--headless", "--script", script}, {}, script + ": " + reason + "\n", "", 2};
}

// The window on the X display `display` (empty: none), with no video driver chosen.
Invocation windowOn(const std::string& folder, const std::string& display, const std::string& message) {
    // An empty value stands for an unset variable: the NoDisplay answer calls both display
    // variables unset. SDL_VIDEODRIVER is emptied too, so that a driver chosen in the tester's own
    // environment cannot stand in for the display.
    return {{"--frames", "1", "--store", folder + "/settings.xml"},
            {{"DISPLAY", display},
             {"WAYLAND_DISPLAY", ""},
             {"SDL_VIDEODRIVER", ""},
             windowSanitizerOptions().front()},
            "lexiboo: " + message + "\n",
            "",
            2};
}

// Each function runs inside its own test, so the files it makes land in that test's folder and the
// expected messages can quote their paths.
const EnvironmentCase kCases[] = {
    {{"NoDisplay"},
     [](const std::string& folder) {
         return windowOn(
             folder, "",
             "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); --headless "
             "runs without one");
     }},
    {{"UnreachableDisplay"},
     [](const std::string& folder) {
         // A display number no X server here listens on; the reason is SDL's.
         return windowOn(folder, ":65000",
                         "cannot open the window on DISPLAY=:65000 (x11 not available); --headless runs "
                         "without one");
     }},
    {{"NoTemporaryFolder"},
     [](const std::string& folder) {
         // Never created, which is where the "No such file or directory" in the answer comes from.
         // The run gives no --store, since with one it would not need the temporary folder.
         const std::string absent = folder + "/absent";
         return Invocation{{"--headless", "--frames", "10"},
                           {{"TMPDIR", absent}},
                           "lexiboo: no usable temporary folder: " + absent +
                               " (No such file or directory); --store FILE runs without one\n",
                           "",
                           2};
     }},
    {{"NoDataFolder"},
     [](const std::string& folder) {
         // HOME and XDG_DATA_HOME unset, in a current folder that is gone; the window's driver is chosen.
         const std::string gone = folder + "/gone";
         // It has to exist first, so that the shell can enter it and then remove it from under
         // itself.
         std::filesystem::create_directory(gone);
         // After the -c text, sh takes the next word as $0, so the folder is $1 and the program
         // $2. The exec puts the program in the shell's place, in the removed folder, and its exit
         // status is the one seen. The closing true sends the command through runCommand.
         return Invocation{
             {"sh", "-c", "cd \"$1\" && rmdir \"$1\" && exec \"$2\" --frames 1", "sh", gone, programPath()},
             {{"HOME", ""}, {"XDG_DATA_HOME", ""}, {"SDL_VIDEODRIVER", "dummy"}},
             "lexiboo: no data folder for the settings: HOME and XDG_DATA_HOME are unset and the "
             "current folder is gone (No such file or directory); --store FILE names a store\n",
             "",
             2,
             true};
     }},
    {{"NoAssetsFolder"},
     [](const std::string& folder) {
         return Invocation{{"--headless", "--frames", "1", "--assets", folder + "/absent"},
                           {},
                           "lexiboo: no assets folder at " + folder +
                               "/absent; --assets DIR or LEXIBOO_ASSETS names the game's assets\n",
                           "",
                           2};
     }},
    {{"AssetsFolderWithoutTheGamesAssets"},
     [](const std::string& folder) {
         // The folder exists and is not empty, which sets this case apart from the absent one
         // above; here it is named by the variable instead of the option.
         written(folder + "/notes.txt", "not an asset\n");
         return Invocation{{"--headless", "--frames", "1"},
                           {{"LEXIBOO_ASSETS", folder}},
                           "lexiboo: " + folder +
                               " holds none of the game's assets; --assets DIR or LEXIBOO_ASSETS names the "
                               "game's assets\n",
                           "",
                           2};
     }},
    {{"FolderAsScript"},
     [](const std::string& folder) { return refusedScript(folder, "is a folder, not a script file"); }},
    {{"FifoAsScript"},
     [](const std::string& folder) {
         // A FIFO stands for every file that is not a regular one (a device among them) and never ends.
         const std::string fifo = folder + "/fifo.script";
         // Nothing ever writes to the FIFO, so a plain open for reading would block; the refusal
         // has to come from the file's type.
         mkfifo(fifo.c_str(), 0600);
         return refusedScript(fifo, "is a FIFO, not a script file");
     }},
    {{"HugeScript"},
     [](const std::string& folder) {
         const std::string huge = written(folder + "/huge.script", "");
         // 16 << 20 is 16777216 bytes, so one more is the smallest size over the limit. Resizing
         // extends the file without the test having to write its contents.
         std::filesystem::resize_file(huge, (16u << 20) + 1);
         return refusedScript(huge, "is larger than 16 MiB, too large for a script");
     }},
    {{"MissingScript"},
     [](const std::string& folder) {
         return refusedScript(folder + "/absent.script", "cannot read the script: No such file or directory");
     }},
    {{"ByteOrderMarkIsSkipped"},
     [](const std::string& folder) { return badLastLine(folder, "\xEF\xBB\xBFwait 1\nfrob\n", 2); }},
    {{"CarriageReturnLineEndings"},
     [](const std::string& folder) { return badLastLine(folder, "wait 1\rwait 2\r\rfrob\r", 4); }},
    {{"CarriageReturnLineFeedLineEndings"},
     [](const std::string& folder) { return badLastLine(folder, "wait 1\r\nwait 2\r\n\r\nfrob\r\n", 4); }},
    {{"ControlBytesAreShownEscaped"},
     [](const std::string& folder) {
         // The file holds the raw bytes, while the expected message holds a backslash, an x and
         // two hex digits for each, so no control sequence reaches the terminal.
         const std::string script = written(folder + "/run.script", "wait 1\nfrob\x1b[2J\x07\n");
         return Invocation{{"--headless", "--script", script},
                           {},
                           script + ":2: unknown command 'frob\\x1b[2J\\x07'\n",
                           "",
                           2};
     }},
    {{"SoundScriptWithEveryLineEnding"},
     [](const std::string& folder) {
         // A byte order mark and all three line endings in one script; it must run to its end with
         // status 0 and print nothing.
         const std::string script = written(folder + "/run.script",
                                            "\xEF\xBB\xBFuntil scene MainScreen max 200\r\nwait 1\rwait 1\n");
         return Invocation{{"--headless", "--script", script}, {}, "", "", 0};
     }},
    {{"UnknownOption"},
     [](const std::string&) {
         return Invocation{
             {"--fullscreen"}, {}, "lexiboo: unknown option '--fullscreen'\n" + kTryHelp, "", 2};
     }},
    {{"UnknownOptionWithControlBytes"},
     [](const std::string&) {
         return Invocation{{"--\x1b[31m"}, {}, "lexiboo: unknown option '--\\x1b[31m'\n" + kTryHelp, "", 2};
     }},
    {{"MissingValue"},
     [](const std::string&) {
         // --store comes last, so no argument is left to be its value.
         return Invocation{
             {"--headless", "--store"}, {}, "lexiboo: --store needs a value\n" + kTryHelp, "", 2};
     }},
    {{"ValueGivenToAFlag"},
     [](const std::string&) {
         return Invocation{{"--mute=yes"}, {}, "lexiboo: option '--mute' takes no value\n" + kTryHelp, "", 2};
     }},
    {{"BadValueAfterEquals"},
     [](const std::string&) {
         // Zero is the bound the range leaves out. The message quotes the value without the
         // option's name.
         return Invocation{{"--banner=0"},
                           {},
                           "lexiboo: --banner takes a factor above 0 and at most 1: '0'\n" + kTryHelp,
                           "",
                           2};
     }},
    {{"OptionsWithEquals"},
     [](const std::string& folder) {
         // The accepted counterpart to the cases above: three options take their values after an
         // equals sign and the run stays silent.
         return Invocation{
             {"--headless", "--frames=3", "--store=" + folder + "/settings.xml", "--banner=0.9"},
             {},
             "",
             "",
             0};
     }},
    {{"Version"},
     [](const std::string&) {
         // The version goes to standard output, with nothing on standard error. The macro is a
         // string literal joined to its neighbours when the test is compiled.
         return Invocation{{"--version"}, {}, "", "lexiboo " LEXIBOO_VERSION "\n", 0};
     }},
};

class EnvironmentTest : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(EnvironmentTest, AnswersWithItsLinesAndExitStatus) {
    const std::string folder = scratchFolder();
    // Must come before the run, because it also creates the files and folders the command refers
    // to.
    const Invocation expected = GetParam().make(folder);
    // An ordinary case gives only arguments for the program; a shell case gives the whole command,
    // the program's path included.
    const ProgramRun run = expected.shell ? runCommand(expected.command, expected.environment)
                                          : runProgram(expected.command, expected.environment);
    EXPECT_EQ(run.exitStatus, expected.exitStatus) << run.err;
    EXPECT_EQ(run.err, expected.err);
    EXPECT_EQ(run.out, expected.out);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, EnvironmentTest, ::testing::ValuesIn(kCases),
                         testing_support::CaseName());

}  // namespace
