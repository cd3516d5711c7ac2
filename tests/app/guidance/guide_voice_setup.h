// The guide voice player and its clip registry built in code, with short silent clips named by
// language and voice index ("en05"), so that a test can tell which clip a source holds. Audio
// time follows the frames, as on the headless backend. Shared by the guidance and settings tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/guidance/GuideVoiceController.h"
#include "app/guidance/GuideVoiceReference.h"
#include "engine/audio/mixer.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace qv::apptest {

inline audio::AudioClipPtr silentClip(const std::string& name, double seconds) {
    constexpr int kRate = 1000;
    return audio::AudioClip::create(name, static_cast<std::int64_t>(seconds * kRate), 1, kRate);
}

inline std::vector<audio::AudioClipPtr> clipList(const char* language, int count, double seconds) {
    std::vector<audio::AudioClipPtr> list;
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%s%02d", language, i);
        list.push_back(silentClip(name, seconds));
    }
    return list;
}

// Sources advance by each frame's time, as on the null audio device.
inline void audioFollowsFrames(World& world) {
    world.hooks.advanceAudio = [](float dt) { audio::mixer().advance(dt); };
}

struct GuideVoice {
    app::GuideVoiceReference* clips = nullptr;
    app::GuideVoiceController* player = nullptr;
    AudioSource* source = nullptr;

    std::string playing() const { return source->clip ? source->clip->name() : std::string(); }
    // What the mixer does with the source, not just the component's field.
    bool audible() const { return !source->state().mute(); }
};

// Every clip is `seconds` long; a test that needs another length replaces that clip.
inline GuideVoice makeGuideVoice(World& world, int count = 12, double seconds = 2.0) {
    GuideVoice g;
    GameObject* registry = world.createObject("GuideVoiceReference", nullptr, false);
    g.clips = registry->AddComponent<app::GuideVoiceReference>();
    g.clips->Clips = clipList("ar", count, seconds);
    g.clips->EnglishClips = clipList("en", count, seconds);
    g.clips->IndonisanClips = clipList("id", count, seconds);
    g.clips->UrduClips = clipList("ur", count, seconds);
    registry->SetActive(true);

    GameObject* player = world.createObject("GuideVoiceController", nullptr, false);
    g.source = player->AddComponent<AudioSource>();
    g.player = player->AddComponent<app::GuideVoiceController>();
    g.player->audioSource = Ref<AudioSource>(g.source);
    player->SetActive(true);
    return g;
}

}  // namespace qv::apptest
