// FinishQuiz: stars by score, the keys a passed level unlocks, and the three ways on.
#include "app/quiz/FinishQuiz.h"

#include "app/common/BindButton.h"
#include "app/common/GameConstant.h"
#include "app/common/ManagerLookup.h"
#include "app/localisation/LanguageManager.h"
#include "app/localisation/LocalisedDigits.h"
#include "app/rites/SceneManagers.h"
#include "app/state/GenderManager.h"
#include "engine/core/log.h"
#include "engine/prefs/store.h"
#include "engine/scene/game_object.h"

namespace qv::app {
namespace {

constexpr int kFemale = 1;
constexpr int kIhramClothingLevel = 2;

// Without a GenderManager the answer is false, so the unlocking follows the path of the other
// pilgrims.
bool isFemale() {
    return GenderManager::instance && GenderManager::instance->currentIndex == kFemale;
}

// The rite map's own refresh of its stars or its locks, on the map of this pilgrim and language.
void refreshRiteMap(const std::string& operation) {
    if (GameObject* map = rites::CurrentMapPanel("FinishQuiz")) callComponent("FinishQuiz", map, "Map", operation);
}

}  // namespace

// The limits belong to the lower step: 10 points give one star and 11 give two, 20 give two and 21
// give three.
int FinishQuiz::StarsFor(int points) {
    if (points <= 0) return 0;
    if (points <= 10) return 1;
    if (points <= 20) return 2;
    return 3;
}

// The key returned is the lock of the rite after `level`, not of the level itself. Level 5 and
// numbers out of range fall to the default, and UnlockNextLevel then stores no key.
std::string FinishQuiz::UnlockKeyOf(int level) {
    using C = GameConstant;
    switch (level) {
        case 0:
            return C::Nea1LockKey;
        case 1:
            return C::LebasLockKey;
        case 2:
            return C::Etpa3;
        case 3:
            return C::Ramel;
        case 4:
            return C::CompleteTwaf;
        default:
            return {};
    }
}

// indexLevel is set first because the preference key below and UnlockNextLevel both read it. The
// stars are stored before the map is told to refresh them. For example, 20 points on level 2 show
// two stars, store 2 under KeyStarsCount followed by "2", and unlock the next rite.
void FinishQuiz::SetPointText(int points, int level) {
    indexLevel = level;
    if (pointText) pointText->setText(localisedDigits(std::to_string(points)));
    FillStatus(points);
    const int n = StarsFor(points);
    ActiveStars(n);
    prefs::global().setInt(GameConstant::KeyStarsCount + std::to_string(indexLevel), n);
    if (n >= 1) UnlockNextLevel();
    refreshRiteMap("SetStars");
}

// Failure starts at 0 points, the same limit at which StarsFor gives no star. Without a
// LanguageManager the label shows the key itself.
void FinishQuiz::FillStatus(int points) {
    using AutoLocalization::LanguageManager;
    const std::string key = points <= 0 ? "FailQuiz_Text" : "Congratulation _Text";
    LanguageManager* languages = LanguageManager::HasInstance() ? LanguageManager::instance() : nullptr;
    if (statusText) statusText->setText(languages ? languages->GetMeaning(key) : key);
}

// All stars are hidden first, since the panel is used again and a better result before this one
// would leave its extra stars lit. Too few images are logged, and the loop then lights those there
// are.
void FinishQuiz::ActiveStars(int index) {
    for (const Ref<ui::Image>& star : stars)
        if (star) star->gameObject()->SetActive(false);
    if (index > static_cast<int>(stars.size()))
        log::error("FinishQuiz on " + gameObject()->path() + ": " + std::to_string(index) + " stars to show, but " +
                   std::to_string(stars.size()) + " star images");
    for (int i = 0; i < index && i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->gameObject()->SetActive(true);
}

void FinishQuiz::UnlockNextLevel() {
    prefs::Store& store = prefs::global();
    // Her map has no Idtiba' and Ramal: the clothing quiz opens her Tawaf directly.
    if (isFemale() && indexLevel == kIhramClothingLevel) store.setInt(GameConstant::CompleteTwaf, 1);
    const std::string key = UnlockKeyOf(indexLevel);
    // Locks are set to 1 here and not cleared, so a later failed try does not close a rite again.
    if (!key.empty()) store.setInt(key, 1);
    refreshRiteMap("InitLocks");
}

void FinishQuiz::Addlistener() {
    bindButton(this, restartQuizButton, "restartQuizButton", &FinishQuiz::RestartQuizButtonClick);
    bindButton(this, homeButton, "homeButton", &FinishQuiz::HomeButtonClick);
    bindButton(this, mapButton, "mapButton", &FinishQuiz::OpenMap);
}

// Showing the quiz panel is enough to start over: QuizPanel::onEnable goes back to the first
// question, clears the points and unlocks the buttons, while its currentLevel stays as it was.
void FinishQuiz::RestartQuizButtonClick() {
    if (GameObject* quiz = rites::panelSlot("FinishQuiz", "QuizPanel")) quiz->SetActive(true);
    gameObject()->SetActive(false);
}

// The scene manager is called by name, so this component does not depend on its type.
void FinishQuiz::HomeButtonClick() {
    callManager("FinishQuiz", "GameSceneManager", "OpenScene", {Value::string(GameConstant::MainSceneName)});
}

// Nothing needs saving on the way out, as SetPointText has already stored the stars and the locks.
void FinishQuiz::OpenMap() {
    if (GameObject* map = rites::CurrentMapPanel("FinishQuiz")) map->SetActive(true);
    gameObject()->SetActive(false);
}

}  // namespace qv::app
