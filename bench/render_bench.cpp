// One frame of each screen drawn offscreen at 768 x 1024 by the game's renderer, against a plain SDL loop
// that replays what that renderer asked SDL to draw for the same frame: the same textures, source and
// destination rectangles, turns and flips, triangles, fills, colour and alpha mods, blend modes and clips.
// The SDL calls are recorded at the link (every SDL drawing call of this program goes through the wrappers
// below, the replay's as well as the renderer's). Before timing, both are drawn and their pixels compared:
// a screen whose replay does not match is reported as an error, not timed.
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
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr engine::Size kDesign(kWidth, kHeight);

// What a texture is drawn with: SDL keeps it on the texture, set before each draw.
struct TextureState {
    SDL_Color mod{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool operator==(const TextureState& o) const {
        return std::memcmp(&mod, &o.mod, sizeof mod) == 0 && blend == o.blend;
    }
};

// One SDL drawing call of a frame with the state it was drawn in.
struct Draw {
    enum class Kind { Clear, Copy, CopyEx, Triangles, Fill } kind = Kind::Clear;
    SDL_Texture* texture = nullptr;
    TextureState state;  // the texture's, when there is one
    SDL_Color colour{};  // the renderer's draw colour: clears and fills
    std::optional<SDL_Rect> clip;
    bool wholeSource = false;
    SDL_Rect source{};
    SDL_FRect area{};
    double angle = 0;
    std::optional<SDL_FPoint> centre;  // none: the area's
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// The calls one renderer makes while it records, with the state SDL holds for them.
struct Recording {
    SDL_Renderer* renderer = nullptr;
    std::vector<Draw> draws;
    std::map<SDL_Texture*, TextureState> textures;
    SDL_Color colour{};
    std::optional<SDL_Rect> clip;

    Draw& add(Draw::Kind kind, SDL_Texture* texture) {
        Draw& draw = draws.emplace_back();
        draw.kind = kind;
        draw.texture = texture;
        if (texture)
            draw.state = textures[texture];
        draw.colour = colour;
        draw.clip = clip;
        return draw;
    }
};

Recording* recording = nullptr;

// The renderer that draws first while recording is the one recorded.
bool recorded(SDL_Renderer* renderer) {
    if (!recording)
        return false;
    if (!recording->renderer)
        recording->renderer = renderer;
    return recording->renderer == renderer;
}

}  // namespace

// The link sends every call of this program to these SDL functions here first (-Wl,--wrap).
extern "C" {
int __real_SDL_SetTextureColorMod(SDL_Texture*, Uint8, Uint8, Uint8);
int __real_SDL_SetTextureAlphaMod(SDL_Texture*, Uint8);
int __real_SDL_SetTextureBlendMode(SDL_Texture*, SDL_BlendMode);
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderCopyF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*);
int __real_SDL_RenderCopyExF(SDL_Renderer*, SDL_Texture*, const SDL_Rect*, const SDL_FRect*, double,
                             const SDL_FPoint*, SDL_RendererFlip);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
int __real_SDL_RenderFillRectF(SDL_Renderer*, const SDL_FRect*);

int __wrap_SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
    if (recording) {
        SDL_Color& mod = recording->textures[texture].mod;
        mod = SDL_Color{r, g, b, mod.a};
    }
    return __real_SDL_SetTextureColorMod(texture, r, g, b);
}
int __wrap_SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 a) {
    if (recording)
        recording->textures[texture].mod.a = a;
    return __real_SDL_SetTextureAlphaMod(texture, a);
}
int __wrap_SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode blend) {
    if (recording)
        recording->textures[texture].blend = blend;
    return __real_SDL_SetTextureBlendMode(texture, blend);
}
int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (recorded(renderer))
        recording->colour = SDL_Color{r, g, b, a};
    return __real_SDL_SetRenderDrawColor(renderer, r, g, b, a);
}
int __wrap_SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* clip) {
    if (recorded(renderer))
        recording->clip = clip ? std::optional<SDL_Rect>(*clip) : std::nullopt;
    return __real_SDL_RenderSetClipRect(renderer, clip);
}
int __wrap_SDL_RenderClear(SDL_Renderer* renderer) {
    if (recorded(renderer))
        recording->add(Draw::Kind::Clear, nullptr);
    return __real_SDL_RenderClear(renderer);
}
int __wrap_SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                           const SDL_FRect* area) {
    if (recorded(renderer)) {
        Draw& draw = recording->add(Draw::Kind::Copy, texture);
        draw.wholeSource = !source;
        draw.source = source ? *source : SDL_Rect{};
        draw.area = *area;
    }
    return __real_SDL_RenderCopyF(renderer, texture, source, area);
}
int __wrap_SDL_RenderCopyExF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                             const SDL_FRect* area, double angle, const SDL_FPoint* centre,
                             SDL_RendererFlip flip) {
    if (recorded(renderer)) {
        Draw& draw = recording->add(Draw::Kind::CopyEx, texture);
        draw.wholeSource = !source;
        draw.source = source ? *source : SDL_Rect{};
        draw.area = *area;
        draw.angle = angle;
        draw.centre = centre ? std::optional<SDL_FPoint>(*centre) : std::nullopt;
        draw.flip = flip;
    }
    return __real_SDL_RenderCopyExF(renderer, texture, source, area, angle, centre, flip);
}
int __wrap_SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                              int vertexCount, const int* indices, int indexCount) {
    if (recorded(renderer)) {
        Draw& draw = recording->add(Draw::Kind::Triangles, texture);
        draw.vertices.assign(vertices, vertices + vertexCount);
        if (indices)
            draw.indices.assign(indices, indices + indexCount);
    }
    return __real_SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, indexCount);
}
int __wrap_SDL_RenderFillRectF(SDL_Renderer* renderer, const SDL_FRect* area) {
    if (recorded(renderer)) {
        Draw& draw = recording->add(Draw::Kind::Fill, nullptr);
        draw.area = *area;
    }
    return __real_SDL_RenderFillRectF(renderer, area);
}
}

