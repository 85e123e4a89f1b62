/*
 * Moves pictures between files and a flat vector of RGBA bytes through the stb libraries, and
 * samples or counts the colours held there. Reading asks stb for four channels whatever the file
 * stores, so the pixel arithmetic can rely on four bytes a pixel. Both stb implementations are
 * compiled into this translation unit with static linkage.
 */
#include "image_file.h"

#include <set>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace desktop_testing {

engine::Color4B Image::at(int x, int y) const {
    // The caller keeps x and y inside the image. At width 8, pixel (3, 2) starts at byte (2 * 8 +
    // 3) * 4 = 76.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return engine::Color4B{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

int Image::distinctColours(int enough) const {
    std::set<std::uint32_t> seen;
    // Testing the count before each pixel ends the scan early, so a varied screenshot is not
    // walked to its end.
    for (std::size_t i = 0; i + 3 < rgba.size() && static_cast<int>(seen.size()) < enough; i += 4)
        seen.insert(std::uint32_t(rgba[i]) << 24 | std::uint32_t(rgba[i + 1]) << 16 |
                    std::uint32_t(rgba[i + 2]) << 8 | rgba[i + 3]);
    return static_cast<int>(seen.size());
}

bool readImage(const std::string& path, Image& out) {
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &out.width, &out.height, &channels, 4);
    if (!pixels)
        return false;
    out.rgba.assign(pixels,
                    pixels + static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    stbi_image_free(pixels);
    return true;
}

bool writeImage(const std::string& path, const Image& image, bool withAlpha) {
    if (withAlpha)
        return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                              image.width * 4) != 0;
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4)
        rgb.insert(rgb.end(), {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]});
    return stbi_write_png(path.c_str(), image.width, image.height, 3, rgb.data(), image.width * 3) != 0;
}

}  // namespace desktop_testing
