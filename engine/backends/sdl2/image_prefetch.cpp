/*
 * Decodes image files into SDL surfaces, either at once on the calling thread or ahead of time on
 * a worker. The worker walks its list, skips paths already taken and files each result in ready_;
 * take() marks a path as taken and hands over what is there. Ownership of a surface passes from
 * the worker to ready_ and on to the taker, and what nobody takes is freed by the worker or the
 * destructor. One mutex guards the state both threads share.
 */
#include "sdl2/image_prefetch.h"

#include <engine/files.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace engine::sdl2 {
namespace {

// Guards the one map of counts, which the worker and the drawing threads both write.
std::mutex& countsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::thread::id, int>& decodeCounts() {
    static std::map<std::thread::id, int> counts;
    return counts;
}

// The format SDL_CreateTextureFromSurface would make the texture in: the surface's own when the renderer
// takes it, else the first the renderer takes with alpha as the surface has it. Palettes and colour keys
// are left to SDL, which turns them into alpha of its own accord.
std::uint32_t textureFormatFor(const SDL_Surface& surface, const std::vector<std::uint32_t>& formats) {
    const SDL_PixelFormat& own = *surface.format;
    if (own.palette || SDL_HasColorKey(const_cast<SDL_Surface*>(&surface)) ||
        std::find(formats.begin(), formats.end(), own.format) != formats.end())
        return own.format;
    const bool alpha = own.Amask != 0;
    // With ARGB8888 and RGB888 on offer, an RGB24 surface passes over the first, which has alpha,
    // and gets RGB888. FourCC formats, such as the YUV ones, are skipped.
    for (const std::uint32_t format : formats) {
        if (!SDL_ISPIXELFORMAT_FOURCC(format) && SDL_ISPIXELFORMAT_ALPHA(format) == alpha)
            return format;
    }
    return own.format;
}

}  // namespace

SDL_Surface* decodeImage(const std::string& path, const std::vector<std::uint32_t>& textureFormats) {
    {
        std::lock_guard lock(countsMutex());
        // Counted before the load, so a file that cannot be read counts too.
        ++decodeCounts()[std::this_thread::get_id()];
    }
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image || textureFormats.empty())
        return image;
    const std::uint32_t format = textureFormatFor(*image, textureFormats);
    if (format == image->format->format)
        return image;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(image, format, 0);
    // A failed conversion costs only the head start: the loaded pixels are returned in their own
    // format.
    if (!converted)
        return image;
    SDL_FreeSurface(image);
    return converted;
}

int imagesDecodedOn(std::thread::id thread) {
    std::lock_guard lock(countsMutex());
    const auto found = decodeCounts().find(thread);
    return found == decodeCounts().end() ? 0 : found->second;
}

std::vector<std::string> imageFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code unreadable;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, unreadable)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension == ".png" || extension == ".jpg" || extension == ".jpeg")
            names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting makes the list the same on each run.
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        if (std::string path = FileUtils::get()->fullPathForFilename(name); !path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

ImagePrefetch::ImagePrefetch(std::vector<std::string> paths, std::vector<std::uint32_t> textureFormats)
    : paths_(std::move(paths)), textureFormats_(std::move(textureFormats)), worker_([this] { run(); }) {}

ImagePrefetch::~ImagePrefetch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Once the worker is joined no other thread adds to ready_, so the loop below needs no lock.
    worker_.join();
    for (auto& [path, surface] : ready_) SDL_FreeSurface(surface);
}

void ImagePrefetch::run() {
    for (const std::string& path : paths_) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                break;
            if (taken_.count(path))
                continue;
        }
        // Runs without the mutex, so take() does not wait while a file is decoded.
        SDL_Surface* surface = decodeImage(path, textureFormats_);
        // Taken again because the path may have been claimed during the decode. For a path listed
        // twice, emplace keeps the first copy and the second is freed.
        std::lock_guard lock(mutex_);
        // Drawn meanwhile, decoded there: these pixels are no one's.
        if (!surface || taken_.count(path) || !ready_.emplace(path, surface).second)
            SDL_FreeSurface(surface);
    }
    // SDL keeps a thread's error text until told: this thread is not one SDL made, so nobody else would.
    SDL_TLSCleanup();
    // Reached after an early stop as well, so a waiter is released either way.
    std::lock_guard lock(mutex_);
    finished_ = true;
    done_.notify_all();
}

SDL_Surface* ImagePrefetch::take(const std::string& path) {
    std::lock_guard lock(mutex_);
    taken_.insert(path);
    const auto found = ready_.find(path);
    if (found == ready_.end())
        return nullptr;
    SDL_Surface* surface = found->second;
    // Erased so that the destructor does not free pixels the caller now owns.
    ready_.erase(found);
    return surface;
}

void ImagePrefetch::waitUntilDone() {
    std::unique_lock lock(mutex_);
    // Checking the flag lets a call made after the worker has finished return at once.
    done_.wait(lock, [this] { return finished_; });
}

}  // namespace engine::sdl2
