#pragma once
// The debug log (printf-style), the system log (priority, tag, text) and the reports of asset files that
// cannot be used. Each can be captured.

#include <functional>
#include <string>

namespace engine {

void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void systemLog(int priority, const char* tag, const char* text);
// An asset file that cannot be used, and why: a debug log line each time, and the asset sink once a file.
void assetProblem(const std::string& file, const std::string& reason);

// Null restores the default sink (standard error).
void setDebugLogSink(std::function<void(const std::string&)> sink);
// Nothing reads the debug log: its lines are not even formatted, until a sink is set again.
void discardDebugLog();
void setSystemLogSink(
    std::function<void(int priority, const std::string& tag, const std::string& text)> sink);
// Null: asset problems go to the debug log only.
void setAssetProblemSink(std::function<void(const std::string& file, const std::string& reason)> sink);

}  // namespace engine
