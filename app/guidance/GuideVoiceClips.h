// The guide clip lists as one data asset (assets/GuideVoiceClips.json, written by the clip tool):
// entry i of each list is the same guidance in Arabic, English, Indonesian and Urdu. The guide
// voice registry takes from it every list that its scene left empty. A plain record.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"

namespace qv::app {

struct GuideVoiceClips {
    std::vector<audio::AudioClipPtr> Clips;
    std::vector<audio::AudioClipPtr> EnglishClips;
    std::vector<audio::AudioClipPtr> IndonisanClips;
    std::vector<audio::AudioClipPtr> UrduClips;
};

}  // namespace qv::app
