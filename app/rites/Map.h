// The rite map of the guided Umrah, one panel per pilgrim and UI language: a button per rite,
// each rite but the Miqat locked until the quiz before it is passed, up to three stars under
// each rite for its last quiz, and pins that mark where the user is. Locks and stars are not
// kept here: they are read from the store each time the map is shown, after each rite choice
// and after each quiz result. Each rite button starts its rite's entry sequence, tells the quiz
// its level, hides the map, moves the pin and records the choice. Leans on the store, UmraSteps
// and RiteStage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/rites/Stars.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace qv::app {

class Map : public Component {
public:
    static constexpr int kPins = 4;

    Ref<ui::Button> homeSceneButton;
    Ref<ui::Button> megatButton;
    Ref<ui::Button> nea1Button;
    Ref<ui::Button> lebasButton;
    Ref<ui::Button> etpa3Button;  // may be empty (the female maps)
    Ref<ui::Button> ramelButton;  // may be empty (the female maps)
    Ref<ui::Button> etmamAlTwafButton;
    Ref<ui::Button> shortHairButton;
    Ref<ui::Button> nea2Button;
    Ref<ui::Button> saeButton;
    std::shared_ptr<const ui::Sprite> onButton;
    std::shared_ptr<const ui::Sprite> offButton;
    std::vector<Ref<ui::Image>> MapElemntButton;
    // [0] Miqat to Ihram clothing, [1] Idtiba' to the Black Stone, [2] Sa'i, the green area
    // and the hair, [3] the second intention.
    std::vector<Ref<GameObject>> Pins;
    Ref<Stars> stars1, stars2, stars3, stars4, stars5, stars6;  // rite levels 0..5; 4 and 5 may be empty

    void InitLocks();
    void SetStars();
    void RemoveAllStars();
    void DeActiveAllPins();
    void Addlistener();

    void MegatButtonClick();
    void Nea1ButtonClick();
    void LebasButtonClick();
    void Etba3ButtonClick();
    void RamelButtonClick();
    void StarTwafButtonClick();
    void YmaniButtonClick();
    void BlackRockButtonClick();
    void HowSaeButtonClick();
    void Nea2ButtonClick();
    void GreenAreaButtonClick();
    void ShortHairButtonClick();
    void HoemeSceneButtonClick();
    void EhramButtonClick() {}
    void TwafButtonClick() {}
    void SaeButtonClick() {}
    void TahllButtonClick() {}

    void onEnable() override;

protected:
    void onCreate() override;

private:
    // The button open (onButton, interactable) when the stored flag of `key` is not 0.
    void lock(const Ref<ui::Button>& button, const char* slot, const std::string& key);
    void pin(int index);
    void hideMap();
    int stored(const std::string& key) const;
    void save(const std::string& key, int value);
    Stars* row(int level) const;
};

}  // namespace qv::app
