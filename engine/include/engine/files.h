#pragma once
// Where asset files are found.

#include <string>
#include <vector>

namespace engine {

class FileUtils {
  public:
    static FileUtils* get();
    void setSearchPaths(std::vector<std::string> paths) { paths_ = std::move(paths); }
    const std::vector<std::string>& getSearchPaths() const { return paths_; }
    // The first existing file of that name under the search paths; empty when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool readFile(const std::string& fullPath, std::string& out) const;
    // Where a file named inside another one is: beside `companionPath` when it exists there, otherwise
    // `name` as given, for the search paths.
    std::string pathBeside(const std::string& companionPath, const std::string& name) const;

  private:
    std::vector<std::string> paths_;
};

}  // namespace engine
