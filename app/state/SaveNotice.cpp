// SaveNotice: the store's status, polled once a frame, turned into one message at a time; and
// the last attempt to save when the app is asked to quit.
#include "app/state/SaveNotice.h"

#include <chrono>

#include "engine/core/quit.h"
#include "engine/core/time.h"
#include "engine/prefs/store.h"

namespace qv::app {
namespace {

// When the app is asked to quit, the store gets this long to save what is waiting before the
// user is told it is not saved. Closing the store at the very end tries once more.
constexpr std::chrono::milliseconds kQuitAttempt{1000};

}  // namespace

void SaveNotice::onCreate() {
    if (!SetInstance()) return;
    hide();
}

GameObject* SaveNotice::shown() const {
    if (!noticePanel || !noticePanel->activeSelf()) return nullptr;
    for (const Ref<GameObject>* message : {&notSavedYetText, &savedText, &cannotSaveText, &notSavedAtExitText}) {
        if (*message && (*message)->activeSelf()) return message->get();
    }
    return nullptr;
}

void SaveNotice::onLateUpdate() {
    if (!quitRequested() && !holdingQuit_) {
        quitSeen_ = false;
    } else if (quitRequested() && !quitSeen_) {
        quitSeen_ = true;
        onQuitRequested();
    }
    const prefs::SaveStatus s = prefs::global().status();
    if (holdingQuit_) {
        // The store goes on trying while the user reads; the app goes when he has had the
        // time to, or as soon as everything is saved after all.
        if (Time::time >= hideAt_ || s.saved >= s.taken) {
            holdingQuit_ = false;
            requestQuit();
        }
        return;
    }
    switch (s.state) {
        case prefs::SaveState::Retrying:
            if (shown() != notSavedYetText.get()) show(notSavedYetText, true);
            told_ = true;
            break;
        case prefs::SaveState::ReadOnly:
        case prefs::SaveState::Unavailable:
            // Said at start, and again at every change, which lasts only until the app closes.
            if (!toldStore_ || s.taken != lastTaken_) show(cannotSaveText, false);
            toldStore_ = true;
            told_ = told_ || s.taken > s.saved;
            break;
        case prefs::SaveState::Saved:
            if (told_) show(savedText, false);
            told_ = false;
            break;
        case prefs::SaveState::Saving:
            break;
    }
    lastTaken_ = s.taken;
    if (!lasting_ && Time::time >= hideAt_ && noticePanel && noticePanel->activeSelf()) hide();
}

void SaveNotice::onQuitRequested() {
    prefs::Store& store = prefs::global();
    const prefs::SaveStatus s = store.status();
    if (s.saved >= s.taken || store.flush(kQuitAttempt)) return;
    // The store names what is lost in the log when it closes; the user is told here, before
    // the app goes.
    clearQuitRequest();
    holdingQuit_ = true;
    show(notSavedAtExitText, true);
}

void SaveNotice::show(const Ref<GameObject>& message, bool lasting) {
    lasting_ = lasting;
    hideAt_ = Time::time + showSeconds;
    if (!noticePanel) return;
    noticePanel->SetActive(true);
    for (const Ref<GameObject>* m : {&notSavedYetText, &savedText, &cannotSaveText, &notSavedAtExitText}) {
        if (*m) (*m)->SetActive(m->get() == message.get());
    }
}

void SaveNotice::hide() {
    lasting_ = false;
    if (noticePanel) noticePanel->SetActive(false);
}

}  // namespace qv::app
