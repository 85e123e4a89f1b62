#pragma once
// The --frame-log file: a line a frame, for benchmarks to read what the player waits for.
//
//   START END CPU PRESENTED SCREEN
//
// START and END: microseconds of the monotonic clock (CLOCK_MONOTONIC) when the frame's work began (window
// events, then the engine step) and when it ended (after the window's present, if any). CPU: the process's
// CPU time at END in microseconds, all threads. PRESENTED: 1 when the window was presented. SCREEN: the
// screen running with no fade in progress, "-" otherwise.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace desktop {

class FrameLog {
  public:
    // Null with the reason when the file cannot be written.
    static std::unique_ptr<FrameLog> open(const std::string& path, std::string& error);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void frameStarted();
    void frameEnded(bool presented, const std::string& screen);

  private:
    explicit FrameLog(std::FILE* out) : out_(out) {}
    std::FILE* out_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace desktop
