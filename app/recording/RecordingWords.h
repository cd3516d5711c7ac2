// The words the recording panels show in the user's language: a meaning of the word database by
// its key, and how a recording of the catalogue is named on screen (the word for a recording
// and its number counted from one, the same in its list element and in the progress panel that
// takes the element's place). Leans on the language manager.
#pragma once

#include <string>

namespace qv::app {

// The meaning of `key` in the current UI language; the key itself when there is none.
std::string wordFor(const std::string& key);

std::string recordingCaption(int index);

}  // namespace qv::app
