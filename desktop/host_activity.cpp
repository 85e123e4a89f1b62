/*
 * Answers the game's host calls and shows their effects over its frame. The constructor registers
 * functions that hold this object; when called, they push a panel or a notice, or return the
 * scale. frame() runs the countdowns, and draw() paints the banner, the notices and the topmost
 * panel in that order. takeTouch() and takeBackKey() act on the same topmost panel and return
 * false when none is open. Coordinates have y growing upwards, so the banner at y 0 lies along the
 * bottom.
 */
#include "host_activity.h"

#include "host/AdmobHelper.h"
#include "host/NativeCallbacks.h"

#include <engine/files.h>
#include <engine/host_vm.h>
#include <engine/label.h>
#include <engine/renderer.h>

#include <algorithm>
#include <utility>

namespace desktop {
namespace {

// The host's banner advert takes about a second to arrive, as a network advert would.
constexpr int kBannerReadyFrames = 60;
// Two seconds at 60 frames a second.
constexpr int kNoticeFrames = 120;
constexpr float kNoticeFontSize = 28;
constexpr float kNoticeLineHeight = 36;
constexpr float kNoticeMargin = 56;
constexpr const char* kFontFile = "MyFont.ttf";

// The last number is the opacity: at 150 of 255 the game still shows through behind a panel.
constexpr engine::Color4B kDim{0, 0, 0, 150};
constexpr engine::Color4B kCard{255, 255, 255, 255};
constexpr engine::Color4B kInk{38, 50, 56, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kYes{46, 125, 50, 255};
constexpr engine::Color4B kNo{69, 90, 100, 255};
constexpr engine::Color4B kBanner{38, 50, 56, 255};
constexpr engine::Color4B kBannerEdge{255, 193, 7, 255};
constexpr engine::Color4B kNotice{33, 33, 33, 230};

constexpr engine::Size kCardSize{560, 340};
constexpr engine::Size kButtonSize{180, 72};

struct PanelButton {
    engine::Rect area;
    const char* label;
    bool yes;
};

engine::Vec2 centreOf(engine::Size design) {
    return engine::Vec2(design.width * 0.5f, design.height * 0.5f);
}

engine::Rect rectAround(engine::Vec2 centre, engine::Size size) {
    return engine::Rect(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f, size.width, size.height);
}

// The renderer takes a size without a position, so the rectangle's origin goes into the transform.
void fillRect(engine::Renderer& renderer, const engine::Rect& rect, engine::Color4B colour) {
    engine::AffineTransform place;
    place.tx = rect.origin.x;
    place.ty = rect.origin.y;
    renderer.drawSolidRect(rect.size, place, colour);
}

// Looked up when first drawn: the search paths are set when the game boots.
const std::string& fontPath() {
    // Static, so the search runs once and its result is kept for the rest of the program.
    static const std::string path = engine::FileUtils::get()->fullPathForFilename(kFontFile);
    return path;
}

engine::Size textBox(float fontSize, const std::string& text) {
    engine::Size box;
    // When the text cannot be measured, the width is estimated at 0.6 of the font size for each
    // byte: 10 bytes at size 28 give 168. Layout and wrapping then still have a size to work with.
    if (!engine::TextMetrics::measure(fontPath(), fontSize, text, box))
        box = engine::Size(0.6f * fontSize * static_cast<float>(text.size()), fontSize);
    return box;
}

void drawText(engine::Renderer& renderer, const std::string& text, float fontSize, engine::Vec2 centre,
              engine::Color4B colour) {
    const engine::Size box = textBox(fontSize, text);
    engine::AffineTransform place;
    place.tx = centre.x - box.width * 0.5f;
    place.ty = centre.y - box.height * 0.5f;
    renderer.drawText(text, fontPath(), fontSize, box, place, colour);
}

bool fits(const std::string& text, float fontSize, float width) {
    return textBox(fontSize, text).width <= width;
}

// Lines of whole words that fit the width; a word wider than a line (a long path) is cut where it must be,
// never inside a character.
std::vector<std::string> wrapped(const std::string& text, float fontSize, float width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    // With "a b", start goes 0, 2, 4 and the loop ends, since a missing space counts as one at the
    // end of the text. Empty text makes one pass with an empty word and gives no lines.
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        std::string word = text.substr(start, space - start);
        start = space + 1;
        // The whole joined line is measured, not the sum of its words, so the space between them
        // counts too.
        if (const std::string longer = line.empty() ? word : line + " " + word;
            fits(longer, fontSize, width)) {
            line = longer;
            continue;
        }
        if (!line.empty())
            lines.push_back(std::exchange(line, {}));
        // Reached when the word did not fit after the current line, which is now stored. A word
        // that fits on a line by itself skips this loop.
        while (word.size() > 1 && !fits(word, fontSize, width)) {
            std::size_t cut = word.size() - 1;
            // Steps back while the cut would fall on a UTF-8 continuation byte (10xxxxxx) or the
            // piece is still too wide. Stopping at 1 means that each round removes at least one
            // byte, so the outer loop ends even when nothing fits the width.
            while (cut > 1 && ((static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80 ||
                               !fits(word.substr(0, cut), fontSize, width)))
                --cut;
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        // The rest of a cut word starts the next line, and the words after it may still join it.
        line = word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Drawing and touch handling both take the buttons from here, so what is seen is what can be
// pressed. On the 768 x 1024 frame the centre is (384, 512): Yes spans x 184 to 364, No spans 404
// to 584, and both are centred at y 422. A change of offsets must keep them inside kCardSize.
std::vector<PanelButton> buttonsOf(bool isAdvert, engine::Size design) {
    const engine::Vec2 centre = centreOf(design);
    const float y = centre.y - 90;
    if (isAdvert)
        return {PanelButton{rectAround(engine::Vec2(centre.x, y), kButtonSize), "Close", false}};
    return {PanelButton{rectAround(engine::Vec2(centre.x - 110, y), kButtonSize), "Yes", true},
            PanelButton{rectAround(engine::Vec2(centre.x + 110, y), kButtonSize), "No", false}};
}

}  // namespace

HostActivity::HostActivity(Settings settings) : settings_(settings), framesUntilBanner_(kBannerReadyFrames) {
    registerMethods();
}

HostActivity::~HostActivity() {
    // The registered functions hold a pointer to this object, so they must be gone from the host
    // before it is.
    engine::InProcessHost::get()->unregisterAll();
}

void HostActivity::registerMethods() {
    engine::InProcessHost* host = engine::InProcessHost::get();
    const std::string activity = AppActivityClassName;
    // Makes the function to register. The panel is captured by value because the function outlives
    // this call, while the settings are looked up each time the game calls. When not interactive
    // no panel opens, so a scripted run is not left with a dialog over the game.
    const auto panel = [this](Panel shown) {
        return [this, shown](long long) {
            // With no advert to show, the host returns at once, as a phone's does when no advert is loaded.
            if (settings_.interactive && (shown != Panel::Advert || settings_.adverts))
                open(shown);
        };
    };
    // Keeps the bare pointer, so the text must live as long as the registration, as string
    // literals do. Unlike panels, notices are queued when not interactive too.
    const auto notice = [this](const char* text) {
        return [this, text](long long) { notify(text, kNoticeFrames); };
    };
    host->registerVoidMethod(activity, "showFullAd", "()V", panel(Panel::Advert));
    host->registerVoidMethod(activity, "keybackNativeAdDialog", "()V", panel(Panel::BackDialog));
    host->registerVoidMethod(activity, "extiDialog", "()V", panel(Panel::ExitDialog));
    // The desktop has no store page, share sheet or game catalogue, and says so instead of pretending.
    host->registerVoidMethod(activity, "rateUs", "()V",
                             notice("Rating is not available in the desktop version"));
    host->registerVoidMethod(activity, "MORE_GAME_BUTTON", "()V",
                             notice("More games are not available in the desktop version"));
    host->registerVoidMethod(activity, "shareApp", "()V",
                             notice("Sharing is not available in the desktop version"));
    host->registerFloatMethod(activity, "getScaleLevel", "()F", [this] { return scaleAnswer(); });
}

void HostActivity::frame() {
    // The counter reaches 0 once, on the 60th call, and the first test then keeps it there. Until
    // that frame the scale stays at 1, or no banner.
    if (framesUntilBanner_ > 0 && --framesUntilBanner_ == 0)
        scale_ = settings_.bannerFactor;
    // Counted down before removal: a notice given 1 frame is gone after the next call.
    for (Notice& notice : notices_) --notice.framesLeft;
    std::erase_if(notices_, [](const Notice& notice) { return notice.framesLeft <= 0; });
}

void HostActivity::setScale(float factor) {
    // Cancels a banner still on its way, which would otherwise overwrite this factor when its
    // countdown ended.
    framesUntilBanner_ = 0;
    scale_ = factor;
}

float HostActivity::scaleAnswer() const {
    return scale_;
}

void HostActivity::confirmBack() {
    LEXIBOO_HOST_NATIVE(KeybackCalled)(nullptr, nullptr);
}

void HostActivity::open(Panel panel) {
    panels_.push_back(panel);
}

void HostActivity::notify(const std::string& text, int frames) {
    // Wrapped once here, so draw() only has to place finished lines. With a design width of 768
    // the text may be 656 wide.
    notices_.push_back(
        Notice{wrapped(text, kNoticeFontSize, settings_.design.width - 2 * kNoticeMargin), frames});
}

void HostActivity::answer(Panel panel, bool yes) {
    // Closed before the answer is acted on: the game's code runs inside confirmBack() and may open
    // another panel, which a later pop would remove instead. The panel passed in must be the top
    // one, as it is in both callers.
    panels_.pop_back();
    if (!yes)
        return;
    if (panel == Panel::BackDialog)
        confirmBack();
    if (panel == Panel::ExitDialog)
        exitConfirmed_ = true;
}

bool HostActivity::takeTouch(engine::TouchPhase phase, engine::Vec2 at) {
    if (panels_.empty())
        return false;
    // An open panel takes the whole touch, so the game below sees none of it, but only lifting the
    // finger can answer.
    if (phase != engine::TouchPhase::Ended)
        return true;
    const Panel top = panels_.back();
    for (const PanelButton& button : buttonsOf(top == Panel::Advert, settings_.design)) {
        if (button.area.containsPoint(at)) {
            // One touch answers one panel, even if another lies beneath. Lifting outside the
            // buttons leaves the panel open.
            answer(top, button.yes);
            break;
        }
    }
    return true;
}

bool HostActivity::takeBackKey() {
    if (panels_.empty())
        return false;
    // Back counts as No, so it closes the exit dialog without leaving.
    answer(panels_.back(), false);
    return true;
}

void HostActivity::draw(engine::Renderer& renderer) const {
    const engine::Size design = settings_.design;
    // The strip is what the scale leaves free: 0.9 of 1024 leaves about 102, and 1 leaves nothing
    // to draw.
    const float bannerHeight = design.height * (1.0f - scale_);
    if (bannerHeight > 0) {
        fillRect(renderer, engine::Rect(0, 0, design.width, bannerHeight), kBanner);
        fillRect(renderer, engine::Rect(0, bannerHeight - 4, design.width, 4), kBannerEdge);
        drawText(renderer, "Banner advert", std::min(32.0f, bannerHeight * 0.4f),
                 engine::Vec2(design.width * 0.5f, bannerHeight * 0.5f), kWhite);
    }
    // Notices stack upwards with the oldest lowest. Without a banner, a one-line notice starts at
    // 48 and is 36 + 28 = 64 high, so the next starts at 48 + 64 + 12 = 124.
    float noticeBottom = bannerHeight + 48;
    for (const Notice& notice : notices_) {
        float widest = 0;
        for (const std::string& line : notice.lines)
            widest = std::max(widest, textBox(kNoticeFontSize, line).width);
        const float height = kNoticeLineHeight * static_cast<float>(notice.lines.size()) + 28;
        const engine::Vec2 centre(design.width * 0.5f, noticeBottom + height * 0.5f);
        fillRect(renderer, rectAround(centre, engine::Size(widest + 56, height)), kNotice);
        // Lines go from the top down, each placed by its centre, with 14 of padding above the
        // first and below the last.
        float lineY = noticeBottom + height - 14 - kNoticeLineHeight * 0.5f;
        for (const std::string& line : notice.lines) {
            drawText(renderer, line, kNoticeFontSize, engine::Vec2(centre.x, lineY), kWhite);
            lineY -= kNoticeLineHeight;
        }
        noticeBottom += height + 12;
    }
    if (!panels_.empty())
        drawPanel(renderer, panels_.back());
}

const char* HostActivity::titleOf(Panel panel) {
    switch (panel) {
        case Panel::Advert:
            return "Advertisement";
        case Panel::BackDialog:
            return "Leave this screen?";
        case Panel::ExitDialog:
            return "Exit Lexiboo?";
    }
    return "";
}

void HostActivity::drawPanel(engine::Renderer& renderer, Panel panel) const {
    const engine::Size design = settings_.design;
    const engine::Vec2 centre = centreOf(design);
    // Painted back to front: the dimming covers game, banner and notices, then come the card, its
    // text and the buttons.
    fillRect(renderer, engine::Rect(0, 0, design.width, design.height), kDim);
    fillRect(renderer, rectAround(centre, kCardSize), kCard);
    drawText(renderer, titleOf(panel), 40, engine::Vec2(centre.x, centre.y + 90), kInk);
    if (panel == Panel::Advert)
        drawText(renderer, "The host's full-screen advert", 28, engine::Vec2(centre.x, centre.y + 20), kInk);
    for (const PanelButton& button : buttonsOf(panel == Panel::Advert, design)) {
        fillRect(renderer, button.area, button.yes ? kYes : kNo);
        drawText(renderer, button.label, 32, engine::Vec2(button.area.getMidX(), button.area.getMidY()),
                 kWhite);
    }
}

}  // namespace desktop
