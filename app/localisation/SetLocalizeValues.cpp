// SetLocalizeValues: pasted lines into the word database's keys or meanings.
#include "app/localisation/SetLocalizeValues.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app {

// Pasted line i goes to database entry i purely by position, for keys and meanings alike. A blank
// line still counts and overwrites its entry with empty text, so the paste must keep the
// database's order.
std::vector<std::string> SetLocalizeValues::pastedLines() {
    if (!AllText || !db) {
        log::error("SetLocalizeValues on " + gameObject()->path() + ": the slots AllText and db must be set");
        return {};
    }
    Fulltext = AllText->text();
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = Fulltext.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(Fulltext.substr(from, at - from));
    // The rest after the last line feed is a line too, even when empty: "a\nb\n" gives "a", "b"
    // and "".
    lines.push_back(Fulltext.substr(from));
    return lines;
}

void SetLocalizeValues::SetClo() {
    const std::vector<std::string> lines = pastedLines();
    for (std::size_t i = 0; i < lines.size() && i < kMaxLines; ++i) {
        // The lines before a missing entry stay written.
        if (i >= db->database.size()) return;
        db->database[i].word = lines[i];
    }
}

void SetLocalizeValues::SetCloTranslate() {
    const std::vector<std::string> lines = pastedLines();
    for (std::size_t i = 0; i < lines.size() && i < kMaxLines; ++i) {
        if (i >= db->database.size()) return;
        auto& translations = db->database[i].wordTranslation;
        // Checked per entry because the translation lists may differ in length; the first one too
        // short ends the run, with earlier meanings kept.
        if (Index < 0 || static_cast<std::size_t>(Index) >= translations.size()) return;
        translations[static_cast<std::size_t>(Index)].meaning = lines[i];
    }
}

void SetLocalizeValues::RemoveSpaces() {
    if (!AllText) {
        log::error("SetLocalizeValues on " + gameObject()->path() + ": the slot AllText is empty");
        return;
    }
    Fulltext = AllText->text();
    std::string stripped = Fulltext;
    // Only plain spaces go; line feeds stay, so the line positions hold. Fulltext keeps the
    // unstripped text.
    std::erase(stripped, ' ');
    AllText->setText(stripped);
}

}  // namespace qv::app
