#pragma once
// Persistent text values under text keys, kept in a file in the Android preferences form. The writes made
// between two flushes (one frame's) reach the disk together, as one atomic replace of the file.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SettingsStore {
  public:
    static SettingsStore* get();
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Only a regular file (or a symlink to one, written through) is a store; a missing one is created at the
    // first flush. The store holds FILE.lock for as long as it is open, so one program at a time has it.
    // False with the reason, and nothing on disk touched, for anything else: a folder, FIFO, socket or
    // device, a dangling symlink, a file that cannot be read, a store another program holds, a missing folder
    // (made only when `createFolder`). A file read whole that is not a store (or is over the size cap) is
    // kept aside as FILE.corrupt-N and the store starts empty.
    bool open(const std::string& path, std::string& error, bool createFolder = false);
    // Flushes, lets the lock go and forgets the file; false when the last save failed.
    bool close();
    const std::string& getPath() const { return path_; }

    std::string getStringForKey(const char* key, const std::string& defaultValue) const;
    // Read back at once; on disk at the next flush.
    void setStringForKey(const char* key, const std::string& value);
    bool hasKey(const char* key) const;
    const std::map<std::string, std::string>& all() const { return values_; }

    // Writes what changed since the last save as one replace of the file; false when that save failed (a
    // failure is retried once something changes again).
    bool flush();
    bool lastSaveFailed() const { return saveFailing_; }
    // What the player should be told since the last call (a file kept aside, saving that started to fail);
    // each is also one line on standard error.
    std::vector<std::string> takeNotices();

    // Sees every write (key, stored text): for traces and tests.
    void setWriteObserver(std::function<void(const std::string&, const std::string&)> observer) {
        observer_ = std::move(observer);
    }

    // The file form of a fresh store holding `values`, and the values a file holds (false when the text is
    // not such a file).
    static std::string serialize(const std::map<std::string, std::string>& values);
    static bool parse(const std::string& xml, std::map<std::string, std::string>& out);

    // Larger files are not read: the game's own store is under a kilobyte.
    static constexpr long long kSizeCap = 1 << 20;

  private:
    struct Document;

    // 0 when held; an errno when the folder does not let the lock file be made (the store is read but not
    // saved); -1 with the reason otherwise.
    int lock(std::string& error);
    void unlock();
    // Reads the file behind an open path (`mode` its stat mode, 0 when there is none); false with the reason
    // when it cannot be read or kept aside.
    bool load(unsigned mode, std::string& error);
    bool save();
    void tell(const std::string& line, const std::string& notice);

    std::string path_;      // as given
    std::string resolved_;  // the regular file behind it, where saves go
    unsigned fileMode_ = 0;
    int lockFd_ = -1;
    std::unique_ptr<Document> document_;
    std::map<std::string, std::string> values_;
    std::function<void(const std::string&, const std::string&)> observer_;
    std::vector<std::string> notices_;
    bool dirty_ = false;
    bool saveFailing_ = false;
};

}  // namespace engine
