// InfoPanel: opens, fills and closes the information card.
#include "app/tawaf/InfoPanel.h"

#include <string>

#include "app/common/BindButton.h"
#include "app/state/SettingDataManeger.h"
#include "engine/assets/asset_registry.h"
#include "engine/assets/data_asset.h"
#include "engine/core/log.h"
#include "engine/core/reflect/type_registry.h"

namespace qv::app {
namespace {

// Loads the information cards and shows one in the user's language. ShowPanel stores the card
// number and language, then SetText and SetImg each fetch the entry through card(), which checks
// both indexes. Closing, by button or by RemovePanel, only hides the panel, so the chosen indexes
// stay.
constexpr int kArabic = 0, kUrdu = 3;

text::ShapeOptions shapingFor(int language) {
    if (language == kArabic) return text::ShapeOptions{.keepDiacritics = false};
    if (language == kUrdu) return text::ShapeOptions{.keepDiacritics = true};
    return text::kAsWritten;
}

}  // namespace

void registerInfoDataLoader() {
    registerAssetLoader<CreateScriptableInfoData>([](const std::string& path, std::string& error) {
        const RecordInfo* info = TypeRegistry::instance().record(typeid(CreateScriptableInfoData));
        if (!info) {
            error = "CreateScriptableInfoData is not registered";
            return std::shared_ptr<CreateScriptableInfoData>();
        }
        // The cast is sound because info describes this same record type.
        return std::static_pointer_cast<CreateScriptableInfoData>(assets::readDataAsset(*info, path, error));
    });
}

void InfoPanel::onCreate() {
    // This override replaces the base hook, so the base version has to be called explicitly.
    SceneLocalManager::onCreate();
    bindButton(this, closeButton, "closeButton", &InfoPanel::CloseButtonClick);
    indexLanguage = 0;
}

// Returns a pointer into infoData, not a copy, so it must not outlive that asset; a bad index
// gives null and a log line. Urdu, language 3, needs at least four entries in the card.
const InfoElement* InfoPanel::card() const {
    if (!infoData || indexInfo < 0 || static_cast<std::size_t>(indexInfo) >= infoData->infoData.size()) {
        log::error("InfoPanel: there is no information card " + std::to_string(indexInfo));
        return nullptr;
    }
    const std::vector<InfoElement>& byLanguage = infoData->infoData[indexInfo].infoData;
    if (indexLanguage < 0 || static_cast<std::size_t>(indexLanguage) >= byLanguage.size()) {
        log::error("InfoPanel: information card " + std::to_string(indexInfo) + " is not written in language " +
                   std::to_string(indexLanguage));
        return nullptr;
    }
    return &byLanguage[indexLanguage];
}

void InfoPanel::ShowPanel(int index) {
    // Both indexes must be set before SetText and SetImg, which read them through card().
    indexInfo = index;
    // The card is read in the user's language, which may have changed since the scene opened.
    if (SettingDataManeger::instance) indexLanguage = SettingDataManeger::instance->settingData.language;
    if (panel) panel->SetActive(true);
    SetText();
    SetImg();
}

void InfoPanel::SetText() {
    const InfoElement* e = card();
    if (!e) return;
    for (auto [label, text] : {std::pair{titleText.get(), &e->tittle}, std::pair{infoText.get(), &e->infoText}}) {
        if (!label) continue;
        // Set on every showing because the same labels serve all languages: an English card after
        // an Urdu one has to go back to kAsWritten.
        label->setShaping(shapingFor(indexLanguage));
        label->setText(*text);
    }
}

void InfoPanel::SetImg() {
    const InfoElement* e = card();
    if (!e) return;
    // Safe to index directly, as card() has just checked indexInfo. This picture is shared by all
    // languages, while textImg takes the one of the language entry; a null sprite there replaces
    // the previous card's picture.
    if (img) img->sprite = infoData->infoData[indexInfo].img;
    if (textImg) textImg->sprite = e->infoSprite;
}

void InfoPanel::RemovePanel() {
    if (panel) panel->SetActive(false);
}

void InfoPanel::CloseButtonClick() {
    RemovePanel();
}

}  // namespace qv::app
