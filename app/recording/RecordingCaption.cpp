// recordingCaption: the localised word and the number.
#include "app/recording/RecordingCaption.h"

#include "app/localisation/LanguageManager.h"

namespace qv::app {

std::string recordingCaption(int index) {
    using AutoLocalization::LanguageManager;
    LanguageManager* words = Singleton<LanguageManager>::instance();
    const std::string word = words ? words->GetMeaning("Recorder_Text") : std::string("Recorder_Text");
    return word + " " + std::to_string(index + 1);
}

}  // namespace qv::app
