// What kind of thing a code point is, for the layout that draws it: an invisible format control
// (bidi marks and isolates, joiners, variation selectors), a piece of an emoji sequence that a
// font draws as one picture, or a bidi control that steers reordering. Unicode's own lists,
// written out here so that the answers never depend on which fonts happen to be installed.
#pragma once

namespace qv::text {

// Unicode's Default_Ignorable_Code_Point: characters with no glyph of their own when a font
// cannot show them (ZWJ and ZWNJ, LRM/RLM/ALM, the embeddings and isolates U+202A..U+202E and
// U+2066..U+2069, word joiner, variation selectors, soft hyphen, tags, U+FEFF...). They still
// take part in joining and in the bidi algorithm; only their drawing is left out.
bool isDefaultIgnorable(char32_t codePoint);

// The explicit bidi formatting characters (LRM, RLM, ALM, the embeddings, overrides and
// isolates and their terminators): they steer reordering and mean nothing after it.
bool isBidiControl(char32_t codePoint);

// Skin-tone modifiers (U+1F3FB..U+1F3FF): they colour the emoji before them.
bool isEmojiModifier(char32_t codePoint);

// Regional indicator letters (U+1F1E6..U+1F1FF): two of them make one flag.
bool isRegionalIndicator(char32_t codePoint);

}  // namespace qv::text
