/*
 * Feeds scripted touches to menus, buttons and a scrolling page view, then checks what they
 * report, where they sit and what they draw. The tests run on the scene manager that
 * SceneManager::get() returns, so the fixture resets it before and after each test. Touches are
 * queued and then delivered by running a frame, so an expectation can follow directly. Many tests
 * loop over a table of cases on one scene, which is why a loop that builds its widget per case
 * removes it at the end. The page view tests add a fixture that builds a list of equal buttons,
 * and the drawing tests pass a recording renderer to drawFrame.
 */
#include <engine/menu.h>
#include <engine/renderer.h>
#include <engine/scene.h>
#include <engine/scene_manager.h>
#include <engine/ui.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Menu;
using engine::MenuItemImage;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::SceneManager;
using engine::Size;
using engine::TouchPhase;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::PageView;
using engine::ui::TouchEventType;

// A bare node that has a size and no picture. Used as a menu item's normal image, it lets a test
// choose the item's size without depending on an image file.
RefPtr<Node> boxOf(Size size) {
    RefPtr<Node> node = Node::create();
    node->setContentSize(size);
    return node;
}

// One frame per touch event, so each arrives at the input step of its own frame.
class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneManager::get()->reset();
        scene = engine::Scene::create();
        SceneManager::get()->runWithScene(scene);
        // Runs one frame with the empty scene, so a test adds its widgets to a scene that has
        // already been through the loop.
        frames(1);
    }
    void TearDown() override { SceneManager::get()->reset(); }

    // Each frame advances time by a fixed 1/60 s, so results don't depend on the speed of the
    // machine: 30 frames are half a second and 300 frames are five.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) SceneManager::get()->mainLoop(1.0 / 60.0);
    }
    static void touch(TouchPhase phase, Vec2 p) {
        SceneManager::get()->queueTouch(phase, p);
        frames(1);
    }
    // Takes two frames and sends no Moved between the two phases. Tests that need a slide call
    // touch() for each phase instead.
    static void tap(Vec2 p) {
        touch(TouchPhase::Began, p);
        touch(TouchPhase::Ended, p);
    }

    // A listener under everything else on the scene: counts the touches that get past the widgets.
    void listenBelow() {
        below = engine::TouchListener::create();
        // Only Began is counted, so a whole tap that gets past the widgets adds one, not two.
        // Returning true claims the touch for this listener.
        below->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow;
            return true;
        };
        // The listener is tied to the scene node, and widgets are children drawn above it, so they
        // are offered a touch first. It stays registered across the cases of a test: call this
        // once, before the loop, and zero touchesBelow in each case.
        SceneManager::get()->getEventDispatcher()->addListenerWithSceneGraphPriority(below, scene);
    }

    // A one-item menu at `position` whose item is `itemSize` at `itemScale`; taps are counted.
    RefPtr<Menu> addMenu(Vec2 position, Size itemSize, float itemScale, int& taps) {
        // The callback keeps a reference to the caller's counter, so the counter has to outlive
        // the menu. Callers declare it before the menu and take the menu off the scene before the
        // counter goes out of scope.
        RefPtr<MenuItemImage> item = MenuItemImage::create("widgets-normal.png", "widgets-selected.png",
                                                           [&taps](engine::Ref*) { ++taps; });
        // Replaces the image made from the file name, and the item takes its size from the new
        // node.
        item->setNormalImage(boxOf(itemSize));
        item->setScale(itemScale);
        RefPtr<Menu> menu = Menu::createWithItem(item);
        menu->setPosition(position);
        scene->addChild(menu);
        return menu;
    }

    RefPtr<engine::Scene> scene;
    RefPtr<engine::TouchListener> below;
    int touchesBelow = 0;
};

// One press and release: the touch begins at `down`, then moves to and ends at `up`. `taps` is how
// many times the item's callback should run.
struct TapCase {
    const char* name;
    Vec2 down, up;
    int taps;
};

