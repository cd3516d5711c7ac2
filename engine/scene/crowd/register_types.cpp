// The crowd in the type registry. Scenarios read whether it runs, its size and steps, and the
// density and walking speed at the pilgrim; scene data sets the editor fields.
#include "engine/scene/crowd/register_types.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/crowd/crowd_root.h"

namespace qv {

// Binds names to the crowd's enums, then to the records, then to CrowdRoot, whose fields are made
// of them: densityMap is a list of CrowdBand, and nearParts a list of CrowdFigurePart, which in
// turn holds both enums. Settings are bound as member pointers, while live state goes through
// getters that take a const CrowdRoot.
void registerCrowdTypes() {
    // The numbers are written by hand and must match the enumerators in crowd_root.h; an
    // enumerator added there needs its own pair here to have a name.
    registerEnum<CrowdPaint>("CrowdPaint", {{"Garment", 0}, {"Skin", 1}, {"Own", 2}});
    registerEnum<CrowdFigure>("CrowdFigure", {{"Man", 0}, {"Woman", 1}});
    registerRecord<CrowdBand>("CrowdBand")
        .field("inner", &CrowdBand::inner)
        .field("outer", &CrowdBand::outer)
        .field("weight", &CrowdBand::weight);
    registerRecord<CrowdFigurePart>("CrowdFigurePart")
        .field("modelPath", &CrowdFigurePart::modelPath)
        .field("mesh", &CrowdFigurePart::mesh)
        .field("figure", &CrowdFigurePart::figure)
        .field("paint", &CrowdFigurePart::paint)
        .field("color", &CrowdFigurePart::color);
    // The size, seed, threads, shares, colours and parts are taken in start(), so a count of 500
    // set while 35000 walk changes nothing until the object is disabled and enabled again, and not
    // even then if setRunSize() gave a size. The level-of-detail settings are read anew by each
    // drawView(). After a stop, agents and densityAtPlayer read 0 and speedFactorAtPlayer 1, but
    // steps keeps its last count until the next start.
    registerType<CrowdRoot>("CrowdRoot")
        .field("count", &CrowdRoot::count)
        .field("seed", &CrowdRoot::seed)
        .field("threads", &CrowdRoot::threads)
        .field("stepSeconds", &CrowdRoot::stepSeconds)
        .field("densityMap", &CrowdRoot::densityMap)
        .field("navMesh", &CrowdRoot::navMesh)
        .field("tawafShare", &CrowdRoot::tawafShare)
        .field("menShare", &CrowdRoot::menShare)
        .field("ihramColor", &CrowdRoot::ihramColor)
        .field("abayaColors", &CrowdRoot::abayaColors)
        .field("skinColors", &CrowdRoot::skinColors)
        .field("nearParts", &CrowdRoot::nearParts)
        .field("groundHeight", &CrowdRoot::groundHeight)
        .field("player", &CrowdRoot::player)
        .field("playerRadius", &CrowdRoot::playerRadius)
        .field("slowestShare", &CrowdRoot::slowestShare)
        .field("crowdSound", &CrowdRoot::crowdSound)
        .field("quietVolume", &CrowdRoot::quietVolume)
        .field("fullDensity", &CrowdRoot::fullDensity)
        .field("nearCount", &CrowdRoot::nearCount)
        .field("nearDistance", &CrowdRoot::nearDistance)
        .field("midCount", &CrowdRoot::midCount)
        .field("midDistance", &CrowdRoot::midDistance)
        .field("farCount", &CrowdRoot::farCount)
        .field("farDistance", &CrowdRoot::farDistance)
        .readOnly<bool>("running", [](const CrowdRoot& c) { return c.running(); })
        .readOnly<int>("agents", [](const CrowdRoot& c) { return c.agents(); })
        .readOnly<double>("steps", [](const CrowdRoot& c) { return double(c.steps()); })
        .readOnly<float>("densityAtPlayer", [](const CrowdRoot& c) { return c.densityAtPlayer(); })
        .readOnly<float>("speedFactorAtPlayer", [](const CrowdRoot& c) { return c.speedFactorAtPlayer(); });
}

}  // namespace qv
