#pragma once
// The trace of a run: one line an event, "channel: text", on a stream. Without a trace the game's logs are
// dropped.

#include <cstdio>
#include <string>

namespace desktop {

class Trace {
  public:
    // Null: no trace; the debug and system logs are silenced.
    explicit Trace(std::FILE* out);
    ~Trace();
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    // The screen now shown, on the frame its scene replacement is carried out.
    void screenShown(const std::string& name);

  private:
    void line(const std::string& text);
    std::FILE* out_;
};

}  // namespace desktop
