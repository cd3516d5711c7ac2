// The crowd of pilgrims: tens of thousands of walkers on the ground plane, stepped at a fixed
// rate on a pool of worker threads. It knows nothing of scenes or drawing: a scene component
// builds a CrowdConfig, calls step() (or beginStep()/finishStep()) on its own clock and reads the
// flat arrays back to draw. The same config and seed give the same positions whatever the
// number of threads.
//
// Coordinates: the ground plane (x, z) of the scene, as glm::vec2(x, z), in metres; the Kaaba's
// middle is layout.kaabaCentre. "Counter-clockwise seen from above" is the way the angle
// atan2(z, x) grows (+X towards +Z), the Kaaba on the walker's left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace qv::crowd {

class NavMesh;
class CrowdState;

// A static obstacle on the ground plane. Walkers keep their radius clear of it.
struct Obstacle {
    enum class Shape : uint8_t { Box, Capsule, Edge };
    Shape shape = Shape::Capsule;
    // Box: a is the centre, b the half size along the box's own axes, angle its turn (radians,
    // from +X towards +Z). Capsule: the segment a..b swept by radius (a == b is a circle).
    // Edge: the floor's edge a..b, the floor on the side where cross(b - a, p - a) > 0; a walker
    // pushed over it is pushed back (it is solid to radius deep straight behind it).
    glm::vec2 a{0}, b{0};
    float radius = 0;
    float angle = 0;

    static Obstacle box(glm::vec2 centre, glm::vec2 halfSize, float angle = 0);
    static Obstacle circle(glm::vec2 centre, float radius);
    static Obstacle wall(glm::vec2 from, glm::vec2 to, float halfThickness);
    static Obstacle edge(glm::vec2 from, glm::vec2 to, float depth = 0.9f);
    // Distance from p to the obstacle's edge: negative inside.
    float distance(glm::vec2 p) const;
};

// The places of the Haram that the routes need. The defaults are those of the gameplay scene
// (data/scenes/Makka.json); a component may fill them from the scene's objects instead.
struct HaramLayout {
    glm::vec2 kaabaCentre{0, 0};
    // Half the Kaaba's footprint with its marble base, along x and z.
    glm::vec2 kaabaHalfSize{5.9f, 6.85f};
    // The Black Stone corner: the Tawaf's laps are counted across the line from the Kaaba's
    // middle through it, outwards.
    glm::vec2 blackStone{5.67f, -6.62f};
    // Hijr Ismail: a half circle wall on the +Z side (centre, inner and outer radius), with
    // straight ends back to the Kaaba's face, which stop at hijrEndZ (the openings, closed to the crowd).
    glm::vec2 hijrCentre{0, 10.6f};
    float hijrInner = 4.25f, hijrOuter = 5.75f, hijrEndZ = 8.75f;
    glm::vec2 maqam{16.3f, -3};
    float maqamRadius = 0.75f;
    // The Mataf's open floor around the Kaaba, out to its arcades.
    float matafRadius = 44;
    // Where walkers come in and go out: in the halls behind the porticoes, every 45 degrees
    // from 3.75, where the floor is open 5 to 6 m round: at 60 m on the axes, and at 74 m in
    // the halls' corners (at 64 m there a pier of the portico's corner stands 1.5 m off).
    // Empty: walkers neither come nor go, the laps done they start again on the ring.
    std::vector<glm::vec2> gates{{59.872f, 3.924f},   {48.792f, 55.636f},   {-3.924f, 59.872f}, {-55.636f, 48.792f},
                                 {-59.872f, -3.924f}, {-48.792f, -55.636f}, {3.924f, -59.872f}, {55.636f, -48.792f}};

    // The obstacles this layout implies: the Kaaba, Hijr Ismail's wall (with its openings
    // closed: the crowd walks round it) and the Maqam.
    std::vector<Obstacle> obstacles() const;
};

// A band of the Tawaf: walkers on it keep to a lane radius drawn evenly between inner and
// outer (metres from the Kaaba's middle); weight is its share of the Tawaf walkers, so bands
// with more weight per square metre are denser. This is the crowd's density map.
struct RingBand {
    float inner = 10, outer = 60;
    float weight = 1;
};

