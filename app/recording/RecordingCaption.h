// How a recording of the catalogue is named on screen: the word for a recording in the user's
// language and its number counted from one, the same in its list element and in the progress
// panel that takes the element's place. Leans on the language manager.
#pragma once

#include <string>

namespace qv::app {

std::string recordingCaption(int index);

}  // namespace qv::app
