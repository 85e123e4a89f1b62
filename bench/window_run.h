#pragma once
// Runs a program in a window on a virtual display of its own (Xvfb), with a home folder of its own, and
// reads the frame log it wrote (the `lexiboo --frame-log` format).

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace bench {

struct FrameLine {
    long long start = 0, end = 0, cpu = 0;  // microseconds: monotonic clock, process CPU time
    bool presented = false;
    std::string screen;
};

// A folder of its own under the temporary folder, removed with the object.
class Scratch {
  public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    bool ok() const { return !folder_.empty(); }

  private:
    std::string folder_;
};

// An Xvfb server of its own, stopped with the object.
class VirtualDisplay {
  public:
    // Null with the reason when Xvfb cannot be started.
    static std::unique_ptr<VirtualDisplay> start(std::string& error);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& name() const { return name_; }

  private:
    VirtualDisplay(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {}
    pid_t pid_;
    std::string name_;
};

struct LoggedRun {
    std::string error;              // empty: the program ran and ended with status 0
    long long spawned = 0;          // monotonic microseconds just before the program was started
    std::vector<FrameLine> frames;  // its frame log
};

// Runs `arguments` (the program first) on the display with HOME and the XDG folders inside `home`; the
// program is to write its frame log to `frameLog`.
LoggedRun runLogged(const std::vector<std::string>& arguments, const VirtualDisplay& display,
                    const Scratch& home, const std::string& frameLog);

long long monotonicMicroseconds();

// $LEXIBOO_PROGRAM when it is set (another build to measure), else `built`.
std::string programPath(const std::string& built);

}  // namespace bench