TEST_F(WidgetsTest, MenuItemActsWhenATouchThatBeganOnItWhereDrawnEndsOnIt) {
    // Item 40 x 20 at half scale, centred on the menu's position: drawn over (290..310, 395..405).
    const TapCase cases[] = {
        {"tap on the centre", {300, 400}, {300, 400}, 1},
        {"tap near the drawn corner", {309, 404}, {309, 404}, 1},
        {"inside the unscaled size only", {315, 400}, {315, 400}, 0},
        {"ends off the item", {300, 400}, {330, 400}, 0},
        {"begins off the item", {330, 400}, {300, 400}, 0},
        {"at the menu's origin, not its position", {0, 0}, {0, 0}, 0},
    };
    // The point (315, 400) tells the two sizes apart: an unscaled item would span 280..320 and
    // contain it, while the drawn one stops at 310. A hit test that ignored the scale would fail
    // that row.
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        RefPtr<Menu> menu = addMenu({300, 400}, {40, 20}, 0.5f, taps);
        frames(1);
        touch(TouchPhase::Began, c.down);
        touch(TouchPhase::Moved, c.up);
        touch(TouchPhase::Ended, c.up);
        EXPECT_EQ(taps, c.taps);
        // Without this the menus of earlier cases would stay stacked at the same position and
        // compete for the next touch.
        menu->removeFromParent();
    }
}

TEST_F(WidgetsTest, MenuItemShowsItsSelectedImageOnlyWhileTheTouchIsOnIt) {
    int taps = 0;
    RefPtr<Menu> menu = addMenu({300, 400}, {40, 20}, 1.0f, taps);
    // The menu holds a single item, so front() is that item. The raw pointer is good for as long
    // as the menu keeps its child.
    auto* item = static_cast<MenuItemImage*>(menu->getChildren().front());
    frames(1);
    struct Step {
        TouchPhase phase;
        Vec2 at;
        bool selected;
    };
    // At full scale the item covers (280..320, 390..410), so x = 350 is off it and (310, 405) is
    // back on. Releasing clears the selection even though the touch is still on the item.
    const Step steps[] = {
        {TouchPhase::Began, {300, 400}, true},
        {TouchPhase::Moved, {350, 400}, false},
        {TouchPhase::Moved, {310, 405}, true},
        {TouchPhase::Ended, {310, 405}, false},
    };
    for (const Step& s : steps) {
        touch(s.phase, s.at);
        EXPECT_EQ(item->isSelected(), s.selected);
        EXPECT_EQ(item->getSelectedImage()->isVisible(), s.selected);
        EXPECT_EQ(item->getNormalImage()->isVisible(), !s.selected);
    }
    // Leaving the item and coming back doesn't forfeit the tap: the release on it still counts
    // once.
    EXPECT_EQ(taps, 1);
}

TEST_F(WidgetsTest, ChangedNormalImageSetsTheItemsSizeAndTapArea) {
    int taps = 0;
    RefPtr<Menu> menu = addMenu({100, 100}, {20, 20}, 1.0f, taps);
    auto* item = static_cast<MenuItemImage*>(menu->getChildren().front());
    frames(1);
    // A 20 x 20 item centred on 100 reaches x = 110, so 125 misses. With the 60 x 30 image it
    // reaches 130, and the same point hits.
    tap({125, 100});
    EXPECT_EQ(taps, 0);

    item->setNormalImage(boxOf({60, 30}));
    // Read with no frame in between: the new size has to be in place as soon as the image is set.
    EXPECT_EQ(item->getContentSize(), Size(60, 30));
    tap({125, 100});
    EXPECT_EQ(taps, 1);
}

TEST_F(WidgetsTest, MenuThatCannotTakeATouchLetsItPassToTheListenerBelow) {
    struct Case {
        const char* name;
        bool enabled, visible;
        int taps, below;
    };
    // A tap is counted in exactly one place, by the menu or by the listener below, so each row's
    // two counts add up to one.
    const Case cases[] = {
        {"enabled", true, true, 1, 0},
        {"disabled", false, true, 0, 1},
        {"hidden", true, false, 0, 1},
    };
    listenBelow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        touchesBelow = 0;
        RefPtr<Menu> menu = addMenu({200, 200}, {50, 50}, 1.0f, taps);
        menu->setEnabled(c.enabled);
        menu->setVisible(c.visible);
        frames(1);
        tap({200, 200});
        EXPECT_EQ(taps, c.taps);
        EXPECT_EQ(touchesBelow, c.below);
        menu->removeFromParent();
    }
}

