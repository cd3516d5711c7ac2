// Reading JSON replies from web services (the machine-translation reply) and other untrusted
// text. Leans on nlohmann/json, adding the limits it lacks: a size cap and a nesting cap, so a
// hostile reply cannot exhaust memory or the stack of code that walks the document.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::net {

struct JsonLimits {
    std::size_t maxBytes = std::size_t{8} << 20;
    int maxDepth = 64;  // arrays and objects inside one another
};

struct JsonResult {
    std::optional<nlohmann::json> document;  // set on success
    std::string error;                       // set on failure, with line and column where known

    explicit operator bool() const { return document.has_value(); }
};

// Parses `text`. Never throws; a failure is logged as "<source>: <error>" and returned.
JsonResult readJson(std::string_view text, std::string_view source, JsonLimits limits = {});

}  // namespace qv::net
