// CrowdRoot: the crowd of walking pilgrims, on the object that the gameplay scene switches on
// in both play modes. The crowd service (engine/crowd) is built when the object is activated and
// let go when it is deactivated, so that a scene that never switches the object on (the start
// and main scenes, a headless start) never pays for it. While live it:
//  - steps the crowd at the crowd's own step (0.1 s) from the engine's fixed steps, so the same
//    input gives the same crowd whatever the frame rate; a step runs on the crowd's workers
//    while the frame goes on and is taken up at the next step, so the drawing shows the last
//    two finished steps;
//  - tells the crowd where the user's pilgrim is and how fast it moves, so that the others make
//    room for it, and slows the pilgrim's walker where the crowd is dense;
//  - turns the crowd sound up where the crowd is dense near the listener, down where it thins;
//  - shows one render instance for the whole crowd, which the drawing layer's crowd drawer reads
//    through drawView(): positions of the last two steps and how far the frame is between them,
//    each agent's look, and the rigged models of the nearest figures with the poses of their
//    walk and their standing, sampled once when the crowd starts (crowd_poses.h). No scene
//    object per agent.
// The size comes from the run (--crowd N, the settings file) through setRunSize(); `count` is
// the size when the run gives none.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/model.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/render_instances.h"

namespace qv {

namespace crowd {
class Crowd;
}

// How a part of a figure takes its colour.
enum class CrowdPaint : std::int32_t {
    Garment = 0,  // the figure's garment: ihram white, or the abaya's colour
    Skin = 1,     // the figure's skin tone
    Own = 2,      // the part's own colour (hair, sandals)
};

enum class CrowdFigure : std::int32_t { Man = 0, Woman = 1 };

// One part of a near figure: a mesh of a rigged model (a glTF binary) and how it is painted.
// The parts of one figure share its model, whose "walk" and "idle" clips move them.
struct CrowdFigurePart {
    std::string modelPath;
    std::string mesh;
    CrowdFigure figure = CrowdFigure::Man;
    CrowdPaint paint = CrowdPaint::Garment;
    Color color{1, 1, 1, 1};

    bool operator==(const CrowdFigurePart&) const = default;
};

// A band of the density map: a ring of the Tawaf between two distances from the Kaaba's middle
// (metres) and its share of the walkers; a band with more share per square metre is denser.
struct CrowdBand {
    float inner = 10.0f;
    float outer = 60.0f;
    float weight = 1.0f;

    bool operator==(const CrowdBand&) const = default;
};

// One look an agent can have. Palette entries are drawn in proportion to the mix.
struct CrowdLook {
    Color garment{1, 1, 1, 1};
    Color skin{0.7f, 0.5f, 0.4f, 1};
    CrowdFigure figure = CrowdFigure::Man;
    float height = 1.0f;  // a scale of the figure's model, about 1
};

// A near figure's model resolved, with its parts and the poses it is drawn in.
struct CrowdFigureModel {
    std::shared_ptr<const assets::Model> model;
    CrowdFigure figure = CrowdFigure::Man;
    struct Part {
        int mesh = -1;  // into model->meshes
        CrowdPaint paint = CrowdPaint::Garment;
        Color color{1, 1, 1, 1};
    };
    std::vector<Part> parts;
    // The skin the parts share, and its joint matrices in each pose, `joints` a pose: the walk's
    // `walkPoses` evenly over its cycle, then the standing's `idlePoses` likewise (at least one
    // pose in all: the rest pose when the model has neither clip).
    int skin = 0;
    int joints = 0;
    std::vector<glm::mat4> poses;
    int walkPoses = 0, idlePoses = 0;
    float walkSeconds = 1.0f, idleSeconds = 1.0f;
    // The ground one walk cycle covers at the model's own size, from the planted foot's way
    // back: an agent walking at v metres a second goes v / walkMetres cycles a second, so its
    // feet do not slide.
    float walkMetres = 1.4f;
};

// What the drawing reads each frame; spans into the live crowd, valid until its next step.
struct CrowdDrawView {
    std::span<const Vec2> previous;            // ground positions (x, z) at the step before the last
    std::span<const Vec2> current;             // ... at the last step
    std::span<const Vec2> velocity;            // metres per second, at the last step
    std::span<const std::uint8_t> appearance;  // per agent, taken modulo the palette's size
    std::span<const CrowdLook> palette;
    std::span<const CrowdFigureModel> nearModels;  // at most one per figure
    float blend = 1.0f;                            // 0: previous, 1: current
    double time = 0.0;                             // game seconds, for the walk cycles
    // Where the user's pilgrim stands, when there is one: nobody standing between a nearby eye
    // and the pilgrim is drawn, so that the user always sees the figure they steer.
    bool hasPilgrim = false;
    Vec3 pilgrim{0};
    float groundHeight = 0.0f;
    // The levels of detail, CrowdRoot's own settings (below) as they are this frame.
    int nearCount = 0;
    float nearDistance = 0.0f;
    int midCount = 0;
    float midDistance = 0.0f;
    int farCount = 0;
    float farDistance = 0.0f;
};

class CrowdRoot : public Component {
public:
    CrowdRoot();
    ~CrowdRoot() override;

