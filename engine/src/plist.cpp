#include <engine/files.h>
#include <engine/plist.h>

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Deeper documents are not something an editor writes; the cut keeps a crafted file from exhausting the
// stack.
constexpr int kMaxDepth = 64;

bool parseNumber(const char* text, double& out) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (*text == '\0')
        return false;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end != '\0' || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

PlistValue convert(const pugi::xml_node& node, int depth);

PlistValue convertDict(const pugi::xml_node& node, int depth) {
    auto dict = std::make_shared<PlistDict>();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::strcmp(child.name(), "key") != 0)
            continue;
        pugi::xml_node valueNode = child.next_sibling();
        while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
        if (!valueNode || std::strcmp(valueNode.name(), "key") == 0)
            continue;
        (*dict)[child.child_value()] = convert(valueNode, depth + 1);
        child = valueNode;
    }
    return PlistValue{dict};
}

PlistValue convertArray(const pugi::xml_node& node, int depth) {
    auto array = std::make_shared<PlistArray>();
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element)
            array->push_back(convert(child, depth + 1));
    }
    return PlistValue{array};
}

PlistValue convert(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth)
        return {};
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0)
        return convertDict(node, depth);
    if (std::strcmp(name, "array") == 0)
        return convertArray(node, depth);
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        return PlistValue{std::string(node.child_value())};
    }
    if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
        double number = 0.0;
        if (parseNumber(node.child_value(), number))
            return PlistValue{number};
        return {};
    }
    if (std::strcmp(name, "true") == 0)
        return PlistValue{true};
    if (std::strcmp(name, "false") == 0)
        return PlistValue{false};
    return {};
}

}  // namespace

const PlistDict* PlistValue::dict() const {
    const auto* held = std::get_if<std::shared_ptr<PlistDict>>(&value);
    return held ? held->get() : nullptr;
}

const PlistArray* PlistValue::array() const {
    const auto* held = std::get_if<std::shared_ptr<PlistArray>>(&value);
    return held ? held->get() : nullptr;
}

double PlistValue::number(double fallback) const {
    if (const auto* held = std::get_if<double>(&value))
        return *held;
    double parsed = 0.0;
    if (const auto* held = std::get_if<std::string>(&value); held && parseNumber(held->c_str(), parsed)) {
        return parsed;
    }
    return fallback;
}

std::string PlistValue::text(const std::string& fallback) const {
    const auto* held = std::get_if<std::string>(&value);
    return held ? *held : fallback;
}

bool PlistValue::boolean(bool fallback) const {
    if (const auto* held = std::get_if<bool>(&value))
        return *held;
    if (const auto* held = std::get_if<double>(&value))
        return *held != 0.0;
    return fallback;
}

bool parsePlist(const std::string& xml, PlistValue& out) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default))
        return false;
    const pugi::xml_node root = document.child("plist");
    if (!root)
        return false;
    out = {};
    for (pugi::xml_node child : root.children()) {
        if (child.type() == pugi::node_element) {
            out = convert(child, 0);
            break;
        }
    }
    return true;
}

bool readPlistFile(const std::string& file, std::string& path, PlistValue& out) {
    FileUtils* files = FileUtils::get();
    path = files->fullPathForFilename(file);
    std::string xml;
    return !path.empty() && files->readFile(path, xml) && parsePlist(xml, out) && out.dict();
}

}  // namespace engine