TEST_F(WidgetsTest, OfTwoStackedMenusTheOneDrawnOnTopTakesTheTouch) {
    struct Case {
        const char* name;
        int firstZ, secondZ;
        int firstTaps, secondTaps;
    };
    const Case cases[] = {
        {"same z: the later one", 100, 100, 0, 1},
        {"the first raised above", 200, 100, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int first = 0, second = 0;
        RefPtr<Menu> a = addMenu({200, 200}, {50, 50}, 1.0f, first);
        RefPtr<Menu> b = addMenu({210, 200}, {50, 50}, 1.0f, second);
        a->setLocalZOrder(c.firstZ);
        b->setLocalZOrder(c.secondZ);
        frames(1);
        // The menus span x = 175..225 and 185..235, so 205 lies in both and only the drawing order
        // can decide. The counts also show that the menu that takes the touch keeps it from the
        // other.
        tap({205, 200});
        EXPECT_EQ(first, c.firstTaps);
        EXPECT_EQ(second, c.secondTaps);
        a->removeFromParent();
        b->removeFromParent();
    }
}

// Every event a widget reports, with the sender it named.
struct Reports {
    std::vector<TouchEventType> types;
    std::vector<engine::Ref*> senders;
    // The callback captures `this`, so the object must stay at the same address after this call.
    // Don't copy or move it and expect the copy to collect events.
    void listenTo(engine::ui::Widget* widget) {
        widget->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
            types.push_back(type);
            senders.push_back(sender);
        });
    }
};

TEST_F(WidgetsTest, ButtonReportsItsTouchAndCancelsOneThatEndsOffIt) {
    using T = TouchEventType;
    // Each event is delivered in a frame of its own, in the order listed.
    struct Event {
        TouchPhase phase;
        Vec2 at;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<T> reported;
    };
    // A missing image stands in at 64 x 64: the button covers (168..232, 168..232).
    const Case cases[] = {
        {"tap", {{TouchPhase::Began, {200, 200}}, {TouchPhase::Ended, {200, 200}}}, {T::BEGAN, T::ENDED}},
        {"slide within",
         {{TouchPhase::Began, {200, 200}}, {TouchPhase::Moved, {230, 170}}, {TouchPhase::Ended, {230, 170}}},
         {T::BEGAN, T::MOVED, T::ENDED}},
        {"slide off",
         {{TouchPhase::Began, {200, 200}}, {TouchPhase::Moved, {240, 200}}, {TouchPhase::Ended, {240, 200}}},
         {T::BEGAN, T::MOVED, T::CANCELED}},
        {"off and back on",
         {{TouchPhase::Began, {200, 200}},
          {TouchPhase::Moved, {240, 200}},
          {TouchPhase::Moved, {200, 200}},
          {TouchPhase::Ended, {200, 200}}},
         {T::BEGAN, T::MOVED, T::MOVED, T::ENDED}},
        {"cancelled by the system",
         {{TouchPhase::Began, {200, 200}}, {TouchPhase::Cancelled, {200, 200}}},
         {T::BEGAN, T::CANCELED}},
        {"begins off it", {{TouchPhase::Began, {240, 200}}, {TouchPhase::Ended, {200, 200}}}, {}},
    };
    listenBelow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touchesBelow = 0;
        RefPtr<Button> button = Button::create("widgets-button.png", "widgets-button-pressed.png");
        button->setPosition(200, 200);
        Reports reports;
        reports.listenTo(button);
        scene->addChild(button);
        frames(1);
        for (const Event& e : c.events) touch(e.phase, e.at);
        EXPECT_EQ(reports.types, c.reported);
        // Builds a list as long as the expected events with the button in each place: a tap
        // expects two entries, both this button.
        EXPECT_EQ(reports.senders, std::vector<engine::Ref*>(c.reported.size(), button.get()));
        EXPECT_EQ(touchesBelow, c.reported.empty() ? 1 : 0) << "a button swallows what it takes";
        button->removeFromParent();
    }
}

