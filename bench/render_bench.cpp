// One frame of each screen drawn offscreen at 768 x 1024, against a plain SDL loop copying the same
// number of textured quads over the same areas of the same surface.
//
// The play scene is the one the level-1 test plays: the script's commands up to its second word. The title
// stands once its fade is over; the level selection half-way through its glide, reached from the play
// screen's pause layer.

#include "script.h"
#include "script_runner.h"
#include "session.h"

#include "sdl2/renderer.h"

#include <engine/scene_manager.h>

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr engine::Size kDesign(kWidth, kHeight);

// Passes every call on and keeps the window area each quad covers, for the plain loop to cover alike.
class QuadRecorder : public engine::Renderer {
  public:
    explicit QuadRecorder(engine::Renderer& inner) : inner_(inner) {}
    std::vector<SDL_Rect> areas;

    void beginFrame(engine::Color4B clear) override { inner_.beginFrame(clear); }
    void drawTexture(engine::Texture& texture, const engine::Rect& source, bool rotated, engine::Size size,
                     const engine::AffineTransform& toWorld, engine::Color4B tint) override {
        record(toWorld.applyToRect(engine::Rect(engine::Vec2(), size)));
        inner_.drawTexture(texture, source, rotated, size, toWorld, tint);
    }
    void drawSolidRect(engine::Size size, const engine::AffineTransform& toWorld,
                       engine::Color4B colour) override {
        record(toWorld.applyToRect(engine::Rect(engine::Vec2(), size)));
        inner_.drawSolidRect(size, toWorld, colour);
    }
    void drawLine(engine::Vec2 from, engine::Vec2 to, float width, const engine::AffineTransform& toWorld,
                  engine::Color4B colour) override {
        const engine::Vec2 a = toWorld.apply(from), b = toWorld.apply(to);
        record(engine::Rect(std::min(a.x, b.x) - width / 2, std::min(a.y, b.y) - width / 2,
                            std::abs(a.x - b.x) + width, std::abs(a.y - b.y) + width));
        inner_.drawLine(from, to, width, toWorld, colour);
    }
    void drawText(const std::string& text, const std::string& fontPath, float fontSize, engine::Size box,
                  const engine::AffineTransform& toWorld, engine::Color4B colour) override {
        record(toWorld.applyToRect(engine::Rect(engine::Vec2(), box)));
        inner_.drawText(text, fontPath, fontSize, box, toWorld, colour);
    }
    void pushClip(const engine::Rect& windowRect) override { inner_.pushClip(windowRect); }
    void popClip() override { inner_.popClip(); }
    void endFrame() override { inner_.endFrame(); }

  private:
    void record(const engine::Rect& r) {
        areas.push_back(SDL_Rect{
            static_cast<int>(std::lround(r.getMinX())), static_cast<int>(std::lround(kHeight - r.getMaxY())),
            static_cast<int>(std::lround(r.size.width)), static_cast<int>(std::lround(r.size.height))});
    }
    engine::Renderer& inner_;
};

// The commands from launch that leave the screen shown.
std::variant<desktop::Script, desktop::ScriptError> scriptTo(const std::string& screen) {
    if (screen == "MainScreen")
        return desktop::parseScript("until scene MainScreen\nwait 60\n", "title");
    if (screen == "LevelScreen") {
        return desktop::parseScript(
            "until scene MainScreen\ndown 384 282\nup 384 282\nuntil scene GamePlay\nwait 30\n"
            "down 70 954\nwait 1\nup 70 954\nwait 1\ndown 184 512\nwait 1\nup 184 512\n"
            "until scene LevelScreen\nwait 2.5s\n",
            "level selection");
    }
    auto parsed = desktop::loadScript(LEXIBOO_LEVEL1_SCRIPT);
    const auto* script = std::get_if<desktop::Script>(&parsed);
    if (!script)
        return parsed;
    desktop::Script firstWord{script->file, {}};
    int drags = 0;
    for (const desktop::Command& command : script->commands) {
        if (std::holds_alternative<desktop::DragCommand>(command.action) && ++drags == 2)
            break;
        firstWord.commands.push_back(command);
    }
    return firstWord;
}

// The game booted headless and played to one screen; lives until another screen is asked for.
struct ShownScreen {
    std::string screen;
    std::unique_ptr<desktop::Session> session;
    std::unique_ptr<engine::sdl2::SdlRenderer> renderer;
    std::vector<SDL_Rect> quads;
    std::string error;

    explicit ShownScreen(std::string name) : screen(std::move(name)) {
        auto parsed = scriptTo(screen);
        const auto* script = std::get_if<desktop::Script>(&parsed);
        if (!script) {
            error = std::get<desktop::ScriptError>(parsed).message();
            return;
        }
        desktop::Options options;
        options.headless = true;
        options.mute = true;
        session = desktop::Session::start(options, error);
        if (!session)
            return;
        if (const desktop::RunOutcome outcome = desktop::runScript(*script, *session);
            outcome.exitStatus != 0) {
            error = outcome.message;
            return;
        }
        if (session->runningScreen() != screen) {
            error = "the script did not reach " + screen;
            return;
        }
        renderer = engine::sdl2::SdlRenderer::createOffscreen(kWidth, kHeight, kDesign);
        QuadRecorder recorder(*renderer);
        engine::SceneManager::get()->drawFrame(recorder);
        quads = std::move(recorder.areas);
    }
};

// One game at a time: the engine is one per process.
ShownScreen& shown(const std::string& screen) {
    static std::unique_ptr<ShownScreen> current;
    if (!current || current->screen != screen) {
        current.reset();
        current = std::make_unique<ShownScreen>(screen);
    }
    return *current;
}

void screenFrame(benchmark::State& state, const std::string& screen) {
    ShownScreen& scene = shown(screen);
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (auto _ : state) engine::SceneManager::get()->drawFrame(*scene.renderer);
    state.counters["quads"] = static_cast<double>(scene.renderer->quadsThisFrame());
}

void plainSdlQuads(benchmark::State& state, const std::string& screen) {
    const ShownScreen& scene = shown(screen);
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Surface* image = IMG_Load(LEXIBOO_QUAD_IMAGE);
    SDL_Texture* texture = image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
    if (!texture) {
        state.SkipWithError("cannot load the quad's image");
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        for (auto _ : state) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (const SDL_Rect& area : scene.quads) SDL_RenderCopy(renderer, texture, nullptr, &area);
            SDL_RenderFlush(renderer);
        }
        state.counters["quads"] = static_cast<double>(scene.quads.size());
    }
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(image);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace

BENCHMARK_CAPTURE(screenFrame, play, std::string("GamePlay"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainSdlQuads, play, std::string("GamePlay"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenFrame, title, std::string("MainScreen"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainSdlQuads, title, std::string("MainScreen"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(screenFrame, levels, std::string("LevelScreen"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainSdlQuads, levels, std::string("LevelScreen"))->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
