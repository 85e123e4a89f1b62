#pragma once
// The debug log (printf-style) and the system log (priority, tag, text). Both can be captured.

#include <functional>
#include <string>

namespace engine {

void debugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void systemLog(int priority, const char* tag, const char* text);

// Null restores the default sink (standard error).
void setDebugLogSink(std::function<void(const std::string&)> sink);
void setSystemLogSink(
    std::function<void(int priority, const std::string& tag, const std::string& text)> sink);

}  // namespace engine
