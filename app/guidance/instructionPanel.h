// The instruction text of the gameplay scene: subtitles to the guide voice. A rite step asks for
// an instruction by number; its text in the panel's language is split at spaces into words and
// revealed a line at a time, each line replacing the last, with the words per line and the pause
// between lines of that language's timing asset. Arabic and Urdu lines go to the right-hand
// label, English and Indonesian ones to the left-hand label. The instruction text setting turns
// it off. The language is taken once, on creation, so it holds for the life of the scene. A
// scene-local manager; leans on the settings, the language manager's shaping and the panel
// registry's InstructionPanel slot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/common/ManagerSingleton.h"
#include "app/guidance/InstructionData.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace qv::app {

class instructionPanel : public SceneLocalManager<instructionPanel> {
public:
    std::vector<std::shared_ptr<FillInstrusctionsData>> fillInstrusctions;  // by UI language
    float time = 0.5f;  // seconds per word of the word-by-word reveal
    Ref<GameObject> panel;
    std::shared_ptr<CreateScriptableInstructions> createScriptableInstructions;
    float strtDelay = 1.5f;             // before the first line of an instruction of more than one line
    Ref<ui::Text> instructionText1;     // Arabic and Urdu
    Ref<ui::Text> instructionLeftText;  // English and Indonesian
    int indexInstruction = 0;
    int indexLanguage = 0;
    std::string fullText;
    std::string cumualtiveText1;
    static inline const std::string space = " ";

    void ShowInstrction(int indexInstruction);
    void RemoveInstruction();
    void ResetPanl();
    void LoadDataLanguage();
    Routine ShowLineTextCummulative(std::vector<std::string> words);
    Routine ShowTextCummulative(std::vector<std::string> words);

protected:
    void onCreate() override;
    void onEnable() override;

private:
    // The timing of the instruction last asked for, read afresh at each use; null after an
    // error line when the data has none, or a line of no words.
    const InstructionTimeData* timing();
    // The line so far, shaped, on the label of the panel's language.
    void showLine();
    void setLabel(const Ref<ui::Text>& label, const std::string& text);
};

}  // namespace qv::app
