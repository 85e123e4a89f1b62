#pragma once
// Property lists (Apple XML form), as sprite-sheet and particle editors write them.

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

struct PlistValue;
using PlistDict = std::map<std::string, PlistValue>;
using PlistArray = std::vector<PlistValue>;

struct PlistValue {
    std::variant<std::monostate, std::string, double, bool, std::shared_ptr<PlistDict>,
                 std::shared_ptr<PlistArray>>
        value;

    const PlistDict* dict() const;
    const PlistArray* array() const;
    // Numbers read from <real>, <integer> or numeric <string>; `fallback` for anything else.
    double number(double fallback) const;
    std::string text(const std::string& fallback) const;
    bool boolean(bool fallback) const;
};

// Parses a plist document; false when it is not well-formed XML with a <plist> root.
bool parsePlist(const std::string& xml, PlistValue& out);
// Finds `file` on the search paths and parses it; false when it is missing or not a plist whose root is a
// dict. `path` gets where the file was found, empty when it was not.
bool readPlistFile(const std::string& file, std::string& path, PlistValue& out);

}  // namespace engine
