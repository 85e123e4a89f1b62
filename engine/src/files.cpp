/*
 * Finds files under an ordered list of root folders and reads them whole. Failures come back as an
 * empty path or false.
 */
#include <engine/files.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {
namespace {

bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    // The overload with an error code does not throw on a file system error; it returns false, so
    // the path counts as absent.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

FileUtils* FileUtils::get() {
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty())
        return {};
    const std::filesystem::path asGiven(name);
    // Tests and tools hand in absolute paths of files they wrote themselves.
    if (asGiven.is_absolute())
        return isRegularFile(asGiven) ? name : std::string();
    // The first root that has the file wins, so the order of the roots decides between duplicates.
    for (const std::string& root : paths_) {
        const std::filesystem::path candidate = std::filesystem::path(root) / asGiven;
        if (isRegularFile(candidate))
            return candidate.string();
    }
    return {};
}

bool FileUtils::readFile(const std::string& fullPath, std::string& out) const {
    if (fullPath.empty() || !isRegularFile(fullPath))
        return false;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in)
        return false;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    // Assigned only after a complete read, so out keeps its old content on failure.
    out = std::move(content);
    return true;
}

std::string FileUtils::pathBeside(const std::string& companionPath, const std::string& name) const {
    if (name.empty())
        return name;
    const std::filesystem::path beside = std::filesystem::path(companionPath).parent_path() / name;
    // The bare name is returned when nothing lies beside the companion, leaving it fit for a
    // search of the roots.
    return isRegularFile(beside) ? beside.string() : name;
}

}  // namespace engine
