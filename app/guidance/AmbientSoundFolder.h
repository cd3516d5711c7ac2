// Where the file-loading sound player finds its file: the `ambientSoundFolder` of the app's
// settings (data/settings.json, a folder relative to the data root), or the folder named by the
// environment variable QORVATH_AMBIENT_DIR (absolute, or relative to the data root), which tests
// and development runs use. Leans on the data root and the app's settings.
#pragma once

#include <string>

namespace qv::app {

inline constexpr const char* kAmbientDirVariable = "QORVATH_AMBIENT_DIR";

// The absolute folder, without a trailing '/'. Empty, after one error line that says why, when
// the settings name no usable folder or the folder does not exist.
std::string ambientSoundFolder();

// "file://" and the absolute folder, each part percent-encoded, ending in '/', so that a file
// name can be appended as it is.
std::string fileAddressOfFolder(const std::string& absoluteFolder);

}  // namespace qv::app
