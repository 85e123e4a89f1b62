/*
 * Each frame becomes one text line in a file that stays open for the object's whole life.
 * frameStarted() only keeps a time, which frameEnded() prints with the end time, so the two are
 * called in turn.
 */
#include "frame_log.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace desktop {
namespace {

long long microseconds(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
}

long long processCpuMicroseconds() {
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    // Nanoseconds are cut, not rounded: 2 s and 345678 ns give 2000345.
    return static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000;
}

}  // namespace

std::unique_ptr<FrameLog> FrameLog::open(const std::string& path, std::string& error) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
        error = "cannot write the frame log " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<FrameLog>(new FrameLog(out));
}

FrameLog::~FrameLog() {
    std::fclose(out_);
}

void FrameLog::frameStarted() {
    started_ = std::chrono::steady_clock::now();
}

void FrameLog::frameEnded(bool presented, const std::string& screen) {
    // Read first, so writing the line does not lengthen the frame.
    const auto ended = std::chrono::steady_clock::now();
    std::fprintf(out_, "%lld %lld %lld %d %s\n", microseconds(started_), microseconds(ended),
                 processCpuMicroseconds(), presented ? 1 : 0, screen.empty() ? "-" : screen.c_str());
}

}  // namespace desktop
