/*
 * Keeps the program-wide settings around the game: the graphics context attributes, the current
 * application object, the view's frame and design sizes, and the user's language. The attributes
 * and the application pointer are file-level state shared by all callers. The language is worked
 * out from the environment on each request, not stored.
 */
#include <engine/scene_manager.h>

#include <cstdlib>
#include <new>

namespace engine {
namespace {

GLContextAttrs contextAttrs;
Application* theApplication = nullptr;

struct LanguageCode {
    const char* code;
    Language language;
};

// The first entry is what a locale that names none of these gives.
constexpr LanguageCode kLanguages[] = {
    {"en", Language::English},   {"zh", Language::Chinese},   {"fr", Language::French},
    {"it", Language::Italian},   {"de", Language::German},    {"es", Language::Spanish},
    {"nl", Language::Dutch},     {"ru", Language::Russian},   {"ko", Language::Korean},
    {"ja", Language::Japanese},  {"hu", Language::Hungarian}, {"pt", Language::Portuguese},
    {"ar", Language::Arabic},    {"nb", Language::Norwegian}, {"pl", Language::Polish},
    {"tr", Language::Turkish},   {"uk", Language::Ukrainian}, {"ro", Language::Romanian},
    {"bg", Language::Bulgarian},
};

// The language part ("fr" of "fr_FR.UTF-8") of the locale setting that wins: LC_ALL, LC_MESSAGES, then LANG.
std::string localeLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, so the next one is tried.
        if (value && *value) {
            const std::string setting(value);
            // Without a separator the whole value is kept: "C" stays "C", matches no entry and
            // ends up as English.
            return setting.substr(0, setting.find_first_of("_.@"));
        }
    }
    return {};
}

const LanguageCode& currentLanguage() {
    const std::string language = localeLanguage();
    for (const LanguageCode& entry : kLanguages) {
        if (language == entry.code)
            return entry;
    }
    return kLanguages[0];
}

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

// Scales each axis by itself and flips y, as the frame counts down from the top and the design up
// from the bottom. With a frame of 800 x 600 and a design of 400 x 300, pixel (200, 150) becomes
// (100, 225). setFrameSize refuses zero sizes, which would break the divisions.
Vec2 GLView::frameToDesign(Vec2 pixel) const {
    return {pixel.x * design_.width / frame_.width,
            (frame_.height - pixel.y) * design_.height / frame_.height};
}

Application::Application() {
    theApplication = this;
}

Application::~Application() {
    // If a later Application has registered itself meanwhile, its pointer must survive this
    // destructor.
    if (theApplication == this)
        theApplication = nullptr;
}

Application* Application::getInstance() {
    return theApplication;
}

void Application::setAnimationInterval(float seconds) {
    SceneManager::get()->setAnimationInterval(seconds);
}

Language Application::getCurrentLanguage() {
    return currentLanguage().language;
}

const char* Application::getCurrentLanguageCode() {
    return currentLanguage().code;
}

// Settled at compile time: any build that is not for Android reports Linux.
TargetPlatform Application::getTargetPlatform() {
#if defined(__ANDROID__)
    return TargetPlatform::Android;
#else
    return TargetPlatform::Linux;
#endif
}

std::string Application::getVersion() {
    return {};
}

bool Application::openURL(const std::string&) {
    return false;
}

void Application::applicationScreenSizeChanged(int, int) {}

}  // namespace engine
