// The localisation tests' fixture: the start scene's managers (store access, settings) and a
// language manager with a small word database and one distinct font per slot, built in code.
#pragma once

#include <memory>
#include <string>

#include "app/localisation/LanguageManager.h"
#include "app/state/SaveManager.h"
#include "app/state/SettingDataManeger.h"
#include "engine/text/shaper.h"
#include "tests/app/shell/app_test_world.h"

namespace qv::apptest {

// Meanings with harakat, so that dropping or keeping them shows in the result.
inline const std::string kArabicYes = "نَعَمْ";
inline const std::string kUrduYes = "جِی ہاں";

// What the manager hands a label for each language: the text in reading order with the options
// of that language applied (Arabic's harakat dropped and its digits, Urdu's harakat kept and its
// own digits).
inline std::string dropped(const std::string& s) {
    return text::prepare(s, {.keepDiacritics = false, .digits = text::DigitForm::ArabicIndic});
}
inline std::string kept(const std::string& s) {
    return text::prepare(s, {.keepDiacritics = true, .digits = text::DigitForm::ExtendedArabicIndic});
}

class LocalisationTest : public AppWorldTest {
protected:
    using Languages = app::Languages;
    using LanguageManager = app::AutoLocalization::LanguageManager;

    LocalisationTest() {
        spawn<app::SaveManager>("Save");
        settings = spawn<app::SettingDataManeger>("Settings");
        frames(1);
        GameObject* o = inactive("Languages");
        manager = o->AddComponent<LanguageManager>();
        manager->database = makeDatabase();
        manager->fontsLanguage = {fontDefault, fontArabic, fontEnglish, fontIndonisian, fontUrdue};
        o->SetActive(true);
    }

    static std::shared_ptr<app::LanguageTranslator::LanguageDatabase> makeDatabase() {
        auto db = std::make_shared<app::LanguageTranslator::LanguageDatabase>();
        db->database = {
            {"Yes_Text",
             {{Languages::English, "Yes"},
              {Languages::Arabic, kArabicYes},
              {Languages::Indonesian, "Ya"},
              {Languages::Urdu, kUrduYes}}},
            {"No_Text", {{Languages::English, "No"}, {Languages::Arabic, "لا"}}},
        };
        return db;
    }

    static std::shared_ptr<const text::Font> font(const std::string& name) {
        return std::make_shared<const text::Font>(name, "/nonexistent/" + name + ".ttf");
    }

    void setLanguage(Languages language) { settings->Language(static_cast<int>(language)); }

    app::SettingDataManeger* settings = nullptr;
    LanguageManager* manager = nullptr;
    const std::shared_ptr<const text::Font> fontDefault = font("Default"), fontArabic = font("Arabic"),
                                            fontEnglish = font("English"), fontIndonisian = font("Indonisian"),
                                            fontUrdue = font("Urdue");
};

}  // namespace qv::apptest