struct CrowdConfig {
    int count = 35000;
    uint64_t seed = 1;
    // The fixed step; positions() is this far ahead of previousPositions().
    float stepSeconds = 0.1f;
    // Worker threads (1 or more). The result does not depend on it.
    int threads = 2;
    float agentRadius = 0.25f;
    // Preferred walking speeds on an empty floor, drawn evenly between these (m/s).
    float minSpeed = 1.0f, maxSpeed = 1.3f;
    // How far a walker looks for others to avoid (m).
    float neighbourDistance = 2.5f;
    // The share of walkers doing the Tawaf; the others walk between gates through the arcades
    // (only with a nav mesh: without one everyone does the Tawaf).
    float tawafShare = 1.0f;
    // The density map of the Tawaf. Empty: one band, 10 to 60 m.
    std::vector<RingBand> bands;
    // The mix of appearances: appearance()[i] is an index into this list, drawn by weight
    // (e.g. 0 a man in ihram, 1.. a woman in an abaya of colour k; the meaning is the caller's).
    std::vector<float> appearanceWeights{1.0f};
    // Laps of a Tawaf before a walker leaves towards the Maqam or a gate. When a walker has
    // left, a new one comes in at a gate in its slot, so size() stays count.
    int laps = 7;
    HaramLayout layout;
    // Routes through the arcades and from the gates follow this mesh; optional.
    std::shared_ptr<const NavMesh> nav;
    // Columns, walls and anything else, in addition to layout.obstacles() and the nav mesh's
    // outline.
    std::vector<Obstacle> obstacles;
};

// What a walker is doing.
enum class Activity : uint8_t {
    Joining,   // walking from a gate to the Tawaf
    Tawaf,     // circling the Kaaba
    Leaving,   // done, walking to the Maqam or a gate
    Strolling  // walking through the arcades between gates
};

class Crowd {
public:
    // Places count walkers, spread by the density map, already walking. A config that cannot be
    // used (count < 0, threads < 1, stepSeconds <= 0, radii or speeds not above 0, an empty mix)
    // throws std::invalid_argument saying which.
    explicit Crowd(const CrowdConfig& config);
    ~Crowd();
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    // One fixed step. Allocates nothing. Same as beginStep() then finishStep().
    void step();
    // The step on the workers while the caller draws: until finishStep() positions(),
    // previousPositions(), velocities() and appearance() keep the last finished step and may
    // be read; the other calls wait for finishStep() (setPlayer() is ignored meanwhile).
    void beginStep();
    void finishStep();

    std::size_t size() const;
    // Steps taken since construction.
    uint64_t steps() const;
    float stepSeconds() const;

    // Per walker, index i the same in every array, valid until the next step() / finishStep().
    // positions() is the state after the last step, previousPositions() the one before:
    // draw mix(previous, current, t) with t the fraction of the step elapsed. A slot whose
    // walker has just come in has previous == current (no slide across the floor).
    std::span<const glm::vec2> positions() const;
    std::span<const glm::vec2> previousPositions() const;
    std::span<const glm::vec2> velocities() const;  // m/s, for facing and the walk cycle's pace
    std::span<const uint8_t> appearance() const;
    std::span<const Activity> activities() const;
    // Laps of the Tawaf completed by each walker, counted across the Black Stone line (for a
    // stroller, the legs of his walk so far).
    std::span<const uint8_t> lapsDone() const;
    // Walkers who left and were replaced since construction.
    uint64_t replaced() const;

    // The user's pilgrim: an agent the others avoid (it is not moved by the crowd). Call before
    // a step; radius 0 removes it.
    void setPlayer(glm::vec2 position, glm::vec2 velocity, float radius);

    // People per square metre near p (within about 2 m), from the last step.
    float densityAt(glm::vec2 p) const;
    // The walking speed at p as a share (0..1) of the speed on an empty floor, from the density
    // there and the walking fundamental diagram.
    float speedFactorAt(glm::vec2 p) const;

    // Bytes held by the crowd (its arrays, grid and routes), for the memory figures.
    std::size_t bytesUsed() const;

private:
    std::unique_ptr<CrowdState> state_;
};

// The walking fundamental diagram (Weidmann): the share of the free walking speed kept at a
// density of people per square metre; 0 at and above the jam density of 5.4 per m^2.
float speedShareAtDensity(float peoplePerSquareMetre);

}  // namespace qv::crowd
