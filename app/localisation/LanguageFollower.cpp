// LanguageFollower: subscription, label and font shared by the localised labels.
#include "app/localisation/LanguageFollower.h"

#include <string>

#include "app/localisation/LanguageManager.h"
#include "app/localisation/RightToLeftShaping.h"
#include "app/state/SettingDataManeger.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv::app::AutoLocalization {

void LanguageFollower::follow() {
    textLabel = Ref<ui::Text>(GetComponent<ui::Text>());
    // Through a handle, so that a handler left behind by any path can never reach a destroyed label.
    Ref<LanguageFollower> self(this);
    connection_ = SettingDataManeger::OnChangeLanguage.connect([self] {
        if (self) self->SetValues();
    });
}

void LanguageFollower::onDestroy() {
    if (connection_) SettingDataManeger::OnChangeLanguage.disconnect(connection_);
    connection_ = Connection();
}

LanguageManager* LanguageFollower::manager() {
    return Singleton<LanguageManager>::instance();
}

ui::Text* LanguageFollower::label() {
    if (!textLabel) log::error(typeName() + " on " + gameObject()->path() + " needs a Text label on its object");
    return textLabel.get();
}

void LanguageFollower::SetFont() {
    LanguageManager* languages = manager();
    ui::Text* text = label();
    if (!languages || !text) return;
    const Languages language = textLanguage(*languages);
    text->setFont(languages->GetFont(language));
    // The face is chosen for the language, and so are its forms: Urdu's digits and letters
    // where a face draws Arabic and Urdu differently.
    text::ShapeOptions options = text->shaping();
    options.language = shapingOf(language).language;
    text->setShaping(options);
}

Languages LanguageFollower::textLanguage(LanguageManager& languages) {
    return languages.CurrentLanguage();
}

}  // namespace qv::app::AutoLocalization
