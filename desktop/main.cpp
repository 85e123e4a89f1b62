// `lexiboo`: the game in a window, or headless for scripted runs.
#include "options.h"
#include "printable.h"
#include "script.h"
#include "script_runner.h"
#include "session.h"

#include <cstdio>
#include <exception>
#include <optional>

namespace {

// Exit statuses beyond 0: a failed run (the last save of the progress among them), and a command line, script
// or environment (the store among it) that the game cannot run with.
constexpr int kRunFailed = 1;
constexpr int kBadInput = 2;

// One line on standard error; what came from a file or the command line is shown escaped.
int fail(int status, const std::string& message) {
    std::fprintf(stderr, "%s\n", desktop::printable(message).c_str());
    return status;
}

int run(int argc, char** argv) {
    const desktop::ParsedOptions parsed =
        desktop::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        fail(kBadInput, "lexiboo: " + parsed.error);
        std::fputs("Try 'lexiboo --help'.\n", stderr);
        return kBadInput;
    }
    const desktop::Options& options = parsed.options;
    if (options.help) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(desktop::versionText().c_str());
        return 0;
    }
    // The whole script is checked before the game starts, so a bad line costs no frame.
    std::optional<desktop::Script> script;
    if (!options.scriptPath.empty()) {
        auto loaded = desktop::loadScript(options.scriptPath);
        if (const auto* error = std::get_if<desktop::ScriptError>(&loaded))
            return fail(kBadInput, error->message());
        script = std::move(std::get<desktop::Script>(loaded));
    }

    std::string error;
    const std::unique_ptr<desktop::Session> session = desktop::Session::start(options, error);
    if (!session)
        return fail(kBadInput, "lexiboo: " + error);
    int status = 0;
    if (script) {
        const desktop::RunOutcome outcome = desktop::runScript(*script, *session);
        if (!outcome.message.empty())
            fail(outcome.exitStatus, outcome.message);
        status = outcome.exitStatus;
    } else if (options.frames) {
        for (int i = 0; i < *options.frames && session->frame(); ++i) {
        }
    } else {
        while (session->frame()) {
        }
    }
    // Progress that could not be saved fails the run (the store has said why on standard error).
    return session->finish() || status != 0 ? status : kRunFailed;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever goes wrong ends in one line and a status, never an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        return fail(kRunFailed, std::string("lexiboo: ") + error.what());
    } catch (...) {
        return fail(kRunFailed, "lexiboo: an unexpected error ended the run");
    }
}
