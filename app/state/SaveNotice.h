// The short notice that tells the user how his changes stand with the store, in his language:
// not saved yet (while the store tries again), saved (once they land after all), cannot be
// saved (a store that could only be read, or none at all: at start and after each change), and,
// when the app is asked to quit with changes the last attempt could not save, that they were
// not saved; the app then stays up long enough to show it. The notice is `noticePanel`; each
// message is a label under it, named after its word key so that it translates itself, and one
// is shown at a time. A persistent manager of the start scene; leans on the engine's preference
// store, which reports without waiting for the disk, and on the quit request.
#pragma once

#include <cstdint>

#include "app/common/ManagerSingleton.h"
#include "engine/core/ref.h"
#include "engine/scene/game_object.h"

namespace qv::app {

class SaveNotice : public PersistentManager<SaveNotice> {
public:
    Ref<GameObject> noticePanel;
    Ref<GameObject> notSavedYetText;
    Ref<GameObject> savedText;
    Ref<GameObject> cannotSaveText;
    Ref<GameObject> notSavedAtExitText;
    // How long a message that is not about a lasting state stays, in seconds.
    float showSeconds = 4.0f;

    // The message on show, null when the notice is hidden.
    GameObject* shown() const;

    // After every other component's frame work, so that a quit asked for in this frame and
    // the changes made in it are seen.
    void onLateUpdate() override;

protected:
    void onCreate() override;

private:
    // Lasting messages stay until the state they tell of ends; the others for showSeconds.
    void show(const Ref<GameObject>& message, bool lasting);
    void hide();
    void onQuitRequested();

    bool told_ = false;       // the user was told of changes not saved: say when they are
    bool toldStore_ = false;  // the store that cannot be saved was told of
    std::uint64_t lastTaken_ = 0;
    bool lasting_ = false;
    double hideAt_ = 0.0;
    bool quitSeen_ = false;
    bool holdingQuit_ = false;
};

}  // namespace qv::app