    // Editor data.
    int count = 35000;  // the size when the run gives none
    int seed = 1;
    int threads = 2;
    float stepSeconds = 0.1f;
    std::vector<CrowdBand> densityMap;  // empty: the crowd's own
    // The walkable floor for the walks through the arcades (a data file); empty or unreadable:
    // everyone does the Tawaf.
    std::string navMesh;
    float tawafShare = 0.85f;  // of the crowd, the rest strolling through the arcades
    float menShare = 0.55f;    // of the crowd, the rest being women
    Color ihramColor{0.97f, 0.965f, 0.94f, 1};
    std::vector<Color> abayaColors;
    std::vector<Color> skinColors;
    std::vector<CrowdFigurePart> nearParts;
    float groundHeight = 0.04f;
    // The user's pilgrim; its walker (if it has one) is slowed in the crowd.
    Ref<GameObject> player;
    float playerRadius = 0.3f;
    // The least share of its speed the pilgrim keeps in the thickest crowd: people still edge
    // forward in a jam, and a user must never be stuck.
    float slowestShare = 0.3f;
    // The crowd's murmur; its volume follows the density near the listener.
    Ref<GameObject> crowdSound;
    float quietVolume = 0.3f;  // where nobody is near
    float fullDensity = 3.0f;  // people per m2 at which the murmur is at full volume
    // Levels of detail: the nearest `nearCount` within `nearDistance` m as full models, the
    // next `midCount` within `midDistance` m as a simple figure, the next `farCount` within
    // `farDistance` m as a flat outline, and the rest as dots.
    int nearCount = 24;
    float nearDistance = 15.0f;
    int midCount = 1000;
    float midDistance = 40.0f;
    int farCount = 3000;
    float farDistance = 70.0f;

    // The largest crowd a run may ask for: the Mataf at its fullest several times over.
    static constexpr int kMostAgents = 200000;
    // The run's crowd size (--crowd N, the settings file); unset: `count`.
    static void setRunSize(std::optional<int> size) { runSize_ = size; }
    static std::optional<int> runSize() { return runSize_; }

    // Live state.
    bool running() const { return crowd_ != nullptr; }
    int agents() const;
    // Steps begun since the crowd last started.
    std::int64_t steps() const { return steps_; }
    // The crowd's density (people per m2) and the walking speed factor at the pilgrim.
    float densityAtPlayer() const { return densityAtPlayer_; }
    float speedFactorAtPlayer() const { return speedFactorAtPlayer_; }
    float densityAt(Vec2 ground) const;
    // The crowd service, for tests and benchmarks; null while stopped.
    crowd::Crowd* service() { return crowd_.get(); }

    CrowdDrawView drawView() const;
    static DrawKind drawKind();

    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;

private:
    void start();
    void stop();
    // The looks and the weights the crowd draws them by, from the mix.
    void buildPalette(std::vector<float>& weights);
    void resolveModels();
    void stepCrowd();
    // The pilgrim's place on the ground; false when there is no live pilgrim.
    bool playerGround(Vec2& at) const;
    void feedPlayer();
    void followDensity();

    static inline std::optional<int> runSize_;

    std::unique_ptr<crowd::Crowd> crowd_;
    std::vector<CrowdLook> palette_;
    std::vector<CrowdFigureModel> nearModels_;
    RenderSlot drawn_;
    double sinceStep_ = 0.0;
    double lastStepTime_ = 0.0;
    std::int64_t steps_ = 0;
    Vec3 lastPlayerPosition_{0};
    bool hasPlayerPosition_ = false;
    float densityAtPlayer_ = 0.0f;
    float speedFactorAtPlayer_ = 1.0f;
    float soundVolume_ = 1.0f;  // the crowd sound's own volume, given back when stopped
    float soundShare_ = -1.0f;  // of that volume, followed smoothly; below 0: not taken yet
    bool slowedWalker_ = false;
    bool stepping_ = false;  // a step is under way on the workers
};

}  // namespace qv
