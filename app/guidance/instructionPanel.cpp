// instructionPanel: choosing the text and its timing, and the two reveal routines.
#include "app/guidance/instructionPanel.h"

#include <algorithm>

#include "app/common/ManagerLookup.h"
#include "app/localisation/LanguageManager.h"
#include "app/localisation/Languages.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"

namespace qv::app {
namespace {

using AutoLocalization::LanguageManager;

// The word-by-word reveal starts a new line after this many words.
constexpr std::size_t kWordsPerGrowingLine = 7;

// The result has one entry more than the text has spaces: "a b" gives two words, and an empty text
// gives one empty word, so the list is never empty.
std::vector<std::string> splitAtSpaces(const std::string& text) {
    // Every single space ends a word, so two spaces in a row make an empty word.
    std::vector<std::string> words;
    std::size_t from = 0;
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', from)) {
        words.push_back(text.substr(from, at - from));
        // Moves past the space just found; searching again from the space itself would never end.
        from = at + 1;
    }
    // The last word has no space after it, so the loop leaves it to this line.
    words.push_back(text.substr(from));
    return words;
}

std::string shapedForInstructions(const std::string& line) {
    // Without a language manager the line is shown as written rather than not at all.
    LanguageManager* languages = LanguageManager::HasInstance() ? LanguageManager::instance() : nullptr;
    return languages ? languages->ArabicTextInstructions(line) : line;
}

}  // namespace

// The language must be loaded before an instruction is asked for, since the text and the timing
// are both chosen by indexLanguage.
void instructionPanel::onCreate() {
    SceneLocalManager::onCreate();
    LoadDataLanguage();
    ResetPanl();
}

void instructionPanel::onEnable() {
    ResetPanl();
}

// Keeps the language number in indexLanguage, and the later lookups use that copy. A change of the
// UI language therefore reaches this panel only when this method runs again.
void instructionPanel::LoadDataLanguage() {
    indexLanguage = static_cast<int>(currentUiLanguage("instructionPanel"));
}

void instructionPanel::ResetPanl() {
    cumualtiveText1.clear();
    fullText.clear();
    setLabel(instructionText1, "");
    setLabel(instructionLeftText, "");
}

void instructionPanel::setLabel(const Ref<ui::Text>& label, const std::string& text) {
    if (label) label->setText(text);
}

// Finds the timing for the current indexInstruction and indexLanguage, with every failure logged
// and returned as null. The pointer leads into the asset's own list, so the reveal routine fetches
// it anew after a wait instead of holding on to it.
const InstructionTimeData* instructionPanel::timing() {
    const std::string what = "instructionPanel: instruction " + std::to_string(indexInstruction) + " in language " +
                             std::to_string(indexLanguage);
    if (indexLanguage < 0 || static_cast<std::size_t>(indexLanguage) >= fillInstrusctions.size() ||
        !fillInstrusctions[indexLanguage]) {
        log::error(what + " has no timing asset");
        return nullptr;
    }
    const auto& times = fillInstrusctions[indexLanguage]->instructionTimeData;
    if (indexInstruction < 0 || static_cast<std::size_t>(indexInstruction) >= times.size()) {
        log::error(what + " has no timing: the timing asset holds " + std::to_string(times.size()) + " entries");
        return nullptr;
    }
    const InstructionTimeData& t = times[indexInstruction];
    // A line of no words would never fill: the reveal could not go on.
    if (t.wordsInLine < 1) {
        log::error(what + ": wordsInLine is " + std::to_string(t.wordsInLine) + ", and a line needs at least 1 word");
        return nullptr;
    }
    return &t;
}

