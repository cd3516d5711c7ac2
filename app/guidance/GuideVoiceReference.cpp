// GuideVoiceReference: the four lists, filled from the clip-list asset where the scene left
// them empty, and the checked lookup.
#include "app/guidance/GuideVoiceReference.h"

#include <iterator>

#include "engine/core/log.h"

namespace qv::app {
namespace {

using ClipList = std::vector<audio::AudioClipPtr>;

// Pairs a list of the registry with the list of the asset that can fill it, through pointers to
// members, so one loop and one lookup serve all the languages. The name is used in the log lines.
struct ListSlot {
    ClipList GuideVoiceReference::*list;
    ClipList GuideVoiceClips::*fromAsset;
    const char* name;
};

// By UI language number.
constexpr ListSlot kLists[] = {
    {&GuideVoiceReference::Clips, &GuideVoiceClips::Clips, "Clips"},
    {&GuideVoiceReference::EnglishClips, &GuideVoiceClips::EnglishClips, "EnglishClips"},
    {&GuideVoiceReference::IndonisanClips, &GuideVoiceClips::IndonisanClips, "IndonisanClips"},
    {&GuideVoiceReference::UrduClips, &GuideVoiceClips::UrduClips, "UrduClips"},
};

}  // namespace

void GuideVoiceReference::onCreate() {
    // A copy that SetInstance turns down stops here, with its lists unfilled and no complaint
    // about empty ones.
    if (!SetInstance()) return;
    for (const ListSlot& slot : kLists) {
        ClipList& list = this->*slot.list;
        // The choice is made per list, never per clip: a scene list with a single entry is kept as
        // it is, and the asset's list is copied only into an empty one.
        if (list.empty() && clipList) list = (*clipList).*slot.fromAsset;
        if (list.empty()) log::error(std::string("GuideVoiceReference: the list ") + slot.name + " has no clips");
    }
}

audio::AudioClipPtr GuideVoiceReference::clipFor(int language, int index) const {
    if (language < 0 || language >= static_cast<int>(std::size(kLists))) {
        log::error("GuideVoiceReference: no guide clip list for language " + std::to_string(language));
        return nullptr;
    }
    const ListSlot& slot = kLists[language];
    const ClipList& list = this->*slot.list;
    // The order of the tests matters: the entry is read only once the index is known to be in
    // range. In a list of 10 clips, 0 to 9 pass the range tests, and an entry that is null still
    // counts as missing.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(index)]) {
        log::error("GuideVoiceReference: no guide clip " + std::to_string(index) + " in " + slot.name + " (" +
                   std::to_string(list.size()) + " clips)");
        return nullptr;
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace qv::app
