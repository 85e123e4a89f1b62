#pragma once
// The command language of scripted runs: one command a line, '#' starts a comment.

#include <engine/geometry.h>
#include <engine/input.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace desktop {

// Queued, dispatched at the input step of the next engine frame.
struct TouchCommand {
    engine::TouchPhase phase;
    engine::Vec2 at;  // design units, origin bottom-left
};
struct KeyCommand {
    int code;  // a key release
};
// Take effect at once, between frames.
struct ConfirmBackCommand {};
struct HostScaleCommand {
    float factor;
};
struct BackgroundCommand {};
struct ForegroundCommand {};
// Advance frames.
struct WaitCommand {
    int frames;
};
struct UntilSceneCommand {
    std::string screen;
    int maxFrames;
};
struct DragCommand {
    std::vector<engine::Vec2> path;  // at least two points
    int framesPerSegment;
};
struct ScreenshotCommand {
    std::string path;
};

using Action =
    std::variant<TouchCommand, KeyCommand, ConfirmBackCommand, HostScaleCommand, BackgroundCommand,
                 ForegroundCommand, WaitCommand, UntilSceneCommand, DragCommand, ScreenshotCommand>;

struct Command {
    int line;
    Action action;
};

struct ScriptError {
    std::string file;
    int line = 0;  // 0: the file itself
    std::string reason;
    // "FILE:LINE: reason", as printed on standard error.
    std::string message() const;
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

// The screen names a script may wait for.
const std::vector<std::string>& screenNames();

// Every line is checked before anything runs; the first malformed one is the error.
std::variant<Script, ScriptError> parseScript(const std::string& text, const std::string& fileName);
std::variant<Script, ScriptError> loadScript(const std::string& path);

}  // namespace desktop