void instructionPanel::ShowInstrction(int index) {
    // Set before the checks because timing() below reads indexInstruction, not the parameter.
    indexInstruction = index;
    // Missing settings count as instructions switched on. With the setting at 0 the call ends
    // here, and a reveal that is already running is left alone.
    if (!SettingDataManeger::instance)
        log::error("instructionPanel: no SettingDataManeger is loaded; the instruction text is shown");
    else if (SettingDataManeger::instance->settingData.instrection == 0)
        return;

    // Checked before anything changes, so that a fault of the data leaves the screen as it was.
    const std::string what = "instructionPanel: instruction " + std::to_string(index);
    if (!createScriptableInstructions) return log::error(what + ": the slot createScriptableInstructions is empty");
    const auto& all = createScriptableInstructions->instructions;
    if (index < 0 || static_cast<std::size_t>(index) >= all.size())
        return log::error(what + " does not exist: the texts hold " + std::to_string(all.size()));
    const auto& languages = all[index].instructionLanguages;
    if (indexLanguage < 0 || static_cast<std::size_t>(indexLanguage) >= languages.size())
        return log::error(what + " has no text in language " + std::to_string(indexLanguage));
    if (!timing()) return;

    ResetPanl();
    // An earlier reveal must end first: it adds words to the same cumualtiveText1 and writes to
    // the same labels, so two at once would mix their texts.
    StopAllCoroutines();
    if (panel)
        panel->SetActive(true);
    else
        log::error("instructionPanel on " + gameObject()->path() + ": the slot panel is empty");
    // Assigned after ResetPanl, which clears fullText. It is a copy, so replacing the line breaks
    // below does not alter the text asset.
    fullText = languages[indexLanguage];
    // splitAtSpaces knows only the space, so without this two words joined by a line break would
    // count as one.
    std::replace(fullText.begin(), fullText.end(), '\n', ' ');
    // The routine takes the words by value and so owns them across its waits, whatever happens to
    // fullText meanwhile.
    StartCoroutine(ShowLineTextCummulative(splitAtSpaces(fullText)));
    if (GameObject* slot = managerSlot("instructionPanel", "UIPanelsReference", "InstructionPanel"))
        slot->SetActive(true);
}

// The pending reveal is stopped as well as hidden; otherwise it would go on writing lines to the
// labels after the instruction was withdrawn.
void instructionPanel::RemoveInstruction() {
    StopAllCoroutines();
    if (panel) panel->SetActive(false);
}

void instructionPanel::showLine() {
    // The right-to-left languages use instructionText1 and the left-to-right ones
    // instructionLeftText. The label not chosen is not cleared here; ShowLineTextCummulative
    // empties both at its start. A new language needs a case here or its lines are not shown.
    switch (static_cast<Languages>(indexLanguage)) {
        case Languages::Arabic:
        case Languages::Urdu:
            setLabel(instructionText1, shapedForInstructions(cumualtiveText1));
            break;
        case Languages::English:
        case Languages::Indonesian:
            setLabel(instructionLeftText, shapedForInstructions(cumualtiveText1));
            break;
        default:
            break;
    }
}

// Gathers words in cumualtiveText1 and shows them a line at a time. With 7 words and wordsInLine
// 3, word 3 brings up words 0 to 2 after strtDelay, word 6 brings up words 3 to 5, and word 6
// itself is left for the step after the loop.
Routine instructionPanel::ShowLineTextCummulative(std::vector<std::string> words) {
    setLabel(instructionText1, "");
    setLabel(instructionLeftText, "");
    for (std::size_t i = 0; i < words.size(); ++i) {
        const InstructionTimeData* t = timing();
        if (!t) co_return;
        const auto perLine = static_cast<std::size_t>(t->wordsInLine);
        // A line is shown when the first word of the next one arrives, so at i = 0 there is
        // nothing to show yet.
        if (i > 0 && i % perLine == 0) {
            // The first line waits for the voice to begin; each later one replaces the last.
            if (i == perLine) co_await WaitForSeconds{strtDelay};
            showLine();
            // Fetched again because the wait above may have outlasted the data the earlier pointer
            // led to.
            if (!(t = timing())) co_return;
            co_await WaitForSeconds{t->timeBetweenLines};
            // Only the gathered text is emptied; the label keeps the old line until the next
            // showLine.
            cumualtiveText1.clear();
        }
        cumualtiveText1 += space + words[i];
    }
    // The loop never shows the last line, even a full one: with 6 words in lines of 3, words 3 to
    // 5 are still waiting here.
    const InstructionTimeData* t = timing();
    if (!t) co_return;
    co_await WaitForSeconds{t->timeBetweenLines};
    showLine();
}

// Shows a line growing by one word every `time` seconds. With 7 words to a line the gathered text
// restarts at words 0, 7 and 14, while the label keeps the full line until the wait for the next
// word is over.
Routine instructionPanel::ShowTextCummulative(std::vector<std::string> words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i % kWordsPerGrowingLine == 0) cumualtiveText1.clear();
        cumualtiveText1 += space + words[i];
        co_await WaitForSeconds{time};
        setLabel(instructionText1, shapedForInstructions(cumualtiveText1));
    }
}

}  // namespace qv::app
