/*
 * Creates the sprite or label and hands the temporary reference to place; the parent takes hold of
 * the node before that reference ends.
 */
#include "screens/NodeFactory.h"

#include <engine/label.h>
#include <engine/sprite.h>

engine::Sprite* addSprite(engine::Node* parent, const std::string& image, engine::Vec2 position, int z) {
    return place(parent, engine::Sprite::create(image), position, z);
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, const std::string& font, float size,
                        engine::Vec2 position, int z) {
    return place(parent, engine::Label::createWithTTF(text, font, size), position, z);
}
