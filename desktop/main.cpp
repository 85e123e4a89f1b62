// `lexiboo`: the game in a window, or headless for scripted runs.
#include "options.h"
#include "script.h"
#include "script_runner.h"
#include "session.h"

#include <cstdio>
#include <optional>

namespace {

// Exit statuses beyond 0: a failed run, and a command line or script that cannot be run at all.
constexpr int kRunFailed = 1;
constexpr int kBadInput = 2;

}  // namespace

int main(int argc, char** argv) {
    const desktop::ParsedOptions parsed =
        desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lexiboo: %s\n%s", parsed.error.c_str(), desktop::usageText());
        return kBadInput;
    }
    const desktop::Options& options = parsed.options;
    if (options.help) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    // The whole script is checked before the game starts, so a bad line costs no frame.
    std::optional<desktop::Script> script;
    if (!options.scriptPath.empty()) {
        auto loaded = desktop::loadScript(options.scriptPath);
        if (const auto* error = std::get_if<desktop::ScriptError>(&loaded)) {
            std::fprintf(stderr, "%s\n", error->message().c_str());
            return kBadInput;
        }
        script = std::move(std::get<desktop::Script>(loaded));
    }

    std::string error;
    const std::unique_ptr<desktop::Session> session = desktop::Session::start(options, error);
    if (!session) {
        std::fprintf(stderr, "lexiboo: %s\n", error.c_str());
        return kRunFailed;
    }
    if (script) {
        const desktop::RunOutcome outcome = desktop::runScript(*script, *session);
        if (!outcome.message.empty())
            std::fprintf(stderr, "%s\n", outcome.message.c_str());
        return outcome.exitStatus;
    }
    if (options.frames) {
        for (int i = 0; i < *options.frames && session->frame(); ++i) {
        }
        return 0;
    }
    while (session->frame()) {
    }
    return 0;
}
