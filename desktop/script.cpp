/*
 * Turns script text into a list of typed commands, or into a single error that carries its line
 * number. loadScript checks and reads the file, then hands the text to parseScript, which cuts it
 * into lines and words and gives each line that has words to a LineParser of its own. The one fact
 * carried from line to line is whether a touch is down. The first fault ends the parse, so a
 * Script is returned only when its lines all passed.
 */
#include "script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string_view>

namespace desktop {
namespace {

constexpr int kDefaultUntilFrames = 600;
constexpr int kDefaultFramesPerSegment = 10;
constexpr double kFramesPerSecond = 60.0;
// Far beyond any sensible run, and small enough that a frame count always fits an int.
constexpr double kLongestWaitSeconds = 1.0e6;
// A script is a few hundred lines; anything far larger was named by mistake.
constexpr off_t kLargestScript = off_t{16} << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// CR LF, LF and a lone CR each end a line, whichever editor saved the file.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Blank lines are kept so that line numbers stay true: "a\r\n\nb" gives "a", "" and "b". A
    // line end that closes the text adds no empty line after it.
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // compare clamps its count to what is left, so a CR as the last byte is skipped as a
        // single character.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

// Reads at most one byte past the cap, so a file that grows while it is read is still found too large.
bool readWhole(int fd, std::string& text) {
    char buffer[1 << 16];
    while (text.size() <= static_cast<std::size_t>(kLargestScript)) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0)
            return true;
        // A read interrupted by a signal (EINTR) falls through both tests and is tried again.
        if (got < 0 && errno != EINTR)
            return false;
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
    }
    // Leaving the loop means the text passed the cap. That is not a read error, so the caller has
    // to compare the size itself.
    return true;
}

