#include <engine/settings_store.h>

#include <pugixml.hpp>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// The store is the only copy of the player's progress. Nothing here may leave it half-written (a save is a
// temporary file, synced, renamed over the store, the folder synced), replace what is not a store, or drop
// what the file holds that the game does not read.

namespace fs = std::filesystem;

constexpr const char* kDeclaration = "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";
constexpr const char* kIndent = "\n    ";
constexpr int kLockTries = 8;
// The longest reference worth resolving ("&#x10FFFF;"); past it a '&' is plain text.
constexpr std::size_t kLongestReference = 10;

std::string reasonOf(int error) {
    return std::strerror(error);
}

std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string nameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

// ---- Text in and out of the file ----
// XML 1.0 cannot carry most control characters, and a reader folds a raw carriage return into a line feed.
// Those are written as character references (&#0; to &#31;), as Android's own preferences writer does; this
// reader reads them back. Bytes that are not UTF-8 are written as they are.

void appendUtf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The text of a raw attribute value or character data: entity and character references resolved. A reference
// that names nothing stays as it stands.
std::string decoded(const char* raw) {
    static const std::pair<const char*, char> kNamed[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    for (const char* p = raw; *p;) {
        const char* end = nullptr;
        for (std::size_t i = 1; *p == '&' && !end && i <= kLongestReference && p[i]; ++i) {
            if (p[i] == ';')
                end = p + i;
        }
        if (!end) {
            out += *p++;
            continue;
        }
        const std::string name(p + 1, end);
        bool resolved = false;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x';
            const std::string digits = name.substr(hex ? 2 : 1);
            char* stop = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            if (!digits.empty() && std::isxdigit(static_cast<unsigned char>(digits[0])) && *stop == '\0' &&
                code <= 0x10FFFF) {
                appendUtf8(out, code);
                resolved = true;
            }
        } else {
            for (const auto& [entity, character] : kNamed) {
                if (name == entity) {
                    out += character;
                    resolved = true;
                }
            }
        }
        if (resolved) {
            p = end + 1;
        } else {
            out += *p++;
        }
    }
    return out;
}

std::string escaped(const std::string& text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"' && attribute) {
            out += "&quot;";
        } else if (byte < 0x20 && (attribute || (c != '\t' && c != '\n'))) {
            out += "&#" + std::to_string(byte) + ";";
        } else {
            out += c;
        }
    }
    return out;
}

// The kinds of entry whose value is one text in a `value` attribute.
bool isScalarKind(const char* name) {
    for (const char* kind : {"int", "long", "float", "boolean"}) {
        if (std::strcmp(name, kind) == 0)
            return true;
    }
    return false;
}

// A string entry's text: its character data and CDATA sections in order.
std::string stringText(pugi::xml_node entry) {
    std::string text;
    for (pugi::xml_node part : entry.children()) {
        if (part.type() == pugi::node_pcdata)
            text += decoded(part.value());
        else if (part.type() == pugi::node_cdata)
            text += part.value();
    }
    return text;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// ---- Files ----

bool writeAll(int fd, const std::string& data) {
    const char* next = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// 0, or the errno of the step that failed. The temporary file has a name of its own in the store's folder.
int replaceFile(const std::string& path, const std::string& data, mode_t mode) {
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return errno;
    int failure = (::fchmod(fd, mode) == 0 && writeAll(fd, data) && ::fsync(fd) == 0) ? 0 : errno;
    if (::close(fd) != 0 && failure == 0)
        failure = errno;
    if (failure == 0 && std::rename(temporary.c_str(), path.c_str()) != 0)
        failure = errno;
    if (failure != 0) {
        ::unlink(temporary.c_str());
        return failure;
    }
    syncFolder(folderOf(path));
    return 0;
}

// A save that never finished leaves its temporary file; with the lock held, none of them is being written.
void removeLeftTemporaries(const std::string& path) {
    const std::string prefix = nameOf(path) + ".tmp";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folderOf(path), error)) {
        const std::string name = entry.path().filename().string();
        const bool ours =
            name == prefix || (name.size() == prefix.size() + 7 && name.rfind(prefix + "-", 0) == 0);
        if (ours && entry.is_regular_file(error) && !entry.is_symlink(error))
            ::unlink(entry.path().c_str());
    }
}

