// ProtectCamera: keeps the third-person camera out of the Kaaba.
#include "app/cameras/ProtectCamera.h"

#include <string>

#include "app/shell/CharacterReference.h"
#include "app/state/GenderManager.h"
#include "engine/core/log.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/transform.h"

namespace qv::app {
namespace {

constexpr float kReach = 0.4f;
constexpr float kStandOff = 0.2f;
const std::string kNothingHit(97, 'D');

}  // namespace

void ProtectCamera::onStart() {
    // A scene without the layer guards layer 31, as the low five bits of -1 say.
    layerMask = static_cast<int>(1u << (static_cast<unsigned>(LayerMask::NameToLayer("Kabba")) & 31u));
    if (CharacterReference::instance && GenderManager::instance)
        player = Ref<GameObject>(CharacterReference::instance->Character(GenderManager::instance->currentIndex));
}

void ProtectCamera::onLateUpdate() {
    Transform& t = transform();
    const Vec3 from = t.position();
    const Vec3 sides[] = {t.right(), -t.right(), -t.forward(), t.forward()};
    for (const Vec3& side : sides) {
        if (!Physics::Raycast(from, side, hit, kReach, layerMask)) continue;
        // Every side stands the camera off the surface along its normal, which faces the
        // camera, the right-hand side too: backing away from the normal would push the camera
        // further into the wall it has just touched.
        t.setPosition(
            Vec3(hit.point.x + kStandOff * hit.normal.x, hit.point.y, hit.point.z + kStandOff * hit.normal.z));
        return;
    }
    log::debug(kNothingHit);
}

bool ProtectCamera::partOfPlayer(const RaycastHit& h) const {
    const Transform* hitTransform = h.transform();
    return player && hitTransform && hitTransform->IsChildOf(&player->transform());
}

bool ProtectCamera::Occluding(Vec3 targetFollow) {
    RaycastHit h;
    const int mask = ~LayerMask::GetMask({"Character"});
    if (!Physics::Linecast(targetFollow, transform().position(), h, mask)) return false;
    return h.collider && !h.collider->isTrigger && !partOfPlayer(h);
}

void ProtectCamera::OccludeRay(Vec3 targetFollow) {
    RaycastHit h;
    if (!Physics::Linecast(targetFollow, transform().position(), h, occlusionLayerMask)) return;
    if (!h.collider || h.collider->isTrigger || partOfPlayer(h)) return;
    transform().setPosition(Vec3(h.point.x + 0.1f * h.normal.x, -1.0f, h.point.z + 0.1f * h.normal.z));
}

}  // namespace qv::app
