// The gameplay scene's registry of pilgrim objects: the walking pilgrim the user steers, the
// models of the Ihram clothing sequence, and the male and female models indexed by character.
// Slots set in the scene data; a scene-local manager of "Makka".
#pragma once

#include <vector>

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class CharacterReference : public SceneLocalManager<CharacterReference> {
public:
    Ref<GameObject> TpsCharacter;
    Ref<GameObject> FpsCharacter;
    Ref<GameObject> Eharamcharacter;
    std::vector<Ref<GameObject>> characters;  // [0] male, [1] female
    Ref<GameObject> femeleIdel;

    // characters[index], or null after an error line when the data has no such model.
    GameObject* Character(int index) const;
};

}  // namespace qv::app
