// The recording panels' words: looked up anew each time, so that a language change shows at once.
#include "app/recording/RecordingWords.h"

#include "app/localisation/LanguageManager.h"

namespace qv::app {

std::string wordFor(const std::string& key) {
    using AutoLocalization::LanguageManager;
    LanguageManager* words = Singleton<LanguageManager>::instance();
    return words ? words->GetMeaning(key) : key;
}

std::string recordingCaption(int index) {
    return wordFor("Recorder_Text") + " " + std::to_string(index + 1);
}

}  // namespace qv::app