std::vector<std::string> splitWords(const std::string& line) {
    // A '#' cuts the line wherever it stands, even inside a word, so no argument can contain one.
    // Without one, find gives npos and substr takes the whole line.
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

bool parseNumber(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    const auto [rest, status] = std::from_chars(word.data(), end, out);
    // The whole word must be used up, so "12px" is refused. from_chars also accepts "inf" and
    // "nan", which isfinite turns away.
    return status == std::errc() && rest == end && std::isfinite(out);
}

// A value too large for an int fails through the status. "-1" is refused only after it was written
// to `out`, so callers use `out` only on true.
bool parseCount(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    const auto [rest, status] = std::from_chars(word.data(), end, out);
    return status == std::errc() && rest == end && out >= 0;
}

bool parseInteger(const std::string& word, int& out) {
    const char* end = word.data() + word.size();
    const auto [rest, status] = std::from_chars(word.data(), end, out);
    return status == std::errc() && rest == end;
}

// Parses one line; on a fault, `fault()` says why.
class LineParser {
  public:
    // There must be at least one word, as parse reads words_[0] unchecked; parseScript skips lines
    // without words.
    explicit LineParser(std::vector<std::string> words) : words_(std::move(words)) {}

    const std::string& fault() const { return fault_; }

    // `touchDown` belongs to parseScript and outlives this parser. It changes only once a touch
    // command has passed its checks, and lets down, move, up and drag be checked against earlier
    // lines.
    std::optional<Action> parse(bool& touchDown) {
        const std::string& name = words_[0];
        if (name == "down" || name == "move" || name == "up" || name == "cancel")
            return touch(name, touchDown);
        if (name == "key")
            return key();
        if (name == "host")
            return host();
        if (name == "background" || name == "foreground") {
            if (!expectArguments(0, name))
                return std::nullopt;
            // Both sides are wrapped in Action because the two command types have no common type
            // for ?: to yield.
            return name == "background" ? Action(BackgroundCommand{}) : Action(ForegroundCommand{});
        }
        if (name == "wait")
            return wait();
        if (name == "until")
            return until();
        // A drag presses and lifts its own finger when it runs, so it needs the touch up before it
        // and leaves the flag as it was.
        if (name == "drag")
            return touchDown ? failed("drag while a touch is down") : drag();
        if (name == "screenshot")
            return screenshot();
        return failed("unknown command '" + name + "'");
    }

  private:
    std::optional<Action> failed(std::string reason) {
        fault_ = std::move(reason);
        return std::nullopt;
    }

    // `count` leaves out the command word itself. Commands with a fixed form call this before they
    // index words_, since number() does not check its index.
    bool expectArguments(std::size_t count, const std::string& usage) {
        if (words_.size() == count + 1)
            return true;
        fault_ = "expected '" + usage + "'";
        return false;
    }

    bool number(std::size_t index, float& out) {
        if (parseNumber(words_[index], out))
            return true;
        fault_ = "not a number: '" + words_[index] + "'";
        return false;
    }

    std::optional<Action> touch(const std::string& name, bool& touchDown) {
        engine::Vec2 at;
        if (!expectArguments(2, name + " X Y") || !number(1, at.x) || !number(2, at.y))
            return std::nullopt;
        if (name == "down") {
            if (touchDown)
                return failed("down while a touch is down");
            touchDown = true;
            return TouchCommand{engine::TouchPhase::Began, at};
        }
        if (!touchDown)
            return failed(name + " while no touch is down");
        if (name == "move")
            return TouchCommand{engine::TouchPhase::Moved, at};
        // Both up and cancel free the touch, so a later down or drag is accepted again.
        touchDown = false;
        return TouchCommand{name == "up" ? engine::TouchPhase::Ended : engine::TouchPhase::Cancelled, at};
    }

    std::optional<Action> key() {
        if (!expectArguments(1, "key CODE"))
            return std::nullopt;
        int code = 0;
        if (!parseInteger(words_[1], code))
            return failed("key code is not an integer: '" + words_[1] + "'");
        return KeyCommand{code};
    }

    std::optional<Action> host() {
        if (words_.size() == 2 && words_[1] == "confirm-back")
            return ConfirmBackCommand{};
        if (words_.size() != 3 || words_[1] != "scale")
            return failed("expected 'host confirm-back' or 'host scale F'");
        float factor = 0;
        if (!number(2, factor))
            return std::nullopt;
        // 1 itself passes; 0 and 1.5 are refused.
        if (!(factor > 0.0f && factor <= 1.0f))
            return failed("host scale must be above 0 and at most 1: '" + words_[2] + "'");
        return HostScaleCommand{factor};
    }

    std::optional<Action> wait() {
        // The inner quotes are uneven on purpose: expectArguments adds the outer pair, which gives
        // "expected 'wait N' or 'wait Ss'".
        if (!expectArguments(1, "wait N' or 'wait Ss"))
            return std::nullopt;
        const std::string& amount = words_[1];
        int frames = 0;
        // A bare integer is a frame count, so it is tried first: "90" waits 90 frames, and "1.5s"
        // falls through to the seconds form for the same 1.5 * 60 = 90.
        if (parseCount(amount, frames))
            return WaitCommand{frames};
        float seconds = 0;
        // A lone "s" is refused by the length test. The upper limit keeps the conversion in range:
        // 1,000,000 seconds are 60,000,000 frames, which an int holds.
        if (amount.size() > 1 && amount.back() == 's' &&
            parseNumber(amount.substr(0, amount.size() - 1), seconds) && seconds >= 0.0f &&
            seconds <= kLongestWaitSeconds)
            return WaitCommand{static_cast<int>(std::lround(seconds * kFramesPerSecond))};
        return failed("wait takes a frame count N or seconds Ss: '" + amount + "'");
    }

    std::optional<Action> until() {
        // The word count is tested first, so words_[3] is read only when there are five words, as
        // in "until scene GamePlay max 300".
        if (!(words_.size() == 3 || words_.size() == 5) || words_[1] != "scene" ||
            (words_.size() == 5 && words_[3] != "max"))
            return failed("expected 'until scene NAME [max N]'");
        const std::string& screen = words_[2];
        const auto& names = screenNames();
        // An unknown name is refused here; otherwise the run would spend its whole frame limit on
        // a screen that cannot come.
        if (std::find(names.begin(), names.end(), screen) == names.end())
            return failed("unknown scene '" + screen + "'");
        int maxFrames = kDefaultUntilFrames;
        if (words_.size() == 5 && !parseCount(words_[4], maxFrames))
            return failed("max takes a frame count: '" + words_[4] + "'");
        return UntilSceneCommand{screen, maxFrames};
    }

    std::optional<Action> drag() {
        std::size_t end = words_.size();
        int framesPerSegment = kDefaultFramesPerSegment;
        // The optional tail is taken off before the coordinates are counted. "drag 0 0 100 50
        // frames 5" has 7 words, so `end` drops from 7 to 5, which leaves 4 numbers, or two
        // points.
        if (end >= 3 && words_[end - 2] == "frames") {
            // With 0 frames the runner's step loop would not run at all, and the finger would not
            // follow the path.
            if (!parseCount(words_[end - 1], framesPerSegment) || framesPerSegment == 0)
                return failed("frames takes a count of at least 1: '" + words_[end - 1] + "'");
            end -= 2;
        }
        const std::size_t numbers = end - 1;
        if (numbers < 4 || numbers % 2 != 0)
            return failed("expected 'drag X1 Y1 X2 Y2 ... [frames N]' with at least two points");
        std::vector<engine::Vec2> path;
        for (std::size_t i = 1; i < end; i += 2) {
            engine::Vec2 point;
            if (!number(i, point.x) || !number(i + 1, point.y))
                return std::nullopt;
            path.push_back(point);
        }
        return DragCommand{std::move(path), framesPerSegment};
    }

    std::optional<Action> screenshot() {
        if (!expectArguments(1, "screenshot FILE.png"))
            return std::nullopt;
        const std::string& path = words_[1];
        // A bare ".png" is refused, as it has no name before the ending; the match is
        // case-sensitive.
        if (path.size() <= 4 || path.compare(path.size() - 4, 4, ".png") != 0)
            return failed("screenshot file must end in .png: '" + path + "'");
        return ScreenshotCommand{path};
    }

    std::vector<std::string> words_;
    std::string fault_;
};

}  // namespace

