// The transform of a scene object: local position, rotation and scale, the parent link and
// the children in sibling order. World values are composed from the parents on each read.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace qv {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition{0, 0, 0};
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const;  // degrees
    void setEulerAngles(Vec3 degrees);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

    void LookAt(Vec3 target, Vec3 worldUp = kUp);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void Rotate(Vec3 eulerDegrees);
    void Translate(Vec3 delta) { setPosition(position() + delta); }

    // Hierarchy.
    Transform* parent() const;
    // Moves this object under `parent` (null: to the root of its scene). With
    // worldPositionStays the world position and rotation are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(const std::string& path) const;  // "Child/Grandchild"
    bool IsChildOf(const Transform* other) const;

    glm::mat4 localToWorldMatrix() const;

private:
    static std::vector<std::unique_ptr<GameObject>>* siblingsOf(GameObject* o);
    GameObject* owner_;
};

}  // namespace qv
