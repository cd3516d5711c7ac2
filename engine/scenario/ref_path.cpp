// Parsing the written form of a REF.
#include "engine/scenario/ref_path.h"

#include <cctype>

namespace qv::scenario {
namespace {

// Parses a REF into a head and a list of steps, and writes it back as text. parseRef() reads the
// head, a type name or a scene path, and then takes steps of the form .name or [number] until the
// text runs out. readName() and readPath() share its position i and move it past what they have
// read, so each part starts where the last one stopped. parent() and textUpTo() work on the parsed
// result.
bool isNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Reads a name at `i`; empty when there is none.
std::string readName(std::string_view s, std::size_t& i) {
    std::string out;
    if (i < s.size() && isNameStart(s[i]))
        while (i < s.size() && isNameChar(s[i])) out += s[i++];
    return out;
}

// Reads "/Seg/Seg..." at `i`, stopping at '.' or '[' outside quotes.
bool readPath(std::string_view s, std::size_t& i, std::string& out, std::string& why) {
    bool inQuotes = false;
    // Counts the characters of the name being read. It is still 0 at the second slash of "/a//b",
    // which is how an empty name is noticed.
    std::size_t segment = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '"') {
            // The quotes themselves are not copied: /"My Panel"/Text is read as the path /My
            // Panel/Text.
            inQuotes = !inQuotes;
            ++i;
            continue;
        }
        // Inside quotes a backslash makes the next character part of the name, even a quote, and
        // is itself dropped.
        if (inQuotes && c == '\\' && i + 1 < s.size()) {
            out += s[i + 1];
            i += 2;
            ++segment;
            continue;
        }
        // Outside quotes these two characters begin the steps, so a name that holds one must be
        // quoted: /"Door.1".open has the path /Door.1 and the step open.
        if (!inQuotes && (c == '.' || c == '[')) break;
        if (c == '/') {
            if (!out.empty() && segment == 0) {
                why = "an object name between two '/' is empty";
                return false;
            }
            segment = 0;
        } else {
            ++segment;
        }
        out += c;
        ++i;
    }
    if (inQuotes) {
        why = "a quote in the object path is not closed";
        return false;
    }
    if (segment == 0) {
        why = out.size() <= 1 ? "the object path names no object" : "the object path ends with '/'";
        return false;
    }
    return true;
}

}  // namespace

RefPath RefPath::parent() const {
    RefPath p = *this;
    if (!p.steps.empty()) p.steps.pop_back();
    // The text is rebuilt from the steps that are left, so messages name the owner and not the
    // full REF. A REF without steps is its own parent.
    p.text = textUpTo(p.steps.size());
    return p;
}

std::string RefPath::textUpTo(std::size_t count) const {
    // Such a path gets quotes round the whole of it, a form parseRef() reads; bare, the dot in
    // /Door.1 would start a step.
    std::string out = headIsPath && head.find_first_of(" .[]") != std::string::npos ? "\"" + head + "\"" : head;
    for (std::size_t k = 0; k < count && k < steps.size(); ++k) {
        if (steps[k].kind == RefStep::Kind::Member)
            out += "." + steps[k].name;
        else
            out += "[" + std::to_string(steps[k].index) + "]";
    }
    return out;
}

bool parseRef(std::string_view text, RefPath& out, std::string& why) {
    out = RefPath{};
    out.text = std::string(text);
    std::size_t i = 0;
    if (text.empty()) {
        why = "a REF is missing";
        return false;
    }
    // The opening quote may also stand before the first slash. readPath() still starts at position
    // 0, so that it meets this quote and knows it is inside one.
    const bool quotedPath = text.size() > 1 && text[0] == '"' && text[1] == '/';
    if (text[0] == '/' || quotedPath) {
        out.headIsPath = true;
        if (!readPath(text, i, out.head, why)) return false;
    } else {
        out.head = readName(text, i);
        if (out.head.empty()) {
            why = "'" + std::string(text) + "' is not a REF (a type name, or a path that starts with '/')";
            return false;
        }
    }
    while (i < text.size()) {
        RefStep step;
        if (text[i] == '.') {
            ++i;
            step.name = readName(text, i);
            if (step.name.empty()) {
                why = "a name must follow '.' at character " + std::to_string(i + 1) + " of " + std::string(text);
                return false;
            }
        } else if (text[i] == '[') {
            ++i;
            std::size_t start = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            // At most nine digits are taken, so the largest index is 999999999, which fits even a
            // 32-bit unsigned long, and stoul below cannot go out of range.
            if (i == start || i >= text.size() || text[i] != ']' || i - start > 9) {
                // start is the 0-based place after '[', which equals the 1-based place of '['
                // itself: in "a[x]" both are 2.
                why = "an index must be a whole number in [ ] at character " + std::to_string(start) + " of " +
                      std::string(text);
                return false;
            }
            step.kind = RefStep::Kind::Index;
            step.index = std::stoul(std::string(text.substr(start, i - start)));
            ++i;
        } else {
            why = "unexpected '" + std::string(1, text[i]) + "' at character " + std::to_string(i + 1) + " of " +
                  std::string(text);
            return false;
        }
        out.steps.push_back(std::move(step));
    }
    return true;
}

}  // namespace qv::scenario
