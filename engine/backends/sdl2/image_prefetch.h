#pragma once
// Images decoded on a worker thread ahead of their first draw, so that a first draw only makes the texture
// from pixels already decoded. Nothing ever waits for the worker: an image it has not reached is decoded by
// whoever draws it first, as it would be without the worker.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Surface;

namespace engine::sdl2 {

// Reads an image file into a surface (null when it cannot be read, with SDL's reason set), counted against
// the calling thread. With `textureFormats` (SDL pixel formats a renderer takes), the pixels are also put
// into the one its texture will be made in.
SDL_Surface* decodeImage(const std::string& path, const std::vector<std::uint32_t>& textureFormats = {});
// How many images the thread has decoded since the process began.
int imagesDecodedOn(std::thread::id thread);
// The image files (PNG, JPEG) right in `folder`, by name, each as the engine's file search finds it.
std::vector<std::string> imageFilesIn(const std::string& folder);

class ImagePrefetch {
  public:
    // Starts decoding `paths`, in order, on a thread of its own, into the first fitting of `textureFormats`.
    ImagePrefetch(std::vector<std::string> paths, std::vector<std::uint32_t> textureFormats);
    // Stops the worker after the image in hand and joins it; pixels nobody took are dropped.
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // The decoded pixels of `path` when the worker has them ready, handed over to the caller; null otherwise,
    // at once. Either way the worker is done with that path: it skips it, or drops what it decodes.
    SDL_Surface* take(const std::string& path);
    // Blocks until the worker has been through its whole list.
    void waitUntilDone();

  private:
    void run();

    const std::vector<std::string> paths_;
    const std::vector<std::uint32_t> textureFormats_;
    std::mutex mutex_;
    std::condition_variable done_;
    std::unordered_map<std::string, SDL_Surface*> ready_;
    std::unordered_set<std::string> taken_;
    bool stopping_ = false;
    bool finished_ = false;
    std::thread worker_;  // last: started once everything it reads is in place
};

}  // namespace engine::sdl2
