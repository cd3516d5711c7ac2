// SkipVedioPanel5: its hand-over, and the clothing rite of the pilgrim to run again.
#include "app/rites/SkipVedioPanel5.h"

#include "app/rites/Map.h"
#include "app/rites/SceneManagers.h"
#include "app/state/GenderManager.h"

namespace qv::app {
namespace {

// The woman's clothing rite is the map's female branch: her card, her figure, her clip.
void womansClothingAgain() {
    GameObject* map = rites::CurrentMapPanel("SkipVedioPanel5.Restart");
    if (Map* m = map ? map->GetComponent<Map>() : nullptr) m->LebasButtonClick();
}

}  // namespace

void SkipVedioPanel5::Skip() {
    const bool female = GenderManager::instance && GenderManager::instance->currentIndex == 1;
    if (female)
        endRite(womansClothingAgain, &UmraSteps::Skip);
    else
        endRite(&UmraSteps::Lebas, &UmraSteps::Skip);
    rites::RiteStage s = stage("Skip");
    s.panel("Lebas", false);
    s.femaleIdle(false);
    gameObject()->SetActive(false);
}

void SkipVedioPanel5::SkipAuto() {
    rites::RiteStage s = stage("SkipAuto");
    if (UmraSteps* steps = this->steps("the pilgrim does not walk on")) steps->Skip();
    gameObject()->SetActive(false);
    s.panel("Lebas", false);
    s.panel("QuizPanel", true);
}

}  // namespace qv::app