// Records what a frame draws and clips.
class RecordingRenderer : public engine::Renderer {
  public:
    // Sizes as passed to drawTexture, before any transform, so a scaled or moved quad still shows
    // its own size here. Solid rectangles, by contrast, are stored in world coordinates.
    std::vector<Size> quads;
    std::vector<Rect> clips;
    // Depth of clips currently pushed. It is back at 0 after a frame only if pushes and pops
    // balance, and a quad drawn while it is 0 counts as unclipped.
    int openClips = 0;
    int quadsOutsideClip = 0;
    void beginFrame(engine::Color4B) override {}
    void drawTexture(engine::Texture&, const Rect&, bool, Size size, const engine::AffineTransform&,
                     engine::Color4B) override {
        quads.push_back(size);
        if (openClips == 0)
            ++quadsOutsideClip;
    }
    std::vector<Rect> solids;
    void drawSolidRect(Size size, const engine::AffineTransform& toWorld, engine::Color4B) override {
        // Places a rectangle of the given size at the local origin and maps it to the world, so
        // tests can compare position as well as size.
        solids.push_back(toWorld.applyToRect(Rect(Vec2(), size)));
    }
    void drawLine(Vec2, Vec2, float, const engine::AffineTransform&, engine::Color4B) override {}
    void drawText(const std::string&, const std::string&, float, Size, const engine::AffineTransform&,
                  engine::Color4B) override {}
    void pushClip(const Rect& windowRect) override {
        clips.push_back(windowRect);
        ++openClips;
    }
    void popClip() override { --openClips; }
    void endFrame() override {}
};

