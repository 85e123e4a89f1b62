#pragma once
// Persistent text values under text keys, written through to disk atomically on every set.

#include <functional>
#include <map>
#include <string>

namespace engine {

class SettingsStore {
  public:
    static SettingsStore* get();
    // Opens (or creates) the store file. A corrupt file is kept as FILE.corrupt-N and the store starts empty.
    void open(const std::string& path);
    const std::string& getPath() const { return path_; }

    std::string getStringForKey(const char* key, const std::string& defaultValue) const;
    // Writes the whole store to a temporary file, flushes it, then renames it over the store.
    void setStringForKey(const char* key, const std::string& value);
    bool hasKey(const char* key) const;
    const std::map<std::string, std::string>& all() const { return values_; }

    // Sees every write (key, stored text): for traces and tests.
    void setWriteObserver(std::function<void(const std::string&, const std::string&)> observer) {
        observer_ = std::move(observer);
    }

    // The Android preferences XML form, and its parser (false when the text is not such a document).
    static std::string serialize(const std::map<std::string, std::string>& values);
    static bool parse(const std::string& xml, std::map<std::string, std::string>& out);

  private:
    void save() const;
    std::string path_;
    std::map<std::string, std::string> values_;
    std::function<void(const std::string&, const std::string&)> observer_;
    mutable bool saveFailing_ = false;
};

}  // namespace engine
