/*
 * Builds the nodes a game screen is made of: layers, coloured layers, scenes and the fade between
 * two scenes. Layers and scenes size themselves from the scene manager while being constructed.
 * The fade only holds its length and its incoming scene; the scene manager times and paints it.
 */
#include <engine/renderer.h>
#include <engine/scene.h>
#include <engine/scene_manager.h>

#include <new>

namespace engine {
namespace {

// Layers and scenes cover the window from its origin; their anchor only pivots scale and rotation.
void standAsScreen(Node& node) {
    node.setAnchorIsPivotOnly(true);
    // The size is read once, at construction: a layer made before a GL view is set gets the
    // manager's 768 x 1024 fallback, and nothing here resizes it later.
    node.setContentSize(SceneManager::get()->getWinSize());
}

}  // namespace

Layer::Layer() {
    standAsScreen(*this);
}

RefPtr<Layer> Layer::create() {
    return initialised(new (std::nothrow) Layer());
}

bool Layer::init() {
    return true;
}

bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}

void Layer::onTouchMoved(Touch*, Event*) {}

void Layer::onTouchEnded(Touch*, Event*) {}

void Layer::onTouchCancelled(Touch*, Event*) {}

void Layer::onKeyReleased(int, Event*) {}

LayerColor::LayerColor(Color4B colour) {
    setColor({colour.r, colour.g, colour.b});
    setOpacity(colour.a);
}

RefPtr<LayerColor> LayerColor::create(Color4B colour) {
    return initialised(new (std::nothrow) LayerColor(colour));
}

RefPtr<LayerColor> LayerColor::create(Color4B colour, float width, float height) {
    RefPtr<LayerColor> layer = create(colour);
    if (layer)
        layer->setContentSize({width, height});
    return layer;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint8_t opacity) {
    const Color3B c = getColor();
    renderer.drawSolidRect(getContentSize(), nodeToWorld, {c.r, c.g, c.b, opacity});
}

Scene::Scene() {
    standAsScreen(*this);
}

RefPtr<Scene> Scene::create() {
    return initialised(new (std::nothrow) Scene());
}

bool Scene::init() {
    return true;
}

// Negative and NaN lengths both fail the test and become 0.
TransitionFade::TransitionFade(float duration, Scene* incoming)
    : duration_(duration > 0.0f ? duration : 0.0f), incoming_(incoming) {}

RefPtr<TransitionFade> TransitionFade::create(float duration, Scene* incoming) {
    // The scene manager calls into the incoming scene without a null check, so a fade without one
    // is refused here.
    if (!incoming)
        return nullptr;
    return RefPtr<TransitionFade>(new (std::nothrow) TransitionFade(duration, incoming));
}

}  // namespace engine
