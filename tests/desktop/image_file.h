#pragma once
// PNG files for the desktop tests: read a screenshot back, write a small test image.

#include <engine/geometry.h>

#include <cstdint>
#include <string>
#include <vector>

namespace desktop_testing {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom
    engine::Color4B at(int x, int y) const;
    // The number of distinct colours, counted up to `enough`.
    int distinctColours(int enough) const;
};

// False when the file is missing or not an image.
bool readImage(const std::string& path, Image& out);
// Without alpha, the file holds RGB only, as a photograph or a JPEG background would.
bool writeImage(const std::string& path, const Image& image, bool withAlpha = true);

}  // namespace desktop_testing
