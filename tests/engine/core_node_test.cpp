// Node geometry (bounding boxes, space conversion), the child order, and the drawing traversal.

#include "core_fixture.h"

#include <engine/scene.h>

namespace {

using namespace engine;
using core_testing::CoreTest;
using core_testing::RectRecorder;

// One node set-up and the box expected in its parent's space, given as x, y, width and height.
// Rotation is in degrees, clockwise.
struct BoxCase : testing_support::NamedCase {
    Vec2 position;
    Size size;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    // When set, the anchor is only the centre of scaling and rotation. The position then places
    // the lower left corner, not the anchor.
    bool pivotOnly;
    Rect box;
};

// Needs no running engine: a box depends on the node's own values alone, so the node has neither
// parent nor scene.
class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

// The rotated rows go through sines and cosines in floating point, so each edge is compared with a
// tolerance.
TEST_P(BoundingBox, IsTheContentUnderTheNodeToParentTransform) {
    const BoxCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setPosition(c.position);
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setAnchorIsPivotOnly(c.pivotOnly);
    const Rect box = node->getBoundingBox();
    EXPECT_NEAR(c.box.getMinX(), box.getMinX(), 1e-3);
    EXPECT_NEAR(c.box.getMinY(), box.getMinY(), 1e-3);
    EXPECT_NEAR(c.box.size.width, box.size.width, 1e-3);
    EXPECT_NEAR(c.box.size.height, box.size.height, 1e-3);
}

// Centred: the corner is at 100 - 20 = 80 and 50 - 10 = 40. Scaled by 2 and 0.5, the size is 80 x
// 10 and the corner (60, 45). A clockwise quarter turn about the lower left corner takes (40, 0)
// to (0, -40) and (0, 20) to (20, 0), so the box starts at y -40. The eighth turn reaches half a
// diagonal, 10 * sqrt(2), each way. The last row scales about the top edge at 1024, so the bottom
// rises to 1024 - 768 = 256.
INSTANTIATE_TEST_SUITE_P(
    Nodes, BoundingBox,
    ::testing::Values(
        BoxCase{"CentredByDefault", {100, 50}, {40, 20}, {0.5f, 0.5f}, 1, 1, 0, false, {80, 40, 40, 20}},
        BoxCase{"LowerLeftAnchor", {100, 50}, {40, 20}, {0, 0}, 1, 1, 0, false, {100, 50, 40, 20}},
        BoxCase{
            "ScaledAboutTheAnchor", {100, 50}, {40, 20}, {0.5f, 0.5f}, 2, 0.5f, 0, false, {60, 45, 80, 10}},
        BoxCase{
            "ScaledAboutACornerAnchor", {0, 0}, {40, 20}, {1, 1}, 0.5f, 0.5f, 0, false, {-20, -10, 20, 10}},
        BoxCase{
            "QuarterTurnSwapsTheSides", {100, 50}, {40, 20}, {0.5f, 0.5f}, 1, 1, 90, false, {90, 30, 20, 40}},
        BoxCase{"EighthTurnEnclosesTheDiamond",
                {0, 0},
                {20, 20},
                {0.5f, 0.5f},
                1,
                1,
                45,
                false,
                {-14.1421f, -14.1421f, 28.2843f, 28.2843f}},
        BoxCase{"QuarterTurnAboutTheLowerLeftCorner",
                {0, 0},
                {40, 20},
                {0, 0},
                1,
                1,
                90,
                false,
                {0, -40, 20, 40}},
        BoxCase{"ZeroScaleIsAZeroBoxAtThePosition",
                {300, 400},
                {40, 20},
                {0.5f, 0.5f},
                0,
                0,
                30,
                false,
                {300, 400, 0, 0}},
        BoxCase{"PivotOnlyAnchorDoesNotOffset",
                {10, 20},
                {768, 1024},
                {0.5f, 1.0f},
                1,
                1,
                0,
                true,
                {10, 20, 768, 1024}},
        BoxCase{"PivotOnlyAnchorStaysPutWhileScaling",
                {0, 0},
                {768, 1024},
                {0.5f, 1.0f},
                1,
                0.75f,
                0,
                true,
                {0, 256, 768, 768}}),
    testing_support::CaseName());

TEST(NodeSpace, ConversionsGoThroughEveryAncestorAndBack) {
    RefPtr<Node> outer = Node::create();
    outer->setContentSize({200, 100});
    outer->setPosition(400, 300);
    outer->setScale(2.0f);
    RefPtr<Node> inner = Node::create();
    inner->setContentSize({10, 10});
    inner->setPosition(50, 25);
    inner->setRotation(90);
    outer->addChild(inner);

    // inner's centre is outer's (50, 25), which is 2 * (50 - 100, 25 - 50) from outer's position.
    const Vec2 centre = inner->convertToWorldSpace({5, 5});
    EXPECT_NEAR(300.0f, centre.x, 1e-3);
    EXPECT_NEAR(250.0f, centre.y, 1e-3);
    // The point is 10 to the right of inner's centre in the world, which is 5 once outer's scale
    // of 2 is undone. The rotation turns that into +5 along inner's y, from (5, 5) to (5, 10).
    const Vec2 back = inner->convertToNodeSpace({310, 250});
    EXPECT_NEAR(5.0f, back.x, 1e-3);
    EXPECT_NEAR(10.0f, back.y, 1e-3);  // clockwise quarter turn: world +x is the node's +y
}

// A scale of 0 cannot be inverted. The point tested is the node's own position, the one place a
// collapsed node could seem to cover, and the conversion must still give a point outside the
// content.
TEST(NodeSpace, CollapsedNodeContainsNoPoint) {
    RefPtr<Node> node = Node::create();
    node->setContentSize({50, 50});
    node->setPosition(100, 100);
    node->setScale(0.0f);
    const Vec2 local = node->convertToNodeSpace({100, 100});
    EXPECT_FALSE(Rect(Vec2(), node->getContentSize()).containsPoint(local));
}

TEST(NodeTree, ChildrenAreOrderedByZThenByArrivalAndFoundByTagAndName) {
    RefPtr<Node> parent = Node::create();
    std::vector<RefPtr<Node>> made;
    // Tags follow the order of arrival, so made[i] carries tag i + 1.
    const auto add = [&](int z, int tag) {
        made.push_back(Node::create());
        parent->addChild(made.back(), z, tag);
    };
    add(5, 1);
    add(0, 2);
    add(-1, 3);
    add(0, 4);
    // Takes the default z of 0 and the default tag of -1, which is why -1 ends the expected list.
    parent->addChild(Node::create());
    // The node keeps its original place in the order of arrival: coming down from 5 to 0, it goes
    // before tags 2 and 4, not behind them.
    made[0]->setLocalZOrder(0);  // ties keep the order added
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ((std::vector<int>{3, 1, 2, 4, -1}), tags);

    made[2]->setName("low");
    EXPECT_EQ(made[2].get(), parent->getChildByName("low"));
    EXPECT_EQ(made[3].get(), parent->getChildByTag(4));
    EXPECT_EQ(nullptr, parent->getChildByTag(9));
}

// The inner block limits the test's own references, so that after it only the parent holds the
// child.
TEST(NodeTree, ParentKeepsItsChildrenAliveAndRefusesCycles) {
    bool destroyed = false;
    RefPtr<Node> parent = Node::create();
    {
        RefPtr<core_testing::Probe> child = core_testing::Probe::create(&destroyed);
        parent->addChild(child);
        child->addChild(parent);  // would make a cycle: ignored
        EXPECT_EQ(nullptr, parent->getParent());
        RefPtr<Node> other = Node::create();
        other->addChild(child);  // moves it
        EXPECT_EQ(other.get(), child->getParent());
        EXPECT_TRUE(parent->getChildren().empty());
        // Moves the child back before the block ends, as other is destroyed there and would take
        // the child with it.
        parent->addChild(child);
    }
    EXPECT_FALSE(destroyed);
    // Releases the last reference, which destroys the child at once.
    parent->removeAllChildren();
    EXPECT_TRUE(destroyed);
}

// grandchild is attached before its parent joins the tree, so the on-stage state has to travel
// down the whole subtree, both on entering and on leaving.
TEST(NodeTree, OnStageStateFollowsTheTree) {
    RefPtr<Node> root = Node::create();
    RefPtr<Node> child = Node::create();
    RefPtr<Node> grandchild = Node::create();
    child->addChild(grandchild);
    // Called by hand, since root belongs to no running scene. The onExit at the end balances it.
    root->onEnter();
    root->addChild(child);
    EXPECT_TRUE(grandchild->isRunning());
    child->removeFromParent();
    EXPECT_FALSE(grandchild->isRunning());
    root->onExit();
}

class DrawTest : public CoreTest {
  protected:
    // The red value serves as the rectangle's identity in the recorded strings. The position is
    // the layer's lower left corner, with no shift by half its size.
    RefPtr<LayerColor> square(std::uint8_t red, float x, float y, int z) {
        RefPtr<LayerColor> layer = LayerColor::create({red, 0, 0, 255}, 10, 10);
        layer->setPosition(x, y);
        scene->addChild(layer, z);
        return layer;
    }
    RectRecorder recorder;
};

// Expected order: z -1, then the subtree at z 1, then z 2. The child at z -1 is drawn before its
// parent, at (40 + 1, 40 + 2). Its opacity is multiplied by the parent's: 128 * 128 / 255 is about
// 64. The hidden node takes its child, red 6, out of the drawing with it.
TEST_F(DrawTest, DrawsInZOrderSkippingHiddenNodesAndCascadingOpacity) {
    RefPtr<LayerColor> top = square(1, 10, 10, 2);
    RefPtr<LayerColor> bottom = square(2, 20, 20, -1);
    RefPtr<LayerColor> hidden = square(3, 30, 30, 0);
    hidden->setVisible(false);
    RefPtr<LayerColor> half = square(4, 40, 40, 1);
    half->setOpacity(128);
    RefPtr<LayerColor> child = LayerColor::create({5, 0, 0, 255}, 5, 5);
    child->setPosition(1, 2);
    child->setOpacity(128);
    half->addChild(child, -1);
    hidden->addChild(LayerColor::create({6, 0, 0, 255}, 5, 5));

    // Draws straight into the recorder without stepping the driver, so no timer or action runs
    // first.
    SceneManager::get()->drawFrame(recorder);
    EXPECT_EQ(
        (std::vector<std::string>{"2,0,0,255@20,20", "5,0,0,64@41,42", "4,0,0,128@40,40", "1,0,0,255@10,10"}),
        recorder.rects);
}

// The size is the window of the driver's default boot options. A plain node of that size at the
// origin, with its centre anchor, would have a box starting at (-384, -512). The layer's box
// starts at (0, 0).
TEST_F(DrawTest, LayerStandsAtTheOriginWithTheWindowSize) {
    RefPtr<Layer> layer = Layer::create();
    EXPECT_EQ(Vec2(), layer->getPosition());
    EXPECT_EQ(Size(768, 1024), layer->getContentSize());
    EXPECT_EQ(Rect(0, 0, 768, 1024), layer->getBoundingBox());
    EXPECT_EQ(Vec2(0.5f, 0.5f), Node::create()->getAnchorPoint());
    EXPECT_EQ(-1, Node::create()->getTag());
}

}  // namespace
