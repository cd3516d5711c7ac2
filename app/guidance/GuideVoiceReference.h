// The registry of guide clips: one list per UI language (Arabic, English, Indonesian, Urdu),
// indexed by the voice index that every rite step asks for. Lists are set in the scene, or taken
// from the clip-list asset `clipList` when the scene leaves them empty. A persistent manager:
// the first copy keeps serving after later scene loads. Leans on the audio clips.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/common/ManagerSingleton.h"
#include "app/guidance/GuideVoiceClips.h"
#include "engine/audio/audio_clip.h"

namespace qv::app {

class GuideVoiceReference : public PersistentManager<GuideVoiceReference> {
public:
    std::vector<audio::AudioClipPtr> Clips;           // Arabic, UI language 0
    std::vector<audio::AudioClipPtr> EnglishClips;    // 1
    std::vector<audio::AudioClipPtr> IndonisanClips;  // 2
    std::vector<audio::AudioClipPtr> UrduClips;       // 3
    std::shared_ptr<GuideVoiceClips> clipList;

    // Clip `index` of the list of UI language `language` (0 to 3). Null, with an error line,
    // when the language has no list or the list has no such clip: a fault of the scene set-up.
    audio::AudioClipPtr clipFor(int language, int index) const;

protected:
    void onCreate() override;
};

}  // namespace qv::app
