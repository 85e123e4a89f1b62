/*
 * Writes the touches of each level's route as text commands and counts the frames they take. Each
 * level's layer is built just to be measured: GamePlay::scene makes it, routeFor reads it through
 * GamePlay::gamePlayObject, and ScriptWriter appends the steps.
 */
#include "e2e/play_script.h"

#include "e2e/level_route.h"
#include "gameplay/GamePlay.h"
#include "screens/MainScreenScene.h"

#include <engine/sprite.h>

#include <sstream>

namespace e2e {
namespace {

// The splash's 1 s and the title's fade are over by then.
constexpr int kTitleFrames = 2 * kFramesPerSecond;
// The play scene replaces the previous one at the end of the frame the touch began in.
constexpr int kSceneChangeFrames = 2;

// Each command that lets time pass must also add to frames_, or the total in the header and in
// PlayScript::frames no longer matches the text.
class ScriptWriter {
  public:
    void comment(const std::string& text) { out_ << "# " << text << '\n'; }

    void step(const Step& step) {
        switch (step.kind) {
            case Step::Kind::Tap:
                tap(step.points.front());
                break;
            case Step::Kind::Drag:
                out_ << "drag";
                for (const engine::Vec2& p : step.points) out_ << ' ' << p.x << ' ' << p.y;
                // Down and a move on the first letter, a move on each further one, then the up.
                out_ << " frames 1\n";
                // A word of four letters takes 4 + 1 = 5 frames.
                frames_ += static_cast<int>(step.points.size()) + 1;
                break;
            case Step::Kind::Wait:
                wait(step.frames);
                break;
        }
    }

    // Down and up are a frame apart, so a tap costs two frames.
    void tap(engine::Vec2 p) {
        out_ << "down " << p.x << ' ' << p.y << '\n';
        wait(1);
        out_ << "up " << p.x << ' ' << p.y << '\n';
        wait(1);
    }

    void screenshot(const std::string& path) { out_ << "screenshot " << path << '\n'; }

    void wait(int frames) {
        out_ << "wait " << frames << '\n';
        frames_ += frames;
    }

    // The header is built last because the frame total is known only after the final command, yet
    // it stands first in the text.
    PlayScript finish(int levels) {
        std::ostringstream header;
        header << "# Plays levels 1 to " << levels << " from a fresh launch, by touch; " << frames_
               << " frames.\n";
        return PlayScript{header.str() + out_.str(), frames_, {}};
    }

  private:
    std::ostringstream out_;
    int frames_ = 0;
};

}  // namespace

PlayScript writePlayScript(const PlayScriptOptions& options) {
    ScriptWriter script;
    script.wait(kTitleFrames);
    const engine::RefPtr<MainScreen> title = MainScreen::createScene();
    script.tap(hitCentre(title->playBtn));
    script.wait(kSceneChangeFrames);

    for (int index = 0; index < options.levels; ++index) {
        // Held for the whole pass, since routeFor reads letter and button positions from the nodes
        // of this layer.
        const engine::RefPtr<engine::Scene> scene = GamePlay::scene(index, 0);
        LevelPlan plan = options.quickest ? LevelPlan{} : scenarioPlan(index);
        plan.hints += options.hintsPerLevel;
        const LevelRoute route = routeFor(*GamePlay::gamePlayObject, plan);
        // One level that cannot be routed drops the whole script, including the levels already
        // written.
        if (route.steps.empty())
            return PlayScript{
                {}, 0, "level " + std::to_string(index + 1) + " cannot be spelled on its wheel"};
        script.comment("level " + std::to_string(index + 1));
        for (const Step& step : route.steps) script.step(step);
        // The route ends with the wait for the win layer, so the picture is taken with it open and
        // before next is tapped.
        if (!options.screenshotFolder.empty())
            script.screenshot(options.screenshotFolder + "/level-" + std::to_string(index + 1) + ".png");
        script.tap(route.next);
        script.wait(kSceneChangeFrames);
    }
    return script.finish(options.levels);
}

}  // namespace e2e