namespace {

// The recorded frame drawn with plain SDL calls, setting state only where it changes, as a hand-written
// SDL loop over these draws would.
void replay(SDL_Renderer* renderer, const std::vector<Draw>& draws) {
    std::map<SDL_Texture*, TextureState> set;
    std::optional<SDL_Rect> clip;
    bool clipSet = false;
    for (const Draw& draw : draws) {
        if (!clipSet || draw.clip.has_value() != clip.has_value() ||
            (clip && std::memcmp(&*clip, &*draw.clip, sizeof *clip) != 0)) {
            SDL_RenderSetClipRect(renderer, draw.clip ? &*draw.clip : nullptr);
            clip = draw.clip;
            clipSet = true;
        }
        if (draw.texture) {
            auto known = set.find(draw.texture);
            if (known == set.end() || !(known->second == draw.state)) {
                SDL_SetTextureColorMod(draw.texture, draw.state.mod.r, draw.state.mod.g, draw.state.mod.b);
                SDL_SetTextureAlphaMod(draw.texture, draw.state.mod.a);
                SDL_SetTextureBlendMode(draw.texture, draw.state.blend);
                set[draw.texture] = draw.state;
            }
        }
        const SDL_Rect* source = draw.wholeSource ? nullptr : &draw.source;
        switch (draw.kind) {
            case Draw::Kind::Clear:
                SDL_SetRenderDrawColor(renderer, draw.colour.r, draw.colour.g, draw.colour.b, draw.colour.a);
                SDL_RenderClear(renderer);
                break;
            case Draw::Kind::Copy:
                SDL_RenderCopyF(renderer, draw.texture, source, &draw.area);
                break;
            case Draw::Kind::CopyEx:
                SDL_RenderCopyExF(renderer, draw.texture, source, &draw.area, draw.angle,
                                  draw.centre ? &*draw.centre : nullptr, draw.flip);
                break;
            case Draw::Kind::Triangles:
                SDL_RenderGeometry(renderer, draw.texture, draw.vertices.data(),
                                   static_cast<int>(draw.vertices.size()),
                                   draw.indices.empty() ? nullptr : draw.indices.data(),
                                   static_cast<int>(draw.indices.size()));
                break;
            case Draw::Kind::Fill:
                SDL_SetRenderDrawColor(renderer, draw.colour.r, draw.colour.g, draw.colour.b, draw.colour.a);
                SDL_RenderFillRectF(renderer, &draw.area);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderFlush(renderer);
}

std::vector<Uint32> pixelsOf(SDL_Renderer* renderer) {
    std::vector<Uint32> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
    return pixels;
}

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
    Recording frame;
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
        // The first frame makes the textures; the second is the one recorded.
        engine::SceneManager::get()->drawFrame(*renderer);
        frame = recordFrame();
        error = matchPixels();
    }

  private:
    Recording recordFrame() {
        Recording made;
        recording = &made;
        engine::SceneManager::get()->drawFrame(*renderer);
        recording = nullptr;
        return made;
    }

    // Both drawn from a frame of another colour, so that neither can pass on what the other left.
    std::string matchPixels() {
        const std::vector<Uint32> game = drawnFrom(
            SDL_Color{255, 0, 255, 255}, [this] { engine::SceneManager::get()->drawFrame(*renderer); });
        const std::vector<Uint32> plain =
            drawnFrom(SDL_Color{0, 255, 0, 255}, [this] { replay(frame.renderer, frame.draws); });
        std::size_t differing = 0;
        for (std::size_t i = 0; i < game.size(); ++i) differing += game[i] != plain[i];
        if (differing > 0)
            return "the replay differs from the game's frame in " + std::to_string(differing) + " pixels";
        return {};
    }

    template <class DrawFrame>
    std::vector<Uint32> drawnFrom(SDL_Color colour, DrawFrame draw) {
        SDL_SetRenderDrawColor(frame.renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderClear(frame.renderer);
        draw();
        return pixelsOf(frame.renderer);
    }
};

// One game at a time: the engine is one per process.
std::unique_ptr<ShownScreen> current;

ShownScreen& shown(const std::string& screen) {
    if (!current || current->screen != screen) {
        current.reset();
        current = std::make_unique<ShownScreen>(screen);
    }
    return *current;
}

void countDraws(benchmark::State& state, const std::vector<Draw>& draws) {
    const auto count = [&draws](Draw::Kind kind) {
        return static_cast<double>(
            std::count_if(draws.begin(), draws.end(), [kind](const Draw& d) { return d.kind == kind; }));
    };
    state.counters["copies"] = count(Draw::Kind::Copy);
    state.counters["turned"] = count(Draw::Kind::CopyEx);
    state.counters["triangles"] = count(Draw::Kind::Triangles);
    state.counters["fills"] = count(Draw::Kind::Fill);
}

void gameRenderer(benchmark::State& state, const std::string& screen) {
    ShownScreen& scene = shown(screen);
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (auto _ : state) engine::SceneManager::get()->drawFrame(*scene.renderer);
    countDraws(state, scene.frame.draws);
}

void plainSdlReplay(benchmark::State& state, const std::string& screen) {
    const ShownScreen& scene = shown(screen);
    if (!scene.error.empty()) {
        state.SkipWithError(scene.error.c_str());
        return;
    }
    for (auto _ : state) replay(scene.frame.renderer, scene.frame.draws);
    countDraws(state, scene.frame.draws);
}

}  // namespace

BENCHMARK_CAPTURE(gameRenderer, play, std::string("GamePlay"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainSdlReplay, play, std::string("GamePlay"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(gameRenderer, title, std::string("MainScreen"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainSdlReplay, title, std::string("MainScreen"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(gameRenderer, levels, std::string("LevelScreen"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainSdlReplay, levels, std::string("LevelScreen"))->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The game ends before the engine's own statics do.
    current.reset();
    return 0;
}
