#include <engine/log.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

namespace engine {
namespace {

// Native callbacks of the host may log from any thread, so the sinks are guarded.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}
std::function<void(const std::string&)> debugSink;
std::function<void(int, const std::string&, const std::string&)> systemSink;
std::function<void(const std::string&, const std::string&)> assetSink;
std::set<std::string> reportedAssets;
// Read before the lock: a line nobody takes costs no formatting.
std::atomic<bool> debugDiscarded{false};

std::string formatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

void debugLog(const char* format, ...) {
    if (!format || debugDiscarded.load(std::memory_order_relaxed))
        return;
    va_list args;
    va_start(args, format);
    const std::string line = formatV(format, args);
    va_end(args);
    std::lock_guard lock(sinkMutex());
    if (debugSink) {
        debugSink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void systemLog(int priority, const char* tag, const char* text) {
    const std::string tagText = tag ? tag : "";
    const std::string bodyText = text ? text : "";
    std::lock_guard lock(sinkMutex());
    if (systemSink) {
        systemSink(priority, tagText, bodyText);
    } else {
        std::fprintf(stderr, "%d %s %s\n", priority, tagText.c_str(), bodyText.c_str());
    }
}

void assetProblem(const std::string& file, const std::string& reason) {
    debugLog("Cannot use asset \"%s\": %s", file.c_str(), reason.c_str());
    std::lock_guard lock(sinkMutex());
    if (assetSink && reportedAssets.insert(file).second)
        assetSink(file, reason);
}

void setDebugLogSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(sinkMutex());
    debugSink = std::move(sink);
    debugDiscarded = false;
}

void discardDebugLog() {
    std::lock_guard lock(sinkMutex());
    debugSink = nullptr;
    debugDiscarded = true;
}

void setSystemLogSink(
    std::function<void(int priority, const std::string& tag, const std::string& text)> sink) {
    std::lock_guard lock(sinkMutex());
    systemSink = std::move(sink);
}

void setAssetProblemSink(std::function<void(const std::string& file, const std::string& reason)> sink) {
    std::lock_guard lock(sinkMutex());
    assetSink = std::move(sink);
    reportedAssets.clear();
}

}  // namespace engine
