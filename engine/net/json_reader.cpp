// JSON with limits. The nesting is measured by a scan before the parse: the scanner follows
// strings and escapes exactly as the JSON grammar does, so on any text the parser would accept
// it counts the same brackets the parser would see.
#include "engine/net/json_reader.h"

#include "engine/core/log.h"

#include <new>

namespace qv::net {
namespace {

struct Position {
    std::size_t line = 1;
    std::size_t column = 1;  // in bytes, as nlohmann reports it
};

Position positionOf(std::string_view text, std::size_t offset) {
    Position p;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

std::string at(Position p) {
    return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column);
}

// Returns the offset of the first bracket that opens a level deeper than `maxDepth`, if any.
std::optional<std::size_t> tooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            // An unmatched closer is a syntax error that the parser reports itself.
            if (depth > 0) --depth;
        }
    }
    return std::nullopt;
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 1, column 5:
// ..."; the bracketed id means nothing to a reader of the log.
std::string withoutId(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        std::size_t end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

JsonResult failure(std::string_view source, std::string error) {
    qv::log::error(std::string(source) + ": " + error);
    JsonResult result;
    result.error = std::move(error);
    return result;
}

}  // namespace

JsonResult readJson(std::string_view text, std::string_view source, JsonLimits limits) {
    if (text.size() > limits.maxBytes) {
        return failure(source, "JSON text of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
                                   std::to_string(limits.maxBytes) + " bytes");
    }
    if (std::optional<std::size_t> offset = tooDeepAt(text, limits.maxDepth)) {
        return failure(source, "JSON nested deeper than " + std::to_string(limits.maxDepth) + " levels at " +
                                   at(positionOf(text, *offset)));
    }
    try {
        JsonResult result;
        result.document = nlohmann::json::parse(text.begin(), text.end());
        return result;
    } catch (const nlohmann::json::parse_error& e) {
        return failure(source, "JSON " + withoutId(e.what()));
    } catch (const nlohmann::json::exception& e) {
        return failure(source, "JSON " + withoutId(e.what()));
    } catch (const std::bad_alloc&) {
        return failure(source, "out of memory reading JSON");
    }
}

}  // namespace qv::net
