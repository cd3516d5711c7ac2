// The app's store page: its address and the host it must be on, both settings
// (data/settings.json: storePageUrl, storePageHost). Only an https address on that host is ever opened; anything else
// is refused with one log line. Push messages open it, and nothing a message carries can change where it leads.
#pragma once

#include <optional>
#include <string>

namespace qv::app {

// Opens `url` when it is an https address whose host is the storePageHost setting. Returns
// whether it was handed to the open-URL facility.
bool openStoreAddress(const std::string& url);

// Opens the storePageUrl setting, checked as above.
bool openStorePage();

}  // namespace qv::app
