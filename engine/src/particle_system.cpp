#include <engine/files.h>
#include <engine/log.h>
#include <engine/particles.h>
#include <engine/plist.h>
#include <engine/renderer.h>
#include <engine/sprite.h>

#include "tint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// An editor never writes more; a bigger count in a damaged file would only exhaust memory.
constexpr int kMaxParticleLimit = 10000;

// The emitter's own generator (xorshift32): the same file and the same steps give the same particles.
class Random {
  public:
    // Uniform in [-1, 1].
    float signedUnit() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

  private:
    std::uint32_t state_ = 0x9E3779B9u;
};

struct Particle {
    Vec2 position, velocity;
    float timeToLive = 0.0f;
    float size = 0.0f, sizeDelta = 0.0f;
    float rotation = 0.0f, rotationDelta = 0.0f;
    Color4F colour, colourDelta;
};

float vary(Random& random, float base, float variance) {
    return base + variance * random.signedUnit();
}

Color4F varyColour(Random& random, Color4F base, Color4F variance) {
    return {std::clamp(vary(random, base.r, variance.r), 0.0f, 1.0f),
            std::clamp(vary(random, base.g, variance.g), 0.0f, 1.0f),
            std::clamp(vary(random, base.b, variance.b), 0.0f, 1.0f),
            std::clamp(vary(random, base.a, variance.a), 0.0f, 1.0f)};
}

ParticleConfig sanitized(ParticleConfig config) {
    config.maxParticles = std::clamp(config.maxParticles, 0, kMaxParticleLimit);
    config.lifespan = std::max(config.lifespan, 0.0f);
    config.emissionRate = std::max(config.emissionRate, 0.0f);
    return config;
}

// Seconds between two births; 0 when nothing is ever born.
float birthInterval(const ParticleConfig& config) {
    float rate = config.emissionRate;
    if (rate <= 0.0f && config.lifespan > 0.0f)
        rate = static_cast<float>(config.maxParticles) / config.lifespan;
    return rate > 0.0f && std::isfinite(rate) ? 1.0f / rate : 0.0f;
}

Texture* textureFor(const ParticleConfig& config) {
    return config.textureFile.empty() ? nullptr : TextureCache::get()->addImage(config.textureFile);
}

class ConfigReader {
  public:
    explicit ConfigReader(const PlistDict& dict) : dict_(dict) {}

    float number(const char* key, float fallback) const {
        const auto found = dict_.find(key);
        return found == dict_.end() ? fallback : static_cast<float>(found->second.number(fallback));
    }
    Color4F colour(const char* prefix, Color4F fallback) const {
        const std::string p(prefix);
        return {number((p + "Red").c_str(), fallback.r), number((p + "Green").c_str(), fallback.g),
                number((p + "Blue").c_str(), fallback.b), number((p + "Alpha").c_str(), fallback.a)};
    }
    std::string text(const char* key) const {
        const auto found = dict_.find(key);
        return found == dict_.end() ? std::string() : found->second.text("");
    }

  private:
    const PlistDict& dict_;
};

}  // namespace

struct ParticleSystem::Particles {
    std::vector<Particle> live;
    Random random;
};

bool loadParticleConfig(const std::string& plist, ParticleConfig& out) {
    std::string path;
    PlistValue document;
    if (!readPlistFile(plist, path, document))
        return false;
    const ConfigReader read(*document.dict());
    const ParticleConfig defaults;
    ParticleConfig config;
    config.maxParticles =
        static_cast<int>(std::clamp(read.number("maxParticles", static_cast<float>(defaults.maxParticles)),
                                    0.0f, static_cast<float>(kMaxParticleLimit)));
    config.duration = read.number("duration", defaults.duration);
    config.lifespan = read.number("particleLifespan", defaults.lifespan);
    config.lifespanVariance = read.number("particleLifespanVariance", defaults.lifespanVariance);
    config.angle = read.number("angle", defaults.angle);
    config.angleVariance = read.number("angleVariance", defaults.angleVariance);
    config.speed = read.number("speed", defaults.speed);
    config.speedVariance = read.number("speedVariance", defaults.speedVariance);
    config.gravity =
        Vec2(read.number("gravityx", defaults.gravity.x), read.number("gravityy", defaults.gravity.y));
    config.sourcePositionVariance =
        Vec2(read.number("sourcePositionVariancex", defaults.sourcePositionVariance.x),
             read.number("sourcePositionVariancey", defaults.sourcePositionVariance.y));
    config.startSize = read.number("startParticleSize", defaults.startSize);
    config.startSizeVariance = read.number("startParticleSizeVariance", defaults.startSizeVariance);
    config.finishSize = read.number("finishParticleSize", defaults.finishSize);
    config.finishSizeVariance = read.number("finishParticleSizeVariance", defaults.finishSizeVariance);
    config.rotationStart = read.number("rotationStart", defaults.rotationStart);
    config.rotationStartVariance = read.number("rotationStartVariance", defaults.rotationStartVariance);
    config.rotationEnd = read.number("rotationEnd", defaults.rotationEnd);
    config.rotationEndVariance = read.number("rotationEndVariance", defaults.rotationEndVariance);
    config.startColour = read.colour("startColor", defaults.startColour);
    config.startColourVariance = read.colour("startColorVariance", defaults.startColourVariance);
    config.finishColour = read.colour("finishColor", defaults.finishColour);
    config.finishColourVariance = read.colour("finishColorVariance", defaults.finishColourVariance);
    config.emissionRate = read.number("emissionRate", defaults.emissionRate);
    config.textureFile = FileUtils::get()->pathBeside(path, read.text("textureFileName"));
    // GL_ONE as the destination factor: colours add up.
    config.additive = read.number("blendFuncDestination", 0.0f) == 1.0f;
    out = config;
    return true;
}

