#pragma once
// Particle systems from the plists that particle editors write, simulated in the frame's timer step.

#include <engine/node.h>

#include <memory>
#include <string>

namespace engine {

class Texture;

struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1.0f;  // seconds of emission; -1 emits for ever
    float lifespan = 1.0f, lifespanVariance = 0.0f;
    float angle = 90.0f, angleVariance = 0.0f;  // degrees, counter-clockwise from +x
    float speed = 100.0f, speedVariance = 0.0f;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    float startSize = 32.0f, startSizeVariance = 0.0f, finishSize = 32.0f, finishSizeVariance = 0.0f;
    float rotationStart = 0.0f, rotationStartVariance = 0.0f, rotationEnd = 0.0f, rotationEndVariance = 0.0f;
    Color4F startColour, startColourVariance{0, 0, 0, 0}, finishColour, finishColourVariance{0, 0, 0, 0};
    float emissionRate = 0.0f;  // particles a second; 0 means maxParticles / lifespan
    std::string textureFile;
    bool additive = false;
};

// An emitter node: its particles live in its own space and step every frame while it is on stage.
class ParticleSystem : public Node {
  public:
    // A missing or malformed plist logs one line and yields an emitter with the default config.
    static RefPtr<ParticleSystem> create(const std::string& plist);
    static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config);
    void stopSystem();   // no new particles; live ones finish
    void resetSystem();  // clear and start emitting again
    bool isActive() const { return active_; }
    int getParticleCount() const;
    const ParticleConfig& getConfig() const { return config_; }

    void onEnter() override;
    // Advances the simulation by dt seconds.
    void simulate(float dt);

  protected:
    explicit ParticleSystem(ParticleConfig config);
    ~ParticleSystem() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) override;

  private:
    struct Particles;
    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::unique_ptr<Particles> particles_;
    bool active_ = true;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
};

// Reads a particle plist into a config; false when the file is missing or not a plist.
bool loadParticleConfig(const std::string& plist, ParticleConfig& out);

}  // namespace engine