std::string ScriptError::message() const {
    return line > 0 ? file + ":" + std::to_string(line) + ": " + reason : file + ": " + reason;
}

const std::vector<std::string>& screenNames() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The spellings must match what screenNameOf returns, because the runner compares the two as
    // strings.
    static const std::vector<std::string> names{"SplashScreen", "MainScreen", "LevelScreen", "GamePlay"};
    return names;
}

std::variant<Script, ScriptError> parseScript(const std::string& text, const std::string& fileName) {
    Script script{fileName, {}};
    // A byte-order mark, as some editors save UTF-8, is not part of the first command.
    const std::string_view body = std::string_view(text).starts_with(kByteOrderMark)
                                      ? std::string_view(text).substr(kByteOrderMark.size())
                                      : std::string_view(text);
    bool touchDown = false;
    int lineNumber = 0;
    for (const std::string& line : splitLines(body)) {
        // Counted before blank and comment lines are skipped, so that errors and commands carry
        // the line an editor shows.
        ++lineNumber;
        std::vector<std::string> words = splitWords(line);
        if (words.empty())
            continue;
        LineParser parser(std::move(words));
        std::optional<Action> action = parser.parse(touchDown);
        if (!action)
            return ScriptError{fileName, lineNumber, parser.fault()};
        script.commands.push_back(Command{lineNumber, std::move(*action)});
    }
    return script;
}

std::variant<Script, ScriptError> loadScript(const std::string& path) {
    // Not blocking: a FIFO is refused below instead of waiting for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return ScriptError{path, 0, std::string("cannot read the script: ") + std::strerror(errno)};
    struct stat info {};
    std::string fault;
    std::string text;
    constexpr const char* kTooLarge = "is larger than 16 MiB, too large for a script";
    // The checks use the open descriptor, not the path, so they describe the very file that is
    // read. Their order matters: each branch runs only when the earlier ones found nothing, so
    // only a regular file within the cap is read.
    if (fstat(fd, &info) != 0) {
        fault = std::string("cannot read the script: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        fault = std::string("is ") + kindOf(info.st_mode) + ", not a script file";
    } else if (info.st_size > kLargestScript) {
        fault = kTooLarge;
    } else if (!readWhole(fd, text)) {
        fault = std::string("cannot read the script: ") + std::strerror(errno);
    } else if (text.size() > static_cast<std::size_t>(kLargestScript)) {
        // Checked again after reading, because the size fstat gave may be out of date by then.
        fault = kTooLarge;
    }
    // The one close for every outcome. The fault text is already built, so close cannot change the
    // errno it reports.
    close(fd);
    if (!fault.empty())
        return ScriptError{path, 0, fault};
    return parseScript(text, path);
}

}  // namespace desktop
