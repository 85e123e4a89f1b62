// lexiboo_play_script: prints the script of the 100-level scenario for `lexiboo --headless --script`.
//
//   lexiboo_play_script [--levels N] [--hints N] [--screenshots FOLDER]

#include "e2e/play_script.h"

#include <engine/log.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool readCount(const char* text, int& out) {
    const char* end = text + std::strlen(text);
    const auto [rest, status] = std::from_chars(text, end, out);
    return status == std::errc() && rest == end && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    e2e::PlayScriptOptions options;
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--screenshots" && hasValue) {
            options.screenshotFolder = argv[i + 1];
            continue;
        }
        int* count = option == "--levels"  ? &options.levels
                     : option == "--hints" ? &options.hintsPerLevel
                                           : nullptr;
        if (!count || !hasValue || !readCount(argv[i + 1], *count) || options.levels > 100) {
            std::fprintf(stderr,
                         "usage: lexiboo_play_script [--levels N (at most 100)] [--hints N] "
                         "[--screenshots FOLDER]\n");
            return 2;
        }
    }
    // The layers built to read the layout log as they would in play.
    engine::setDebugLogSink([](const std::string&) {});
    const e2e::PlayScript script = e2e::writePlayScript(options);
    if (!script.error.empty()) {
        std::fprintf(stderr, "lexiboo_play_script: %s\n", script.error.c_str());
        return 1;
    }
    std::fputs(script.text.c_str(), stdout);
    return 0;
}
