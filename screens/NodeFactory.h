#pragma once
// Building a screen: make a node, place it and hand it to its parent in one step. The parent keeps the node
// alive; the pointer returned does not own it.

#include <engine/geometry.h>
#include <engine/node.h>
#include <engine/ref.h>

#include <string>

namespace engine {
class Label;
class Sprite;
}  // namespace engine

template <class T>
T* place(engine::Node* parent, const engine::RefPtr<T>& node, engine::Vec2 position, int z) {
    node->setPosition(position);
    parent->addChild(node, z);
    return node;
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& image, engine::Vec2 position, int z = 0);
engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& font, float size,
                        engine::Vec2 position, int z = 0);