ParticleSystem::ParticleSystem(ParticleConfig config)
    : config_(sanitized(std::move(config))),
      texture_(textureFor(config_)),
      particles_(std::make_unique<Particles>()) {
    particles_->live.reserve(static_cast<std::size_t>(config_.maxParticles));
}

ParticleSystem::~ParticleSystem() = default;

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plist) {
    ParticleConfig config;
    if (!loadParticleConfig(plist, config)) {
        assetProblem(plist, "not a readable particle file, using the default emitter");
        config = ParticleConfig();
    }
    return createWithConfig(config);
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    return RefPtr<ParticleSystem>(new (std::nothrow) ParticleSystem(config));
}

void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0.0f;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    particles_->live.clear();
}

int ParticleSystem::getParticleCount() const {
    return static_cast<int>(particles_->live.size());
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleEveryFrame([this](float dt) { simulate(dt); }, "ParticleSystem.simulate");
}

void ParticleSystem::simulate(float dt) {
    if (!(dt > 0.0f))
        return;
    std::vector<Particle>& live = particles_->live;
    Random& random = particles_->random;
    const auto capacity = static_cast<std::size_t>(config_.maxParticles);

    if (active_) {
        const float interval = birthInterval(config_);
        if (interval > 0.0f && live.size() < capacity)
            emitCounter_ += dt;
        while (interval > 0.0f && live.size() < capacity && emitCounter_ > interval) {
            Particle p;
            p.timeToLive = std::max(0.0f, vary(random, config_.lifespan, config_.lifespanVariance));
            p.position = Vec2(config_.sourcePositionVariance.x * random.signedUnit(),
                              config_.sourcePositionVariance.y * random.signedUnit());
            const float radians =
                vary(random, config_.angle, config_.angleVariance) * std::numbers::pi_v<float> / 180.0f;
            const float speed = vary(random, config_.speed, config_.speedVariance);
            p.velocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
            p.size = std::max(0.0f, vary(random, config_.startSize, config_.startSizeVariance));
            // A negative finish size is the editors' way of saying "keep the start size".
            const float finishSize =
                config_.finishSize < 0.0f
                    ? p.size
                    : std::max(0.0f, vary(random, config_.finishSize, config_.finishSizeVariance));
            p.rotation = vary(random, config_.rotationStart, config_.rotationStartVariance);
            const float finishRotation = vary(random, config_.rotationEnd, config_.rotationEndVariance);
            p.colour = varyColour(random, config_.startColour, config_.startColourVariance);
            const Color4F finishColour =
                varyColour(random, config_.finishColour, config_.finishColourVariance);
            if (p.timeToLive > 0.0f) {
                const float perSecond = 1.0f / p.timeToLive;
                p.sizeDelta = (finishSize - p.size) * perSecond;
                p.rotationDelta = (finishRotation - p.rotation) * perSecond;
                p.colourDelta = {
                    (finishColour.r - p.colour.r) * perSecond, (finishColour.g - p.colour.g) * perSecond,
                    (finishColour.b - p.colour.b) * perSecond, (finishColour.a - p.colour.a) * perSecond};
            }
            live.push_back(p);
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (config_.duration >= 0.0f && elapsed_ > config_.duration)
            stopSystem();
    }

    for (std::size_t i = 0; i < live.size();) {
        Particle& p = live[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0.0f) {
            p = live.back();
            live.pop_back();
            continue;
        }
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        p.colour = {p.colour.r + p.colourDelta.r * dt, p.colour.g + p.colourDelta.g * dt,
                    p.colour.b + p.colourDelta.b * dt, p.colour.a + p.colourDelta.a * dt};
        ++i;
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    for (const Particle& p : particles_->live) {
        // The particle's square turned clockwise about its centre, at its place in the emitter's space.
        const float radians = p.rotation * std::numbers::pi_v<float> / 180.0f;
        const float cosine = std::cos(radians), sine = std::sin(radians), half = p.size * 0.5f;
        AffineTransform local;
        local.a = cosine;
        local.b = -sine;
        local.c = sine;
        local.d = cosine;
        local.tx = p.position.x - (cosine + sine) * half;
        local.ty = p.position.y - (cosine - sine) * half;
        const AffineTransform toWorld = nodeToWorld * local;
        const Size quad(p.size, p.size);
        const Color4B colour = tinted(p.colour, getColor(), opacity);
        if (texture_) {
            renderer.drawTexture(*texture_, Rect(Vec2(), texture_->getContentSize()), false, quad, toWorld,
                                 colour);
        } else {
            renderer.drawSolidRect(quad, toWorld, colour);
        }
    }
}

}  // namespace engine
