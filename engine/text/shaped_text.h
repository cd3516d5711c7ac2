// A raw text kept together with its shaped form, for labels that shape their own text: the
// shaping runs again only when the raw text or the shaping options change, and only when the
// shaped form is read (the renderer shapes the raw text itself), so a label can set its text
// every frame for free.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/shaper.h"

namespace qv::text {

class ShapedText {
public:
    explicit ShapedText(std::string raw = {}, const ShapeOptions& options = {});

    // The raw text as given.
    const std::string& text() const { return raw_; }
    void setText(std::string_view raw);

    const ShapeOptions& options() const { return options_; }
    void setOptions(const ShapeOptions& options);

    // The text as a left-to-right renderer should draw it, in presentation forms.
    const std::string& shaped() const;

    // Goes up each time the shaped form is made again; a renderer compares it with the value it
    // laid out last to know when to lay the lines out anew.
    std::uint64_t revision() const { return revision_; }

private:
    void changed() { ++revision_, stale_ = true; }

    std::string raw_;
    ShapeOptions options_;
    mutable std::string shaped_;
    mutable bool stale_ = true;
    std::uint64_t revision_ = 0;
};

}  // namespace qv::text
