// An authoring aid that fills the word database from text pasted into a label, one line per
// word: the keys (SetClo) or the meanings of one translation entry (SetCloTranslate), at most
// 64 lines, never past the entries the database already has. Run from the authoring tools; the
// app never calls it. Leans on the word database and the UI text label.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/localisation/LanguageDatabase.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace qv::app {

class SetLocalizeValues : public Component {
public:
    static constexpr std::size_t kMaxLines = 64;

    std::shared_ptr<LanguageTranslator::LanguageDatabase> db;
    Ref<ui::Text> AllText;
    int Index = 0;
    std::string Fulltext;
    std::string s;
    std::vector<std::string> textString;

    void Set() { SetClo(); }
    void SetCloumenText() { SetCloTranslate(); }
    void RemoveSpace() { RemoveSpaces(); }
    void Replace() {}

    void SetClo();
    void SetCloTranslate();
    void RemoveSpaces();

private:
    // Fulltext = the pasted text, split at each line feed; empty, after an error line, when a
    // slot is missing.
    std::vector<std::string> pastedLines();
};

}  // namespace qv::app