TEST_F(WidgetsTest, ButtonKeepsItsImageSizeUnlessCustomSizingIsOn) {
    struct Case {
        const char* name;
        bool ignoreSize;
        Size reported;
        bool hitAt240;
    };
    const Case cases[] = {
        {"custom sizing off", true, {64, 64}, false},
        {"custom sizing on", false, {100, 80}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Button> button = Button::create("widgets-button.png");
        // The flag reads the other way round from the case names: true means the size set on the
        // next line is ignored and the image's 64 x 64 stays.
        button->ignoreContentAdaptWithSize(c.ignoreSize);
        button->setContentSize({100, 80});
        button->setPosition(200, 200);
        Reports reports;
        reports.listenTo(button);
        scene->addChild(button);
        frames(1);
        EXPECT_EQ(button->getContentSize(), c.reported);
        EXPECT_EQ(button->getBoundingBox().size, c.reported);
        RecordingRenderer renderer;
        SceneManager::get()->drawFrame(renderer);
        // Expects exactly one quad, so the button must be the only textured thing in the scene.
        // Leftovers from an earlier case would show up here.
        EXPECT_EQ(renderer.quads, std::vector<Size>{c.reported});
        // Centred on x = 200, the 64 wide button ends at 232 and the 100 wide one at 250, so a tap
        // at 240 hits only the larger. This ties the touch area to the reported size.
        tap({240, 200});
        EXPECT_EQ(!reports.types.empty(), c.hitAt240);
        button->removeFromParent();
    }
}

// A 200 x 300 view with its lower-left corner at (100, 50), holding buttons of the placeholder's 64 x 64.
class PageViewTest : public WidgetsTest {
  protected:
    static constexpr Vec2 kCorner{100, 50};
    static constexpr Size kView{200, 300};

    // Makes a fresh view and replaces the `view` member, so a loop must remove the old view from
    // the scene before calling it again. The inner height is items x 64 plus the gaps, or the
    // view's height if that is larger.
    void build(int items, float spacing) {
        view = PageView::create();
        view->setContentSize(kView);
        view->setPosition(kCorner);
        for (int i = 0; i < items; ++i) {
            RefPtr<Button> item = Button::create("widgets-page.png");
            item->setTag(i);
            view->addChild(item, -1);
        }
        view->setItemsMargin(spacing);
        // Places the items at once, so their positions and the inner size are settled before the
        // view joins the scene.
        view->forceDoLayout();
        scene->addChild(view);
        frames(1);
    }
    Button* item(int i) const { return static_cast<Button*>(view->getItems().at(std::size_t(i))); }
    // (32, 32) is the middle of a 64 x 64 button in its own coordinates. Converting it to world
    // space follows the scroll position: in a list of ten with spacing 10, showing its top, item 0
    // gives (200, 318) and item 1 gives (200, 244).
    Vec2 drawnCentre(int i) const { return item(i)->convertToWorldSpace(Vec2(32, 32)); }
    // The container's y when its top edge meets the view's top: 300 - 730 = -430 for the ten-item
    // list. At y = 0 the end of the list shows instead, so scrolling towards the end raises y.
    float topY() const { return kView.height - view->getInnerContainerSize().height; }

    RefPtr<PageView> view;
};

TEST_F(PageViewTest, LaysItemsOutFromTheTopWithTheSpacing) {
    struct Case {
        const char* name;
        std::vector<float> heights;
        float spacing;
        float innerHeight;
        std::vector<float> bottoms;  // of each item's box in the container
    };
    // First row: 100 + 120 + 80 plus two gaps of 10 is 320, and the bottoms go down from there:
    // 320 - 100 = 220, 220 - 10 - 120 = 90, 90 - 10 - 80 = 0. Second row: the content needs just
    // 170, so the container keeps the view's 300 and the items hang from its top at 200 and 130.
    const Case cases[] = {
        {"taller than the view", {100, 120, 80}, 10, 320, {220, 90, 0}},
        {"shorter than the view", {100, 50}, 20, 300, {200, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<PageView> pages = PageView::create();
        pages->setContentSize(kView);
        for (float h : c.heights) {
            RefPtr<Button> page = Button::create("widgets-page.png");
            // Needed for the heights in the table to count; otherwise each page would keep its 64
            // x 64 image size.
            page->ignoreContentAdaptWithSize(false);
            page->setContentSize({150, h});
            pages->addChild(page, -1);
        }
        pages->setItemsMargin(c.spacing);
        pages->forceDoLayout();
        EXPECT_EQ(pages->getInnerContainerSize(), Size(kView.width, c.innerHeight));
        EXPECT_EQ(pages->getInnerContainerPosition(), Vec2(0, kView.height - c.innerHeight))
            << "first item on top";
        ASSERT_EQ(pages->getItems().size(), c.heights.size());
        for (std::size_t i = 0; i < c.heights.size(); ++i) {
            const Rect box = pages->getItems()[i]->getBoundingBox();
            // The x of 25 is (200 - 150) / 2: items are centred across the view.
            EXPECT_EQ(box.origin, Vec2(25, c.bottoms[i])) << "item " << i;
        }
    }
}

TEST_F(PageViewTest, ScrollToTopGlidesFromTheEndAndStopsExactlyOnTheTop) {
    struct Case {
        const char* name;
        bool attenuated;
        float minShareAtHalfTime, maxShareAtHalfTime;
    };
    const Case cases[] = {
        {"attenuated: most of the way in the first half", true, 0.9f, 1.0f},
        {"even", false, 0.49f, 0.51f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(10, 10);  // 10 x 64 + 9 x 10 = 730 tall
        ASSERT_EQ(view->getInnerContainerSize().height, 730);
        // Starts at the end of the list. Container and view are equally wide, so x comes to 0.
        view->setInnerContainerPosition(
            Vec2(view->getContentSize().width - view->getInnerContainerSize().width, 0));
        view->scrollToTop(5.0f, c.attenuated);
        // Five seconds are 300 frames, so this is the halfway point. The 149 and 1 further frames
        // below bracket the last one.
        frames(150);
        // Part of the way covered, from 0 at the end to 1 at the top. With topY() at -430, a y of
        // -215 gives 0.5 and -387 gives 0.9.
        const float share = view->getInnerContainerPosition().y / topY();
        EXPECT_GT(share, c.minShareAtHalfTime);
        EXPECT_LT(share, c.maxShareAtHalfTime);
        frames(149);
        EXPECT_TRUE(view->isScrolling()) << "still gliding a frame before the time is up";
        frames(1);
        EXPECT_FALSE(view->isScrolling());
        EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, topY()));
        view->removeFromParent();
    }
}

TEST_F(PageViewTest, DragOfMoreThanTenUnitsScrollsAndCancelsTheButton) {
    using T = TouchEventType;
    struct Case {
        const char* name;
        bool onButton;
        Vec2 travel;
        float scrolled;
        std::vector<T> reported;
    };
    // The limit applies to the straight-line distance: (7, 7) is about 9.9 units, just under ten.
    // Once past it the list follows the whole travel, 25 and not 15, and the button gets CANCELED
    // with no MOVED before it. The view scrolls vertically, so 30 units sideways cancel the button
    // but move nothing.
    const Case cases[] = {
        {"a short slide is still a tap", true, {0, 6}, 0, {T::BEGAN, T::MOVED, T::ENDED}},
        {"just under ten units", true, {7, 7}, 0, {T::BEGAN, T::MOVED, T::ENDED}},
        {"a drag up", true, {0, 25}, 25, {T::BEGAN, T::CANCELED}},
        {"a sideways drag cancels but scrolls nothing", true, {30, 0}, 0, {T::BEGAN, T::CANCELED}},
        {"a drag from the view's bare area", false, {0, 25}, 25, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(10, 10);
        Reports reports;
        reports.listenTo(item(1));
        // The bare point is 10 units in from the view's left edge, at the height of item 1. Items
        // span 68..132 across the view, so it touches none of them.
        const Vec2 start = c.onButton ? drawnCentre(1) : Vec2(kCorner.x + 10, drawnCentre(1).y);
        const float before = view->getInnerContainerPosition().y;
        touch(TouchPhase::Began, start);
        touch(TouchPhase::Moved, start + c.travel);
        touch(TouchPhase::Ended, start + c.travel);
        EXPECT_EQ(reports.types, c.reported);
        // Compares with the position before the drag because the list starts at -430, not at 0.
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y - before, c.scrolled);
        view->removeFromParent();
    }
}

TEST_F(PageViewTest, DragPastTheTopBouncesBackOnlyWhenBounceIsOn) {
    struct Case {
        const char* name;
        bool bounce;
        float duringDrag;  // below the top bound
    };
    const Case cases[] = {
        {"bounce on: follows halfway, then returns", true, 20},
        {"bounce off: held at the end", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(10, 10);
        view->setBounceEnabled(c.bounce);
        const Vec2 start = drawnCentre(0);
        touch(TouchPhase::Began, start);
        // Pulls the list down 40 units when it already shows its top. With bounce on it follows
        // half of that, to -430 - 20 = -450; with bounce off it stays at -430.
        touch(TouchPhase::Moved, start - Vec2(0, 40));
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, topY() - c.duringDrag);
        touch(TouchPhase::Ended, start - Vec2(0, 40));
        // Allows half a second for the return, after which the list must be exactly at the top
        // again.
        frames(30);
        EXPECT_EQ(view->getInnerContainerPosition().y, topY());
        view->removeFromParent();
    }
}

TEST_F(PageViewTest, ButtonOutsideTheVisibleAreaIsNeverHit) {
    // With the first item on top, item 4 spans view heights -60..4: only its top 4 units show.
    struct Case {
        const char* name;
        float worldY;
        bool hit;
        int below;
    };
    // The view's lower edge is at world y = 50 and item 4 spans -10..54. So 52 is on its visible
    // strip, while 30 is within the item's box but below the view, and that touch must reach the
    // listener underneath.
    const Case cases[] = {
        {"its visible strip", kCorner.y + 2, true, 0},
        {"its clipped part", kCorner.y - 20, false, 1},
    };
    listenBelow();
    // One view serves both cases, since a tap doesn't scroll the list.
    build(10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        touchesBelow = 0;
        Reports reports;
        reports.listenTo(item(4));
        tap({drawnCentre(4).x, c.worldY});
        EXPECT_EQ(!reports.types.empty(), c.hit);
        EXPECT_EQ(touchesBelow, c.below);
    }
}

TEST_F(PageViewTest, DrawsItsItemsInsideAClipOfItsWindowRectangle) {
    for (bool scrollBar : {false, true}) {
        SCOPED_TRACE(scrollBar ? "with its scroll bar" : "without a scroll bar");
        build(10, 10);
        view->setScrollBarEnabled(scrollBar);
        RecordingRenderer renderer;
        SceneManager::get()->drawFrame(renderer);
        // Expects a single clip, equal to the view's own rectangle, with or without the scroll
        // bar.
        EXPECT_EQ(renderer.clips, std::vector<Rect>{Rect(kCorner, kView)});
        EXPECT_EQ(renderer.openClips, 0);
        // Guards the next check, which would also pass if nothing had been drawn at all.
        EXPECT_FALSE(renderer.quads.empty());
        EXPECT_EQ(renderer.quadsOutsideClip, 0);
        // Showing the top of a list 730 tall, the bar stands at the view's top right, 300 x 300 / 730 long.
        const std::vector<Rect> bar{Rect(kCorner.x + kView.width - 4,
                                         kCorner.y + kView.height - 300.0f * 300 / 730, 4,
                                         300.0f * 300 / 730)};
        // The bar is drawn as a solid rectangle, about 123.3 long, spanning x = 296..300 and
        // reaching up to y = 350. With the bar off the list must be empty, so nothing else in the
        // scene may draw a solid rectangle.
        EXPECT_EQ(renderer.solids, scrollBar ? bar : std::vector<Rect>{});
        view->removeFromParent();
    }
}

}  // namespace
