/*
 * Plays a parsed script on a stage, taking its commands in order. Each command is sent to the
 * apply overload for its type, which either acts on the stage at once, queues input for a later
 * frame, or advances frames itself. The run ends early when a step returns false.
 */
#include "script_runner.h"

namespace desktop {
namespace {

constexpr int kFailedRun = 1;

// Applies commands in order; false from a step ends the run (the stage quit, or a command failed).
class Runner {
  public:
    Runner(const Script& script, Stage& stage) : script_(script), stage_(stage) {}

    RunOutcome run() {
        for (const Command& command : script_.commands) {
            line_ = command.line;
            // A new Action alternative without a matching apply does not compile. On false,
            // outcome_ holds what fail() stored, or still status 0 when the stage itself quit.
            if (!std::visit([this](const auto& action) { return apply(action); }, command.action))
                return outcome_;
        }
        // Gives input queued by the last commands a frame to be dispatched in. Its result no
        // longer matters.
        stage_.frame();
        return outcome_;
    }

  private:
    bool frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!stage_.frame())
                return false;
        }
        return true;
    }

    bool fail(const std::string& reason) {
        outcome_ = RunOutcome{kFailedRun, ScriptError{script_.file, line_, reason}.message()};
        return false;
    }

    bool apply(const TouchCommand& c) {
        stage_.queueTouch(c.phase, c.at);
        return true;
    }
    bool apply(const KeyCommand& c) {
        stage_.queueKeyRelease(c.code);
        return true;
    }
    bool apply(const ConfirmBackCommand&) {
        stage_.confirmBack();
        return true;
    }
    bool apply(const HostScaleCommand& c) {
        stage_.setHostScale(c.factor);
        return true;
    }
    bool apply(const BackgroundCommand&) {
        stage_.enterBackground();
        return true;
    }
    bool apply(const ForegroundCommand&) {
        stage_.enterForeground();
        return true;
    }
    bool apply(const WaitCommand& c) { return frames(c.frames); }

    bool apply(const UntilSceneCommand& c) {
        // The screen is tested before each frame, so one already running costs none. With "max 2"
        // it is tested three times, with two frames between.
        for (int waited = 0; stage_.runningScreen() != c.screen; ++waited) {
            if (waited == c.maxFrames)
                return fail("scene " + c.screen + " not running after " + std::to_string(c.maxFrames) +
                            " frames");
            if (!stage_.frame())
                return false;
        }
        return true;
    }

    bool apply(const DragCommand& c) {
        stage_.queueTouch(engine::TouchPhase::Began, c.path.front());
        stage_.queueTouch(engine::TouchPhase::Moved, c.path.front());
        if (!stage_.frame())
            return false;
        for (std::size_t segment = 1; segment < c.path.size(); ++segment) {
            const engine::Vec2 from = c.path[segment - 1];
            const engine::Vec2 to = c.path[segment];
            for (int step = 1; step <= c.framesPerSegment; ++step) {
                const float t = static_cast<float>(step) / static_cast<float>(c.framesPerSegment);
                // With 4 frames from x = 0 to 100 the finger passes 25, 50 and 75; the last step
                // takes the end point itself, free of rounding.
                stage_.queueTouch(engine::TouchPhase::Moved,
                                  step == c.framesPerSegment ? to : from + (to - from) * t);
                if (!stage_.frame())
                    return false;
            }
        }
        // The release gets a frame of its own, so two points at 10 frames take 1 + 10 + 1 = 12.
        stage_.queueTouch(engine::TouchPhase::Ended, c.path.back());
        return stage_.frame();
    }

    bool apply(const ScreenshotCommand& c) {
        std::string error;
        if (!stage_.screenshot(c.path, error))
            return fail("cannot write screenshot " + c.path + ": " + error);
        return true;
    }

    const Script& script_;
    Stage& stage_;
    int line_ = 0;
    RunOutcome outcome_;
};

}  // namespace

RunOutcome runScript(const Script& script, Stage& stage) {
    return Runner(script, stage).run();
}

}  // namespace desktop
