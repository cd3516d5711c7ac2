// The information cards, as editor data (data/assets/InfoCards.json): one card per information
// point, each written in the four UI languages, with its picture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/image.h"

namespace qv::app {

// One card in one language.
struct InfoElement {
    std::string tittle;
    std::string infoText;
    std::shared_ptr<const ui::Sprite> infoSprite;  // a picture of the text, when there is one
};

// One card: by UI language (0 Arabic, 1 English, 2 Indonesian, 3 Urdu), and its picture.
struct InfoData {
    std::vector<InfoElement> infoData;
    std::shared_ptr<const ui::Sprite> img;
};

// Every card, by card number.
struct CreateScriptableInfoData {
    std::vector<InfoData> infoData;
};

void registerInfoDataLoader();

}  // namespace qv::app
