// DetectCounterTwaf: the lap count, its stars and what follows the sixth and seventh laps.
#include "app/tawaf/DetectCounterTwaf.h"

#include "app/common/GameConstant.h"
#include "app/common/ManagerLookup.h"
#include "app/common/Timer.h"
#include "app/guidance/GuideVoiceController.h"
#include "app/shell/UIPanelsReference.h"
#include "app/state/SaveManager.h"
#include "app/tawaf/CounterTwaf.h"
#include "engine/core/log.h"
#include "engine/scene/physics/collider.h"

namespace qv::app {
namespace {

// Turns trigger entries into laps and laps into rewards. Tagged volumes set three flags, and the
// fourth volume calls lapDone only when all three are set. lapDone clears the flags, raises the
// count, refreshes the CounterTwaf display, and saves stars or plays guidance at certain laps. The
// seventh lap also schedules ActivQuiz through Timer, which opens the quiz and hides the lap card.
constexpr int kTawafLevel = 5;  // the Tawaf's quiz level, whose star key holds its stars
constexpr int kClosingGuidance = 11;
constexpr int kLaps = CounterTwaf::kLaps;
constexpr float kQuizDelay = 4.0f;

void showCount(int count) {
    if (CounterTwaf::instance) CounterTwaf::instance->SetCounter(count);
}

void saveStars(int stars) {
    if (!SaveManager::instance) {
        log::error("The Tawaf's stars cannot be kept: there is no SaveManager");
        return;
    }
    // The key is KeyStarsCount with "5" appended; the value passed is the total earned so far, not
    // an increment.
    SaveManager::instance->SaveIntData(GameConstant::KeyStarsCount + std::to_string(kTawafLevel), stars);
}

void closingGuidance() {
    if (GuideVoiceController::instance)
        GuideVoiceController::instance->PlayByIndex(kClosingGuidance);
    else
        log::error("The Tawaf's closing guidance cannot play: there is no GuideVoiceController");
    callManager("DetectCounterTwaf (closing guidance)", "instructionPanel", "ShowInstrction",
                {Value::integer(kClosingGuidance)});
}

}  // namespace

void DetectCounterTwaf::onCreate() {
    trigger1 = false;
    trigger2 = false;
}

void DetectCounterTwaf::onTriggerEnter(Collider& other) {
    if (other.CompareTag("Counter1")) {
        trigger1 = true;
        // Walking 3, 2, 1, 4 leaves trigger2 false on reaching "Counter4", so no lap is counted.
        trigger2 = false;
    } else if (other.CompareTag("Counter2")) {
        trigger2 = true;
    } else if (other.CompareTag("Counter3")) {
        trigger3 = true;
    } else if (other.CompareTag("Counter4") && trigger1 && trigger2 && trigger3) {
        lapDone();
    }
}

void DetectCounterTwaf::lapDone() {
    // Cleared first, so entering "Counter4" again adds nothing until the other three volumes have
    // been passed anew.
    trigger1 = trigger2 = trigger3 = false;
    if (count <= kLaps - 1) {
        ++count;
        showCount(count);
        if (count == 2) saveStars(1);
        if (count == 4) saveStars(2);
        if (count == 6) closingGuidance();
    }
    if (count == kLaps) {
        saveStars(3);
        closingGuidance();
        // The callback runs after the delay, so it holds a Ref and tests it before calling back.
        if (Timer::instance)
            Timer::instance->ShowAfter(kQuizDelay, [self = Ref<DetectCounterTwaf>(this)] {
                if (self) self->ActivQuiz();
            });
        else
            log::error("The Tawaf's quiz cannot open: there is no Timer");
        // Counting starts again at once, but the display keeps the whole Tawaf until the quiz
        // takes over: a pilgrim who has just walked the seventh lap is not told "0".
        count = 0;
        showCount(kLaps);
    }
}

void DetectCounterTwaf::ActivQuiz() {
    if (!UIPanelsReference::instance || !UIPanelsReference::instance->QuizPanel) {
        log::error("The Tawaf's quiz cannot open: UIPanelsReference has no QuizPanel");
    } else {
        GameObject* quiz = UIPanelsReference::instance->QuizPanel.get();
        // The level is set before the panel is activated, so whatever runs on activation already
        // finds level 5.
        setComponentField("DetectCounterTwaf.ActivQuiz", quiz, "QuizPanel", "currentLevel",
                          Value::integer(kTawafLevel));
        quiz->SetActive(true);
    }
    // Drops any lap counted while the quiz was waiting to open.
    count = 0;
    showCount(0);
    if (CounterTwaf::instance) CounterTwaf::instance->SetTawafUnderWay(false);
}

}  // namespace qv::app
