// CrowdRoot: the crowd's life with its object, its steps, and what it hands the pilgrim, the
// crowd sound and the drawing.
#include "engine/scene/crowd/crowd_root.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/assets/data_root.h"
#include "engine/assets/model_library.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/crowd/crowd.h"
#include "engine/crowd/nav_mesh.h"
#include "engine/scene/crowd/crowd_poses.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/physics/character_walker.h"

namespace qv {
namespace {

// The crowd draws appearances from a byte.
constexpr std::size_t kMostLooks = 255;
// A pilgrim moved to a start point jumps; the crowd should not read that as a sprint.
constexpr float kFastestPlayer = 3.0f;
// How quickly the murmur follows the density, per crowd step.
constexpr float kSoundFollow = 0.25f;

Color hex(std::uint32_t rgb) {
    return Color{float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, 1};
}

// A small spread of heights, the same for the same look in every run.
float heightOf(std::size_t look, float base) {
    const std::uint32_t h = std::uint32_t(look) * 2654435761u;
    return base + (float((h >> 8) & 0xff) / 255.0f - 0.5f) * 0.1f;
}

}  // namespace

CrowdRoot::CrowdRoot() {
    // Abayas are mostly black, with the greys, browns, blues and whites of groups who travel
    // together.
    abayaColors = {hex(0x17171B), hex(0x202027), hex(0x141414), hex(0x3A3D4A),
                   hex(0x4E4038), hex(0xEDEBE4), hex(0x2F4058), hex(0x5B5E66)};
    skinColors = {hex(0xE0B896), hex(0xC48E6A), hex(0xA86F4C), hex(0x8A5A3C), hex(0x5E3B28)};
    // Men in the ihram as in the Tawaf (the right shoulder bare), women in the abaya and hijab
    // (whose hair hardly shows under it); the garments first, so that the body beneath them is
    // hidden before it is shaded.
    const std::string man = "media/models/pilgrim_male.glb", woman = "media/models/pilgrim_female.glb";
    const Color white{1, 1, 1, 1};
    nearParts = {
        {man, "Izar", CrowdFigure::Man, CrowdPaint::Garment, white},
        {man, "Rida_Idtiba", CrowdFigure::Man, CrowdPaint::Garment, white},
        {man, "Body", CrowdFigure::Man, CrowdPaint::Skin, white},
        {man, "Hair", CrowdFigure::Man, CrowdPaint::Own, hex(0x2A211C)},
        {man, "Sandals", CrowdFigure::Man, CrowdPaint::Own, hex(0x5A3E2B)},
        {woman, "Abaya", CrowdFigure::Woman, CrowdPaint::Garment, white},
        {woman, "Hijab", CrowdFigure::Woman, CrowdPaint::Garment, white},
        {woman, "Body", CrowdFigure::Woman, CrowdPaint::Skin, white},
        {woman, "Sandals", CrowdFigure::Woman, CrowdPaint::Own, hex(0x3B2A20)},
    };
}

CrowdRoot::~CrowdRoot() = default;

DrawKind CrowdRoot::drawKind() {
    static const DrawKind kind = drawKindNamed("CrowdRoot");
    return kind;
}

int CrowdRoot::agents() const {
    return crowd_ ? int(crowd_->size()) : 0;
}

float CrowdRoot::densityAt(Vec2 ground) const {
    return crowd_ ? crowd_->densityAt(ground) : 0.0f;
}

void CrowdRoot::onEnable() {
    start();
}

void CrowdRoot::onDisable() {
    stop();
}

void CrowdRoot::buildPalette(std::vector<float>& weights) {
    palette_.clear();
    weights.clear();
    const std::vector<Color> skins = skinColors.empty() ? std::vector<Color>{hex(0xC48E6A)} : skinColors;
    const float men = std::clamp(menShare, 0.0f, 1.0f);
    const std::size_t abayas = abayaColors.size();
    // Every look is a figure, a garment and a skin; the crowd draws each look by its weight.
    auto add = [&](CrowdFigure figure, Color garment, Color skin, float weight) {
        if (palette_.size() >= kMostLooks || !(weight > 0)) return;
        const float base = figure == CrowdFigure::Man ? 1.0f : 0.97f;
        palette_.push_back({garment, skin, figure, heightOf(palette_.size(), base)});
        weights.push_back(weight);
    };
    for (const Color& skin : skins) add(CrowdFigure::Man, ihramColor, skin, men / float(skins.size()));
    for (const Color& abaya : abayaColors)
        for (const Color& skin : skins)
            add(CrowdFigure::Woman, abaya, skin, (1.0f - men) / float(abayas * skins.size()));
    if (palette_.empty()) add(CrowdFigure::Man, ihramColor, skins.front(), 1.0f);
}

void CrowdRoot::resolveModels() {
    nearModels_.clear();
    // Each figure's model is the one its first part names.
    std::string paths[2];
    for (const CrowdFigurePart& part : nearParts) {
        const std::size_t f = part.figure == CrowdFigure::Woman ? 1 : 0;
        auto figure = std::find_if(nearModels_.begin(), nearModels_.end(),
                                   [&](const CrowdFigureModel& m) { return m.figure == part.figure; });
        if (figure == nearModels_.end()) {
            // A model that cannot be read has logged why once; its figure is drawn simple.
            std::shared_ptr<const assets::Model> model = assets::loadModel(part.modelPath);
            if (!model) continue;
            nearModels_.push_back({});
            figure = nearModels_.end() - 1;
            figure->model = std::move(model);
            figure->figure = part.figure;
            paths[f] = part.modelPath;
        }
        if (paths[f] != part.modelPath) {
            log::error("The crowd's near figure part " + part.mesh + " of " + part.modelPath +
                       " is left out: its figure is drawn from " + paths[f]);
            continue;
        }
        const std::vector<assets::ModelMesh>& meshes = figure->model->meshes;
        const auto mesh = std::find_if(meshes.begin(), meshes.end(),
                                       [&](const assets::ModelMesh& m) { return m.name == part.mesh; });
        if (mesh == meshes.end()) {
            log::error("The crowd's near figures have no part " + part.mesh + ": " + part.modelPath +
                       " has no mesh of that name");
            continue;
        }
        figure->parts.push_back({int(mesh - meshes.begin()), part.paint, part.color});
    }
    std::erase_if(nearModels_, [](CrowdFigureModel& m) {
        std::string why;
        if (!m.parts.empty() && sampleCrowdPoses(m, why)) {
            makeCrowdModel(m);
            return false;
        }
        if (!why.empty()) log::error("The crowd's near figures of " + m.model->name + " are drawn simple: " + why);
        return true;
    });
}

void CrowdRoot::start() {
    if (crowd_) return;
    const int size = runSize_.value_or(count);
    if (size <= 0) return;
    // A step that does not move game time on would never let the fixed steps go by.
    if (!(stepSeconds >= 0.01f && stepSeconds <= 1.0f)) {
        log::error("The crowd on " + gameObject()->path() + " cannot start: its step of " +
                   std::to_string(stepSeconds) + " s is not between 0.01 and 1 s");
        return;
    }
    crowd::CrowdConfig config;
    config.count = size;
    config.seed = std::uint64_t(std::uint32_t(seed));
    config.stepSeconds = stepSeconds;
    config.threads = std::max(threads, 1);
    for (const CrowdBand& band : densityMap) config.bands.push_back({band.inner, band.outer, band.weight});
    config.tawafShare = std::clamp(tawafShare, 0.0f, 1.0f);
    if (!navMesh.empty()) {
        std::string why;
        config.nav = crowd::NavMesh::load(assets::dataPath(navMesh), why);
        if (!config.nav) log::error("The crowd walks without its floor's routes: " + navMesh + ": " + why);
    }
    buildPalette(config.appearanceWeights);
    try {
        crowd_ = std::make_unique<crowd::Crowd>(config);
    } catch (const std::invalid_argument& e) {
        log::error("The crowd on " + gameObject()->path() + " cannot start: " + e.what());
        return;
    }
    resolveModels();
    sinceStep_ = 0.0;
    steps_ = 0;
    stepping_ = false;
    lastStepTime_ = Time::time;
    hasPlayerPosition_ = false;
    soundShare_ = -1.0f;
    drawn_.show(*this, drawKind());
    log::info("The crowd walks: " + std::to_string(size) + " pilgrims");
}

void CrowdRoot::stop() {
    drawn_.hide();
    if (!crowd_) return;
    if (stepping_) crowd_->finishStep();
    stepping_ = false;
    crowd_.reset();
    nearModels_.clear();
    densityAtPlayer_ = 0.0f;
    speedFactorAtPlayer_ = 1.0f;
    // What the crowd changed goes back to how it was.
    if (slowedWalker_ && player)
        if (CharacterWalker* walker = player->GetComponent<CharacterWalker>()) walker->speedScale = 1.0f;
    slowedWalker_ = false;
    if (soundShare_ >= 0 && crowdSound)
        if (AudioSource* source = crowdSound->GetComponent<AudioSource>()) {
            source->volume = soundVolume_;
            source->state().setVolume(soundVolume_);
        }
    soundShare_ = -1.0f;
    log::info("The crowd stops");
}

void CrowdRoot::onFixedUpdate() {
    if (!crowd_) return;
    sinceStep_ += Time::fixedDeltaTime;
    // Five steps of 0.02f fall short of 0.1f by a hair; a tolerance far below a fixed step keeps
    // them one crowd step.
    while (crowd_ && sinceStep_ + 1e-5 >= double(stepSeconds)) {
        sinceStep_ -= double(stepSeconds);
        stepCrowd();
    }
}

void CrowdRoot::stepCrowd() {
    // The step begun last time has had the frames since to run; its positions show from now.
    if (stepping_) {
        crowd_->finishStep();
        stepping_ = false;
        lastStepTime_ = Time::fixedTime;
        followDensity();
    }
    feedPlayer();
    crowd_->beginStep();
    stepping_ = true;
    ++steps_;
}

bool CrowdRoot::playerGround(Vec2& at) const {
    if (!player || !player->activeInHierarchy()) return false;
    const Vec3 p = player->transform().position();
    at = Vec2(p.x, p.z);
    return true;
}

void CrowdRoot::feedPlayer() {
    Vec2 at;
    if (!playerGround(at)) {
        crowd_->setPlayer(Vec2(0), Vec2(0), 0.0f);
        hasPlayerPosition_ = false;
        return;
    }
    Vec2 velocity(0);
    if (hasPlayerPosition_) {
        velocity = (at - Vec2(lastPlayerPosition_.x, lastPlayerPosition_.z)) / stepSeconds;
        const float speed = glm::length(velocity);
        if (speed > kFastestPlayer) velocity = Vec2(0);
    }
    lastPlayerPosition_ = Vec3(at.x, 0, at.y);
    hasPlayerPosition_ = true;
    crowd_->setPlayer(at, velocity, playerRadius);
}

void CrowdRoot::followDensity() {
    Vec2 at;
    if (playerGround(at)) {
        densityAtPlayer_ = crowd_->densityAt(at);
        speedFactorAtPlayer_ = std::max(crowd_->speedFactorAt(at), std::clamp(slowestShare, 0.0f, 1.0f));
        if (CharacterWalker* walker = player->GetComponent<CharacterWalker>()) {
            walker->speedScale = speedFactorAtPlayer_;
            slowedWalker_ = true;
        }
    }
    if (!crowdSound) return;
    AudioSource* source = crowdSound->GetComponent<AudioSource>();
    if (!source) return;
    // The listener is where the picture is seen from; without a camera, the pilgrim.
    Vec2 listener;
    if (const Camera* eye = Camera::drawn()) {
        const Vec3 p = eye->transform().position();
        listener = Vec2(p.x, p.z);
    } else if (!playerGround(listener)) {
        return;
    }
    if (soundShare_ < 0) {
        soundVolume_ = source->volume;
        soundShare_ = quietVolume;
    }
    const float full = std::max(fullDensity, 1e-3f);
    const float wanted =
        quietVolume + (1.0f - quietVolume) * std::clamp(crowd_->densityAt(listener) / full, 0.0f, 1.0f);
    soundShare_ += (wanted - soundShare_) * kSoundFollow;
    source->volume = soundVolume_ * soundShare_;
    source->state().setVolume(source->volume);
}

CrowdDrawView CrowdRoot::drawView() const {
    CrowdDrawView v;
    if (!crowd_) return v;
    v.previous = crowd_->previousPositions();
    v.current = crowd_->positions();
    v.velocity = crowd_->velocities();
    v.appearance = crowd_->appearance();
    v.palette = palette_;
    v.nearModels = nearModels_;
    v.time = Time::time;
    v.blend = float(std::clamp((Time::time - lastStepTime_) / double(stepSeconds), 0.0, 1.0));
    v.groundHeight = groundHeight;
    if (player && player->activeInHierarchy()) {
        v.hasPilgrim = true;
        v.pilgrim = player->transform().position();
    }
    v.nearCount = nearCount;
    v.nearDistance = nearDistance;
    v.midCount = midCount;
    v.midDistance = midDistance;
    v.farCount = farCount;
    v.farDistance = farDistance;
    return v;
}

}  // namespace qv
