// Small component types, records and an asset class for the data loader's tests, registered
// under names of their own ("Ld...") so that they never meet the engine's real UI types in the
// shared type registry. The fixture data under tests/fixtures/data/ is written against them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace ldtest {

using namespace qv;

// Supplies the enum, records, assets and components that the loader tests fill from JSON, and the
// fixture that makes them usable. registerLoaderTestTypes ties each JSON name to a C++ member, so
// the loader can set fields without knowing the structs. FixtureDataRoot runs that registration,
// points the data root at the fixtures and resets the asset cache and the clip counter; its
// destructor undoes the root and the cache. The registry, the root, the cache and the counter are
// shared by the process, so one fixture should be alive at a time.
enum class LdLanguage { Arabic = 0, English = 1, Indonesian = 2, Urdu = 3 };

struct LdClip {
    std::string path;
};

struct LdWordTranslation {
    LdLanguage country = LdLanguage::Arabic;
    std::string meaning;
};
struct LdWord {
    std::string word;
    std::vector<LdWordTranslation> wordTranslation;
};
struct LdWordDatabase {
    std::vector<LdWord> database;
    int successfullDownloaded = 0;
    LdLanguage sourceLanguage = LdLanguage::Arabic;
};
// A data asset that can hold another of its own type, which is what lets fixture files form a
// chain or a cycle.
struct LdChain {
    std::string name;
    std::shared_ptr<LdChain> next;
};

struct LdMapsLanguage {
    Ref<GameObject> map;
};
struct LdMapsGender {
    std::vector<LdMapsLanguage> mapsLanguage;
};

struct LdSlider : Component {
    float value = 0;
};
struct LdLabel : Component {
    std::string text;
    Color color;
};
struct LdSelectable : Component {
    bool interactable = true;
};
// The base class lets the tests set an inherited field and point a Ref<LdSelectable> at a button.
struct LdButton : LdSelectable {
    Ref<LdLabel> caption;
};
struct LdLoadingPanel : Component {
    Ref<LdSlider> loadingSlider;
};
struct LdMap : Component {
    LdLanguage language = LdLanguage::Arabic;
    // Starts at -1 because 0 is a real level in the fixtures; a level that was never set cannot
    // pass for the first map's.
    int level = -1;
    Ref<LdLabel> title;
    Ref<GameObject> closeButton;
};
// Gathers one field of many shapes in a single component: references, records nested in arrays, an
// array of references, an enum, numbers, a vector and a reference to a base class.
struct LdPanels : Component {
    Ref<GameObject> ControlsPanel;
    std::vector<LdMapsGender> mapsUmrra;
    std::vector<Ref<GameObject>> instanceManager;
    LdLanguage language = LdLanguage::Arabic;
    int count = 0;
    double ratio = 0;
    Vec3 offset{0, 0, 0};
    Ref<LdLabel> firstTitle;
    Ref<LdSelectable> selectable;
};
struct LdVoice : Component {
    std::shared_ptr<LdClip> clip;
    std::vector<std::shared_ptr<LdClip>> clips;
    std::shared_ptr<LdWordDatabase> database;
};
struct LdCounter : Component {
    int limit = 0;
    int updates = 0;
    void onUpdate() override { ++updates; }
};

// How often the test clip loader ran, by path: the cache must keep it to once per path.
inline std::map<std::string, int>& clipLoads() {
    static std::map<std::string, int> loads;
    return loads;
}

