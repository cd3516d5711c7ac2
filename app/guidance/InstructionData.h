// The instruction texts and their reveal timings as data assets. The texts hold every instruction
// in the four UI languages, indexed by instruction number and then by UI language; one timing
// asset per UI language says, for each instruction, how many words a line holds and how long a
// line stays. The assets under data/assets/ are written by tools/make_instructions.py from the
// guide texts, so that the words on screen are the words of the guide voice. Plain records.
#pragma once

#include <string>
#include <vector>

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

}  // namespace qv::app
