#include <engine/files.h>
#include <engine/log.h>
#include <engine/platform.h>
#include <engine/scene_manager.h>
#include <engine/settings_store.h>

namespace engine {

void boot(StartHook startHook, const BootOptions& options) {
    if (startHook)
        startHook(nullptr);
    Application* app = Application::getInstance();
    if (!app) {
        debugLog("boot: the start hook created no application");
        return;
    }
    app->initGLContextAttrs();
    SceneManager* manager = SceneManager::get();
    if (options.createViewBeforeLaunch && !manager->getGLView())
        manager->setGLView(GLView::create("host view"));
    if (std::string error;
        !options.storePath.empty() && !SettingsStore::get()->open(options.storePath, error))
        debugLog("boot: %s", error.c_str());
    FileUtils::get()->setSearchPaths(options.assetPaths);
    app->applicationDidFinishLaunching();
    // Whoever made the view, it shows on a frame of the host's size.
    if (GLView* view = manager->getGLView())
        view->setFrameSize(options.frameSize.width, options.frameSize.height);
    // The launch's writes land as one.
    SettingsStore::get()->flush();
}

void enterBackground() {
    // The app may not come back: what it wrote is saved first.
    SettingsStore::get()->flush();
    if (Application* app = Application::getInstance())
        app->applicationDidEnterBackground();
}

void enterForeground() {
    if (Application* app = Application::getInstance())
        app->applicationWillEnterForeground();
}

}  // namespace engine