// Runs again for each FixtureDataRoot, so the registrations must bear being repeated in one
// process. A field marked Required makes a load fail when the data leaves it unset, null or, for
// an array, empty.
inline void registerLoaderTestTypes() {
    registerEnum<LdLanguage>("LdLanguage", {{"Arabic", 0}, {"English", 1}, {"Indonesian", 2}, {"Urdu", 3}});
    registerRecord<LdWordTranslation>("LdWordTranslation")
        .field("country", &LdWordTranslation::country)
        .field("meaning", &LdWordTranslation::meaning);
    registerRecord<LdWord>("LdWord").field("word", &LdWord::word).field("wordTranslation", &LdWord::wordTranslation);
    registerRecord<LdWordDatabase>("LdWordDatabase")
        .field("database", &LdWordDatabase::database)
        .field("successfullDownloaded", &LdWordDatabase::successfullDownloaded)
        .field("sourceLanguage", &LdWordDatabase::sourceLanguage);
    registerRecord<LdChain>("LdChain").field("name", &LdChain::name).field("next", &LdChain::next);
    registerRecord<LdMapsLanguage>("LdMapsLanguage").field("map", &LdMapsLanguage::map, Required);
    registerRecord<LdMapsGender>("LdMapsGender").field("mapsLanguage", &LdMapsGender::mapsLanguage);

    registerType<LdSlider>("LdSlider").field("value", &LdSlider::value);
    registerType<LdLabel>("LdLabel").field("text", &LdLabel::text).field("color", &LdLabel::color);
    registerType<LdSelectable>("LdSelectable").field("interactable", &LdSelectable::interactable);
    // Naming the base makes its registered fields settable on a button, such as interactable.
    registerType<LdButton>("LdButton").base<LdSelectable>("LdSelectable").field("caption", &LdButton::caption);
    registerType<LdLoadingPanel>("LdLoadingPanel").field("loadingSlider", &LdLoadingPanel::loadingSlider, Required);
    registerType<LdMap>("LdMap")
        .field("language", &LdMap::language)
        .field("level", &LdMap::level)
        .field("title", &LdMap::title, Required)
        .field("closeButton", &LdMap::closeButton);
    registerType<LdPanels>("LdPanels")
        .field("ControlsPanel", &LdPanels::ControlsPanel, Required)
        .field("mapsUmrra", &LdPanels::mapsUmrra, Required)
        .field("instanceManager", &LdPanels::instanceManager)
        .field("language", &LdPanels::language)
        .field("count", &LdPanels::count)
        .field("ratio", &LdPanels::ratio)
        .field("offset", &LdPanels::offset)
        .field("firstTitle", &LdPanels::firstTitle)
        .field("selectable", &LdPanels::selectable);
    registerType<LdVoice>("LdVoice")
        .field("clip", &LdVoice::clip)
        .field("clips", &LdVoice::clips)
        .field("database", &LdVoice::database);
    registerType<LdCounter>("LdCounter")
        .field("limit", &LdCounter::limit)
        .readOnly<int>("updates", [](const LdCounter& c) { return c.updates; });

    registerClassName<LdClip>("LdClip");
    registerAssetLoader<LdClip>([](const std::string& path, std::string& error) -> std::shared_ptr<LdClip> {
        // Counted before the outcome is known, so a failed attempt counts as well. Tests rely on
        // that to see that a missing clip was tried once.
        ++clipLoads()[path];
        // No file is touched: a path containing "missing" fails and another succeeds, so the
        // fixtures need no media.
        if (path.find("missing") != std::string::npos) {
            error = "no clip at " + path;
            return nullptr;
        }
        return std::make_shared<LdClip>(LdClip{path});
    });
}

// Points the data root at tests/fixtures/data for the test's lifetime.
class FixtureDataRoot {
public:
    FixtureDataRoot() {
        registerLoaderTestTypes();
        // The root changes before the cache is emptied. Assets are cached by a path relative to
        // the root, so an entry kept from another root could answer for a fixture of the same
        // name.
        assets::setDataRoot(std::string(QV_FIXTURES_DIR) + "/data");
        assets::clearAssetCache();
        clipLoads().clear();
    }
    // Clearing the setter's root brings back the fallback, and clearing the cache keeps fixture
    // assets from reaching a later test that uses the same path.
    ~FixtureDataRoot() {
        assets::setDataRoot("");
        assets::clearAssetCache();
    }
};

}  // namespace ldtest
