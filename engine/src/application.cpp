#include <engine/scene_manager.h>

#include <new>

namespace engine {
namespace {

GLContextAttrs contextAttrs;
Application* theApplication = nullptr;

}  // namespace

RefPtr<GLView> GLView::create(const std::string& name) {
    return RefPtr<GLView>(new (std::nothrow) GLView(name));
}

void GLView::setGLContextAttrs(GLContextAttrs attrs) {
    contextAttrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
    return contextAttrs;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    // Exact fit is the only policy: any positive design size stretches over the whole frame.
    if (width > 0.0f && height > 0.0f)
        design_ = Size(width, height);
}

void GLView::setFrameSize(float width, float height) {
    if (width > 0.0f && height > 0.0f)
        frame_ = Size(width, height);
}

Vec2 GLView::frameToDesign(Vec2 pixel) const {
    return {pixel.x * design_.width / frame_.width,
            (frame_.height - pixel.y) * design_.height / frame_.height};
}

Application::Application() {
    theApplication = this;
}

Application::~Application() {
    if (theApplication == this)
        theApplication = nullptr;
}

Application* Application::getInstance() {
    return theApplication;
}

void Application::setAnimationInterval(float seconds) {
    SceneManager::get()->setAnimationInterval(seconds);
}

}  // namespace engine