// Moves the file to the first FILE.corrupt-N that does not exist; never over an existing backup. Empty with
// the reason in `error` when it cannot be moved.
std::string keepAside(const std::string& path, int& error) {
    for (int n = 1; n < INT_MAX; ++n) {
        const std::string backup = path + ".corrupt-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, backup.c_str(), RENAME_NOREPLACE) == 0)
            return backup;
        if (errno == EEXIST)
            continue;
        // A file system without the no-replace rename: a second name, then the first one goes.
        if (errno == EINVAL || errno == ENOSYS) {
            if (::link(path.c_str(), backup.c_str()) == 0) {
                ::unlink(path.c_str());
                return backup;
            }
            if (errno == EEXIST)
                continue;
        }
        error = errno;
        return {};
    }
    error = EEXIST;
    return {};
}

enum class Read { Whole, TooLarge, Failed };

Read readWhole(const std::string& path, std::string& out, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return Read::Failed;
    }
    struct stat info {};
    Read result = Read::Whole;
    if (::fstat(fd, &info) != 0) {
        error = errno;
        result = Read::Failed;
    } else if (info.st_size > SettingsStore::kSizeCap) {
        result = Read::TooLarge;
    } else {
        // One byte past the cap tells a file that grew since the check.
        std::string text(static_cast<std::size_t>(SettingsStore::kSizeCap) + 1, '\0');
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = errno;
                result = Read::Failed;
                break;
            }
            if (n == 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        out = std::move(text);
        if (result == Read::Whole && got > static_cast<std::size_t>(SettingsStore::kSizeCap))
            result = Read::TooLarge;
    }
    ::close(fd);
    return result;
}

}  // namespace

// Values are written back raw between double quotes, so a double quote read raw (from a single-quoted value)
// goes back as a reference.
struct QuoteRawQuotes : pugi::xml_tree_walker {
    bool for_each(pugi::xml_node& node) override {
        for (pugi::xml_attribute attribute : node.attributes()) {
            const std::string raw = attribute.value();
            if (raw.find('"') == std::string::npos)
                continue;
            std::string quoted;
            for (const char c : raw) quoted += c == '"' ? std::string("&quot;") : std::string(1, c);
            attribute.set_value(quoted.c_str());
        }
        return true;
    }
};

// The file as read, unknown entries and layout included; the game's writes change only their own entries.
struct SettingsStore::Document {
    pugi::xml_document xml;
    pugi::xml_node map;
    std::map<std::string, pugi::xml_node> entries;  // by name: the last entry of that name, as Android reads

    Document() {
        map = xml.append_child("map");
        map.append_child(pugi::node_pcdata).set_value("\n");
    }

    // False when the text is not a preferences file. Its readable entries go to `values`.
    bool load(const std::string& text, std::map<std::string, std::string>& values) {
        // Raw values (references resolved here, so that any text reads back), whitespace and comments kept.
        const unsigned options = pugi::parse_cdata | pugi::parse_ws_pcdata | pugi::parse_comments |
                                 pugi::parse_pi | pugi::parse_doctype;
        if (!xml.load_buffer(text.data(), text.size(), options))
            return false;
        map = xml.document_element();
        if (std::strcmp(map.name(), "map") != 0)
            return false;
        QuoteRawQuotes quoting;
        xml.traverse(quoting);
        entries.clear();
        values.clear();
        for (pugi::xml_node entry : map.children()) {
            const pugi::xml_attribute name = entry.attribute("name");
            if (entry.type() != pugi::node_element || !name)
                continue;
            const std::string key = decoded(name.value());
            entries[key] = entry;
            if (std::strcmp(entry.name(), "string") == 0)
                values[key] = stringText(entry);
            else if (isScalarKind(entry.name()) && entry.attribute("value"))
                values[key] = decoded(entry.attribute("value").value());
            else
                values.erase(key);
        }
        return true;
    }

    // The entry of that name becomes a string entry holding `value`, where it stands; a new one goes last.
    void set(const std::string& key, const std::string& value) {
        pugi::xml_node& entry = entries[key];
        if (entry) {
            const std::string name = entry.attribute("name").value();
            entry.set_name("string");
            entry.remove_attributes();
            entry.remove_children();
            entry.append_attribute("name").set_value(name.c_str());
        } else {
            pugi::xml_node last = map.last_child();
            const bool beforeLast = last.type() == pugi::node_pcdata && isBlank(last.value());
            if (!beforeLast)
                last = map.append_child(pugi::node_pcdata);
            if (!beforeLast)
                last.set_value("\n");
            map.insert_child_before(pugi::node_pcdata, last).set_value(kIndent);
            entry = map.insert_child_before("string", last);
            entry.append_attribute("name").set_value(escaped(key, true).c_str());
        }
        if (!value.empty())
            entry.append_child(pugi::node_pcdata).set_value(escaped(value, false).c_str());
    }

