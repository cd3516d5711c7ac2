// Map: locks and stars from the store, the pins, and what each rite button starts.
#include "app/rites/Map.h"

#include "app/common/BindButton.h"
#include "app/common/GameConstant.h"
#include "app/rites/RiteStage.h"
#include "app/rites/UmraSteps.h"
#include "app/state/GenderManager.h"
#include "app/state/SaveManager.h"
#include "engine/core/log.h"

namespace qv::app {
namespace {

using K = GameConstant;

// Shows the pilgrim's stored progress as locks and stars, and turns rite buttons into entry
// sequences. Creation sets the locks, binds the buttons and clears the pins; each showing then
// redraws stars and locks from SaveManager, since no copy is kept here. A typical handler starts
// its rite through UmraSteps, hides the map, saves IndexMap, refreshes the locks, moves the pin
// and gives RiteStage the quiz level. A missing UmraSteps or SaveManager is logged, and the rest
// of the handler still runs.
constexpr int kLevels = 6;

// Without a GenderManager the answer is false, so the map takes the male path.
bool femalePilgrim() {
    return GenderManager::instance && GenderManager::instance->currentIndex == 1;
}

// UmraSteps, or null after an error line naming the handler.
UmraSteps* steps(const char* handler) {
    UmraSteps* steps = UmraSteps::instance.get();
    if (!steps) log::error(std::string("Map.") + handler + ": no UmraSteps in the scene; the rite does not start");
    return steps;
}

}  // namespace

void Map::onCreate() {
    // Said once here, rather than at each pin a handler cannot find.
    if (Pins.size() < kPins)
        log::error("Map on " + gameObject()->path() + ": Pins holds " + std::to_string(Pins.size()) +
                   " pins, not at least " + std::to_string(kPins));
    InitLocks();
    Addlistener();
    DeActiveAllPins();
}

void Map::onEnable() {
    SetStars();
    InitLocks();
}

// The fallback of 0 means closed to lock and no stars to SetStars, so a missing store shows a map
// without progress.
int Map::stored(const std::string& key) const {
    if (SaveManager* save = SaveManager::instance.get()) return save->GetIntData(key, 0);
    log::error("Map on " + gameObject()->path() + ": no SaveManager; " + key + " reads as 0");
    return 0;
}

void Map::save(const std::string& key, int value) {
    if (SaveManager* save = SaveManager::instance.get())
        save->SaveIntData(key, value);
    else
        log::error("Map on " + gameObject()->path() + ": no SaveManager; " + key + " is not written");
}

void Map::lock(const Ref<ui::Button>& button, const char* slot, const std::string& key) {
    if (!button) {
        log::error("Map on " + gameObject()->path() + ": the slot " + slot + " is empty");
        return;
    }
    // Any value but 0 opens the button. The sprite and the interactable flag both come from this
    // one reading, and a button without an Image is still locked or opened, only without showing
    // it.
    const bool open = stored(key) != 0;
    if (ui::Image* image = button->GetComponent<ui::Image>())
        image->sprite = open ? onButton : offButton;
    else
        log::error("Map on " + gameObject()->path() + ": " + slot + " has no Image to show its lock on");
    button->interactable = open;
}

void Map::InitLocks() {
    if (femalePilgrim()) {
        if (etpa3Button) etpa3Button->gameObject()->SetActive(false);
        if (ramelButton) ramelButton->gameObject()->SetActive(false);
    }
    lock(nea1Button, "nea1Button", K::Nea1LockKey);
    lock(lebasButton, "lebasButton", K::LebasLockKey);
    // These two slots may be empty, and lock logs an error for an empty slot, so they are tested
    // first. The other three are required and go to lock untested.
    if (etpa3Button) lock(etpa3Button, "etpa3Button", K::Etpa3);
    if (ramelButton) lock(ramelButton, "ramelButton", K::Ramel);
    lock(etmamAlTwafButton, "etmamAlTwafButton", K::CompleteTwaf);
}

// level must lie in 0 to kLevels - 1, as in the loops that call this; it is not checked here. The
// table holds pointers to the members, and an unfilled row comes back as null, which the callers
// test. A new row needs both kLevels and this table changed.
Stars* Map::row(int level) const {
    const Ref<Stars>* rows[kLevels] = {&stars1, &stars2, &stars3, &stars4, &stars5, &stars6};
    return rows[level]->get();
}

void Map::RemoveAllStars() {
    for (int level = 0; level < kLevels; ++level)
        if (Stars* stars = row(level)) stars->Show(0);
}

void Map::SetStars() {
    RemoveAllStars();
    // The level number is appended to the key, so stars4, at level 3, reads KeyStarsCount followed
    // by "3".
    for (int level = 0; level < kLevels; ++level)
        if (Stars* stars = row(level)) stars->Show(stored(K::KeyStarsCount + std::to_string(level)));
}

void Map::DeActiveAllPins() {
    for (const Ref<GameObject>& p : Pins)
        if (p) p->SetActive(false);
}

// Clears all pins before showing one, so at most one is lit afterwards and an index past the end
// leaves none. index must not be negative; the handlers pass 0 to 3.
void Map::pin(int index) {
    DeActiveAllPins();
    if (index < static_cast<int>(Pins.size()) && Pins[index])
        Pins[index]->SetActive(true);
    else
        log::error("Map on " + gameObject()->path() + ": there is no pin " + std::to_string(index));
}

// Handlers call this midway and go on to save, refresh locks and move pins, so those steps must
// not depend on the map being active.
void Map::hideMap() {
    gameObject()->SetActive(false);
}

void Map::Addlistener() {
    bindButton(this, megatButton, "megatButton", &Map::MegatButtonClick);
    bindButton(this, nea1Button, "nea1Button", &Map::Nea1ButtonClick);
    bindButton(this, lebasButton, "lebasButton", &Map::LebasButtonClick);
    // The same two optional slots as in InitLocks are skipped when empty; the others are handed to
    // bindButton as they are.
    if (etpa3Button) bindButton(this, etpa3Button, "etpa3Button", &Map::Etba3ButtonClick);
    if (ramelButton) bindButton(this, ramelButton, "ramelButton", &Map::RamelButtonClick);
    bindButton(this, etmamAlTwafButton, "etmamAlTwafButton", &Map::StarTwafButtonClick);
    bindButton(this, homeSceneButton, "homeSceneButton", &Map::HoemeSceneButtonClick);
}

void Map::MegatButtonClick() {
    if (UmraSteps* s = steps("MegatButtonClick")) s->Megat();
    hideMap();
    save(K::IndexMap, 1);
    InitLocks();
    rites::RiteStage("Map.MegatButtonClick").quizLevel(0);
    pin(0);
}

void Map::Nea1ButtonClick() {
    if (UmraSteps* s = steps("Nea1ButtonClick")) s->Nea1();
    hideMap();
    save(K::IndexMap, 2);
    InitLocks();
    pin(0);
    rites::RiteStage("Map.Nea1ButtonClick").quizLevel(1);
}

void Map::LebasButtonClick() {
    rites::RiteStage s("Map.LebasButtonClick");
    // The male path ends in its own return, so everything below this block runs for a female
    // pilgrim only.
    if (!femalePilgrim()) {
        if (UmraSteps* u = steps("LebasButtonClick")) u->Lebas();
        hideMap();
        save(K::IndexMap, 3);
        InitLocks();
        pin(0);
        s.panel("Lebas", true);
        s.quizLevel(2);
        return;
    }
    // The woman's clothing rite has no video: her own clothes, shown on the idle figure. A clip
    // of an earlier rite still resting at its end is stopped first, or the skip panel would take
    // it for the end of hers. From the third-person camera on, its actions are those of
    // LebasFemale, in its order.
    s.stopVideo();
    s.quizLevel(2);
    s.panel("Lebas", true);
    s.femaleIdle(true);
    s.camera("FpsCamera", false);
    s.panel("ControlsPanel", false);
    if (UmraSteps* u = steps("LebasButtonClick")) u->LebasFemale();
    hideMap();
}

void Map::Etba3ButtonClick() {
    // The entry sequence sets the quiz level itself.
    if (UmraSteps* s = steps("Etba3ButtonClick")) s->Etpa3();
    hideMap();
    pin(1);
    InitLocks();
}

void Map::RamelButtonClick() {
    // The entry sequence hides the current map itself; the other pins stay as they are.
    if (UmraSteps* s = steps("RamelButtonClick")) s->Ramel();
    // Lights the pin directly because pin(1) would first clear the others. The size and null tests
    // stand in for its checks, without an error line.
    if (Pins.size() > 1 && Pins[1]) Pins[1]->SetActive(true);
    InitLocks();
    rites::RiteStage("Map.RamelButtonClick").quizLevel(4);
}

void Map::StarTwafButtonClick() {
    if (UmraSteps* s = steps("StarTwafButtonClick")) s->HowStartTwaf();
    // Choosing this rite is itself what sets the SaeLockKey flag. InitLocks does not read that
    // key, so no refresh of the locks follows.
    save(K::SaeLockKey, 1);
    save(K::IndexMap, 4);
    hideMap();
    pin(1);
    rites::RiteStage("Map.StarTwafButtonClick").quizLevel(5);
}

// Starts the rite and moves the pin; unlike the main rite buttons, the handler itself neither
// hides the map nor saves IndexMap.
void Map::YmaniButtonClick() {
    if (UmraSteps* s = steps("YmaniButtonClick")) s->RuknYmani();
    pin(1);
}

void Map::BlackRockButtonClick() {
    if (UmraSteps* s = steps("BlackRockButtonClick")) s->BlackRock();
    pin(1);
}

// Only marks the place and records the choice; no entry sequence is started from here.
void Map::HowSaeButtonClick() {
    pin(2);
    save(K::IndexMap, 5);
}

void Map::Nea2ButtonClick() {
    pin(3);
    save(K::IndexMap, 6);
}

void Map::GreenAreaButtonClick() {
    pin(2);
    save(K::IndexMap, 7);
}

// Sets the same pin and the same IndexMap value, 7, as GreenAreaButtonClick, so code reading the
// stored value cannot tell the two choices apart.
void Map::ShortHairButtonClick() {
    pin(2);
    save(K::IndexMap, 7);
}

// Saves nothing on the way out, since the handlers that record a choice write it at the press.
void Map::HoemeSceneButtonClick() {
    rites::RiteStage("Map.HoemeSceneButtonClick").openMainScene();
}

}  // namespace qv::app
