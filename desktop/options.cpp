/*
 * Turns the argument list into Options, or into an error text at the first argument that is wrong.
 * parseOptions() splits each argument into a name and perhaps a value, checks that a value is
 * there exactly when the option takes one, then stores it. Rules between options are checked after
 * the loop, so the order of the arguments does not matter to them.
 */
#include "options.h"

#include <charconv>

namespace desktop {
namespace {

// The number must fill the whole text: "0.9" passes, while "0.9x" stops early and fails.
// from_chars ignores the locale and takes no leading space or plus sign. The range test also
// refuses "nan", which compares false.
bool readFactor(const std::string& text, float& out) {
    const char* end = text.data() + text.size();
    const auto [rest, status] = std::from_chars(text.data(), end, out);
    return status == std::errc() && rest == end && out > 0.0f && out <= 1.0f;
}

// "0" and "60" pass. "60s" leaves a rest, "-1" fails the range test, and a number too large for an
// int fails by its status.
bool readFrames(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [rest, status] = std::from_chars(text.data(), end, out);
    return status == std::errc() && rest == end && out >= 0;
}

// The checks that span several options.
std::string conflicts(const Options& o) {
    // Tests whether a frame count was given, not its value, so "--frames 0" counts here and below.
    if (!o.scriptPath.empty() && o.frames)
        return "--script and --frames cannot be combined";
    if (o.headless && o.scriptPath.empty() && !o.frames)
        return "--headless needs --script FILE or --frames N";
    return {};
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& arguments) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // "--name=value" and "--name value" are the same option.
        const std::string& argument = arguments[i];
        // Only an argument that begins with "--" is split, and at its first "=", so a value may
        // hold more of them. "--frames=60" gives the name "--frames" and the value "60"; without
        // "=", npos makes the name the whole argument.
        const std::size_t equals = argument.rfind("--", 0) == 0 ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        // An option with a value must be listed here as well as in the chain below, or its value
        // would be refused.
        const bool takesValue = name == "--script" || name == "--frames" || name == "--banner" ||
                                name == "--store" || name == "--assets" || name == "--frame-log";
        if (equals != std::string::npos && !takesValue) {
            parsed.error = "option '" + name + "' takes no value";
            return parsed;
        }
        // Makes sure that the next argument exists before it is read below. "--store=" passes with
        // an empty value, which Options treats as not given.
        if (takesValue && equals == std::string::npos && i + 1 == arguments.size()) {
            parsed.error = name + " needs a value";
            return parsed;
        }
        // Moving i on keeps the value from being read as an option itself. Whatever comes next is
        // taken, so "--store --mute" names a file "--mute".
        const std::string value = !takesValue                   ? std::string()
                                  : equals != std::string::npos ? argument.substr(equals + 1)
                                                                : arguments[++i];
        if (name == "--headless") {
            o.headless = true;
        } else if (name == "--script") {
            o.scriptPath = value;
        } else if (name == "--frames") {
            // Read into a local first, so the option is set only from a valid number. When an
            // option is repeated, the last value wins.
            int frames = 0;
            if (!readFrames(value, frames)) {
                parsed.error = "--frames takes a frame count: '" + value + "'";
                return parsed;
            }
            o.frames = frames;
        } else if (name == "--trace") {
            o.trace = true;
        } else if (name == "--banner") {
            float factor = 0;
            if (!readFactor(value, factor)) {
                parsed.error = "--banner takes a factor above 0 and at most 1: '" + value + "'";
                return parsed;
            }
            o.banner = factor;
        } else if (name == "--mute") {
            o.mute = true;
        } else if (name == "--store") {
            o.storePath = value;
        } else if (name == "--assets") {
            o.assetsPath = value;
        } else if (name == "--audio") {
            o.audio = true;
        } else if (name == "--realtime") {
            o.realtime = true;
        } else if (name == "--frame-log") {
            o.frameLogPath = value;
        } else if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--version") {
            o.version = true;
        } else {
            parsed.error = "unknown option '" + name + "'";
            return parsed;
        }
    }
    // Help and version are given without a run, so "--headless --help" is accepted. Errors found
    // in the loop have already returned.
    if (!o.help && !o.version)
        parsed.error = conflicts(o);
    return parsed;
}

const char* usageText() {
    // The adjacent literals form a single string that lives as long as the program, so the caller
    // frees nothing. A new option needs its line here too.
    return "usage: lexiboo [options]\n"
           "  Plays Lexiboo in a resizable window. Mouse button: touch; Escape: back; F11: full screen.\n"
           "  --headless        no window and no audio device, 1/60 s a frame, as fast as it can\n"
           "  --script FILE     run the commands of FILE, then end\n"
           "  --frames N        run N frames, then end\n"
           "  --trace           print each log line, host call, sound call, store write and scene change\n"
           "  --banner F        the phone's adverts: a banner strip leaving the game F of the height\n"
           "                    (0 < F <= 1; 1: no strip) and the full-screen advert card\n"
           "  --mute            play no sound\n"
           "  --store FILE      the settings store file\n"
           "  --assets DIR      where the game's images, fonts and sounds are\n"
           "  --audio           headless: play sound on the audio device all the same\n"
           "  --realtime        headless: run at 60 frames a second of wall time\n"
           "  --frame-log FILE  write each frame's times, CPU time and screen to FILE\n"
           "  --version         print the program's name and version\n"
           "  --help            print this help\n"
           "Each option with a value can also be given as --option=value.\n";
}

std::string versionText() {
    return std::string("lexiboo ") + LEXIBOO_VERSION;
}

}  // namespace desktop