    std::string text() const {
        std::ostringstream out;
        out << kDeclaration;
        // Not raw: an empty element is written " />" as Android writes it. Where the file has whitespace
        // between entries (as every preferences file does), it is written back as it was.
        xml.save(out, "", pugi::format_no_escapes | pugi::format_no_declaration, pugi::encoding_utf8);
        return out.str();
    }
};

SettingsStore* SettingsStore::get() {
    static SettingsStore instance;
    return &instance;
}

SettingsStore::SettingsStore() : document_(std::make_unique<Document>()) {}

SettingsStore::~SettingsStore() {
    close();
}

bool SettingsStore::open(const std::string& path, std::string& error, bool createFolder) {
    close();
    if (path.empty()) {
        error = "no file named for the settings store";
        return false;
    }
    const std::string named = "the settings store " + path;
    struct stat link {};
    const bool missing = ::lstat(path.c_str(), &link) != 0;
    if (missing && errno != ENOENT) {
        error = "cannot read " + named + ": " + reasonOf(errno);
        return false;
    }
    std::string resolved = path;
    struct stat file = link;
    if (!missing && S_ISLNK(link.st_mode)) {
        std::error_code unreadable;
        const std::string target = fs::read_symlink(path, unreadable).string();
        if (::stat(path.c_str(), &file) != 0) {
            error = errno == ENOENT ? named + " is a symlink to nothing (" + target + ")"
                                    : "cannot read " + named + ": " + reasonOf(errno);
            return false;
        }
        if (!S_ISREG(file.st_mode)) {
            error = named + " is a symlink to " + kindOf(file.st_mode) + " (" + target + "), not to a file";
            return false;
        }
        // Saves replace the file the link names; the link stays.
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real) {
            error = "cannot read " + named + ": " + reasonOf(errno);
            return false;
        }
        resolved = real;
        std::free(real);
    } else if (!missing && !S_ISREG(link.st_mode)) {
        error = named + " is " + kindOf(link.st_mode) + ", not a file";
        return false;
    }

    const std::string folder = folderOf(resolved);
    std::error_code noFolder;
    if (missing && !fs::is_directory(folder, noFolder)) {
        if (!createFolder) {
            error = "cannot create " + named + ": its folder " + folder + " does not exist";
            return false;
        }
        std::error_code failed;
        fs::create_directories(folder, failed);
        if (failed) {
            error = "cannot create the folder " + folder + " for the settings store: " + failed.message();
            return false;
        }
    }

    path_ = path;
    resolved_ = resolved;
    if (lock(error) < 0 || !load(missing ? 0 : file.st_mode, error)) {
        unlock();
        path_.clear();
        resolved_.clear();
        return false;
    }
    return true;
}

bool SettingsStore::load(unsigned mode, std::string& error) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    fileMode_ = mode == 0 ? (0644 & ~mask) : (mode & 07777);
    removeLeftTemporaries(resolved_);
    if (mode == 0)
        return true;

    const std::string named = "the settings store " + path_;
    std::string text;
    int failure = 0;
    const Read read = readWhole(resolved_, text, failure);
    if (read == Read::Failed) {
        error = "cannot read " + named + ": " + reasonOf(failure);
        return false;
    }
    if (read == Read::Whole && (isBlank(text) || document_->load(text, values_)))
        return true;

    document_ = std::make_unique<Document>();
    values_.clear();
    const std::string backup = keepAside(resolved_, failure);
    const std::string what = read == Read::TooLarge ? " is over " + std::to_string(kSizeCap >> 20) + " MiB"
                                                    : " is not a settings file";
    if (backup.empty()) {
        error = named + what + " and cannot be kept aside: " + reasonOf(failure);
        return false;
    }
    tell("settings store " + path_ + what + "; kept it as " + backup + " and started empty",
         "Your saved progress could not be read, so the game starts afresh. The old file is kept as " +
             backup);
    return true;
}

