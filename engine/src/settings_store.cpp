#include <engine/settings_store.h>

#include <pugixml.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// The store is the only copy of the player's progress, so nothing here may leave it half-written:
// every save goes to a temporary file that is synced before it is renamed over the store.

std::string temporaryPathFor(const std::string& path) {
    return path + ".tmp";
}

std::string folderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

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
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// 0, or the errno of the step that failed.
int writeFileAtomically(const std::string& path, const std::string& data) {
    const std::string temporary = temporaryPathFor(path);
    // Hosts name a store in a data folder that may not exist yet on a first run.
    std::error_code ignored;
    std::filesystem::create_directories(folderOf(path), ignored);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    int failure = (writeAll(fd, data) && ::fsync(fd) == 0) ? 0 : errno;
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

enum class ReadResult { Missing, Read, Unreadable };

ReadResult readStoreFile(const std::string& path, std::string& out) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return ReadResult::Missing;
    if (status.type() != std::filesystem::file_type::regular)
        return ReadResult::Unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ReadResult::Unreadable;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() ? ReadResult::Unreadable : ReadResult::Read;
}

bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// An earlier backup is never overwritten: the first free FILE.corrupt-N is taken.
std::string keepAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        const std::string backup = path + ".corrupt-" + std::to_string(n);
        std::error_code error;
        if (std::filesystem::exists(backup, error) || error)
            continue;
        if (std::rename(path.c_str(), backup.c_str()) == 0)
            return backup;
        return {};
    }
    return {};
}

}  // namespace

SettingsStore* SettingsStore::get() {
    static SettingsStore instance;
    return &instance;
}

void SettingsStore::open(const std::string& path) {
    path_ = path;
    values_.clear();
    saveFailing_ = false;
    // A temporary file left by a save that never finished holds nothing the store has not got.
    ::unlink(temporaryPathFor(path).c_str());

    std::string text;
    const ReadResult result = readStoreFile(path, text);
    if (result == ReadResult::Missing)
        return;
    if (result == ReadResult::Read && (isBlank(text) || parse(text, values_)))
        return;

    values_.clear();
    const std::string backup = keepAside(path);
    if (backup.empty()) {
        std::fprintf(stderr, "settings store %s is unreadable and could not be kept aside; starting empty\n",
                     path.c_str());
    } else {
        std::fprintf(stderr, "settings store %s is unreadable; kept it as %s and started empty\n",
                     path.c_str(), backup.c_str());
    }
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
    save();
    if (observer_)
        observer_(key, value);
}

bool SettingsStore::hasKey(const char* key) const {
    return key && values_.count(key) != 0;
}

void SettingsStore::save() const {
    if (path_.empty())
        return;
    const int failure = writeFileAtomically(path_, serialize(values_));
    // One line when saving starts to fail, not one for every write while the disk stays full.
    if (failure != 0 && !saveFailing_) {
        std::fprintf(stderr, "settings store %s could not be written: %s\n", path_.c_str(),
                     std::strerror(failure));
    }
    saveFailing_ = failure != 0;
}

std::string SettingsStore::serialize(const std::map<std::string, std::string>& values) {
    pugi::xml_document document;
    pugi::xml_node map = document.append_child("map");
    for (const auto& [key, value] : values) {
        pugi::xml_node entry = map.append_child("string");
        entry.append_attribute("name").set_value(key.c_str());
        if (!value.empty())
            entry.append_child(pugi::node_pcdata).set_value(value.c_str());
    }
    std::ostringstream out;
    out << "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n";
    document.save(out, "    ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

bool SettingsStore::parse(const std::string& xml, std::map<std::string, std::string>& out) {
    pugi::xml_document document;
    // No end-of-line or attribute whitespace conversion, and whitespace-only values kept: stored text comes
    // back byte for byte.
    const unsigned options = pugi::parse_escapes | pugi::parse_ws_pcdata | pugi::parse_declaration;
    if (!document.load_buffer(xml.data(), xml.size(), options))
        return false;
    const pugi::xml_node map = document.document_element();
    if (std::strcmp(map.name(), "map") != 0)
        return false;
    std::map<std::string, std::string> values;
    for (pugi::xml_node entry : map.children("string")) {
        const pugi::xml_attribute name = entry.attribute("name");
        if (name)
            values[name.value()] = entry.child_value();
    }
    out = std::move(values);
    return true;
}

}  // namespace engine
