#pragma once
// How a content node's colour and its drawn opacity combine with what it draws.

#include <engine/geometry.h>

#include <algorithm>
#include <cstdint>

namespace engine {

inline std::uint8_t scaleByte(std::uint8_t value, std::uint8_t factor) {
    return static_cast<std::uint8_t>((value * factor + 127) / 255);
}

inline std::uint8_t unitToByte(float unit) {
    return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// `colour` tinted by the node's colour, its alpha faded by the drawn opacity.
inline Color4B tinted(Color4B colour, Color3B nodeColour, std::uint8_t opacity) {
    return {scaleByte(colour.r, nodeColour.r), scaleByte(colour.g, nodeColour.g),
            scaleByte(colour.b, nodeColour.b), scaleByte(colour.a, opacity)};
}

inline Color4B tinted(Color4F colour, Color3B nodeColour, std::uint8_t opacity) {
    return tinted(
        Color4B{unitToByte(colour.r), unitToByte(colour.g), unitToByte(colour.b), unitToByte(colour.a)},
        nodeColour, opacity);
}

}  // namespace engine
