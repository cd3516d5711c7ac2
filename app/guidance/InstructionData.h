// The instruction texts and their reveal timings as data assets, and the records of the
// information cards. The texts hold every instruction in the four UI languages, indexed by
// instruction number and then by UI language; one timing asset per UI language says, for each
// instruction, how many words a line holds and how long a line stays. The assets under
// data/assets/ are written by tools/make_instructions.py from the guide texts, so that the words
// on screen are the words of the guide voice. Plain records; leans on the UI's sprites.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"

namespace qv::app {

struct InstructionsDataLanguage {
    std::vector<std::string> instructionLanguages;  // by UI language
};

struct CreateScriptableInstructions {
    std::vector<InstructionsDataLanguage> instructions;  // by instruction number
};

struct InstructionTimeData {
    int wordsInLine = 1;            // at least 1
    float timeBetweenLines = 1.0f;  // seconds a line stays before the next one shows
};

struct FillInstrusctionsData {
    std::vector<InstructionTimeData> instructionTimeData;  // by instruction number
};

// The information cards, read by the scene's info panel: each card in each UI language.
struct InfoElement {
    std::string tittle;
    std::string infoText;
    std::shared_ptr<const ui::Sprite> infoSprite;  // a picture of the text in that language
};

struct InfoData {
    std::vector<InfoElement> infoData;  // by UI language
    std::shared_ptr<const ui::Sprite> img;
};

struct CreateScriptableInfoData {
    std::vector<InfoData> infoData;  // by card number
};

}  // namespace qv::app