bool SettingsStore::close() {
    bool saved = true;
    if (!path_.empty()) {
        // A save that failed is tried once more: the exit is the last chance.
        dirty_ = dirty_ || saveFailing_;
        saved = flush();
        unlock();
        path_.clear();
        resolved_.clear();
    }
    document_ = std::make_unique<Document>();
    values_.clear();
    dirty_ = false;
    saveFailing_ = false;
    return saved;
}

int SettingsStore::lock(std::string& error) {
    const std::string lockPath = resolved_ + ".lock";
    for (int attempt = 0; attempt < kLockTries; ++attempt) {
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        // Someone else's lock file can still be locked through a read-only handle.
        if (fd < 0 && errno == EACCES) {
            fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0 && errno == ENOENT)
                errno = EACCES;
        }
        if (fd < 0) {
            // A folder the player cannot write: the store is read all the same, and saves say why they fail.
            if (errno == EACCES || errno == EROFS)
                return errno;
            error = "cannot lock the settings store " + path_ + " (" + lockPath + "): " + reasonOf(errno);
            return -1;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int failure = errno;
            ::close(fd);
            error = failure == EWOULDBLOCK
                        ? "Lexiboo is already running with " + path_
                        : "cannot lock the settings store " + path_ + ": " + reasonOf(failure);
            return -1;
        }
        // The program that held it may have removed the file as it let go: then lock the one now there.
        struct stat held {
        }, there{};
        if (::fstat(fd, &held) == 0 && ::stat(lockPath.c_str(), &there) == 0 && held.st_ino == there.st_ino &&
            held.st_dev == there.st_dev) {
            lockFd_ = fd;
            return 0;
        }
        ::close(fd);
    }
    error = "cannot lock the settings store " + path_ + ": its lock file keeps changing";
    return -1;
}

void SettingsStore::unlock() {
    if (lockFd_ < 0)
        return;
    ::unlink((resolved_ + ".lock").c_str());
    ::close(lockFd_);
    lockFd_ = -1;
}

std::string SettingsStore::getStringForKey(const char* key, const std::string& defaultValue) const {
    if (!key)
        return defaultValue;
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void SettingsStore::setStringForKey(const char* key, const std::string& value) {
    if (!key)
        return;
    values_[key] = value;
    document_->set(key, value);
    dirty_ = true;
    if (observer_)
        observer_(key, value);
}

bool SettingsStore::hasKey(const char* key) const {
    return key && values_.count(key) != 0;
}

bool SettingsStore::flush() {
    if (!dirty_ || path_.empty())
        return !saveFailing_;
    dirty_ = false;
    // Never a save without the lock: one program at a time writes the store.
    std::string reason;
    if (lockFd_ < 0) {
        const int locked = lock(reason);
        if (locked > 0)
            reason = reasonOf(locked);
    }
    if (lockFd_ >= 0) {
        // A file the next launch would keep aside unread is not written.
        const std::string text = document_->text();
        const int failure = text.size() > static_cast<std::size_t>(kSizeCap)
                                ? EFBIG
                                : replaceFile(resolved_, text, fileMode_);
        reason = failure == 0 ? std::string() : reasonOf(failure);
    }
    // Said once when saving starts to fail, not for every write while the disk stays full.
    if (!reason.empty() && !saveFailing_) {
        tell("settings store " + path_ + " could not be written: " + reason,
             "Your progress could not be saved (" + reason + "). What was saved before is still in " + path_ +
                 "; the game tries again at your next move.");
    }
    saveFailing_ = !reason.empty();
    return !saveFailing_;
}

std::vector<std::string> SettingsStore::takeNotices() {
    return std::exchange(notices_, {});
}

void SettingsStore::tell(const std::string& line, const std::string& notice) {
    std::fprintf(stderr, "%s\n", line.c_str());
    notices_.push_back(notice);
}

std::string SettingsStore::serialize(const std::map<std::string, std::string>& values) {
    Document document;
    for (const auto& [key, value] : values) document.set(key, value);
    return document.text();
}

bool SettingsStore::parse(const std::string& xml, std::map<std::string, std::string>& out) {
    Document document;
    std::map<std::string, std::string> values;
    if (!document.load(xml, values))
        return false;
    out = std::move(values);
    return true;
}

}  // namespace engine
