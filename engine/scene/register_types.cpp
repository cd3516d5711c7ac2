// The scene layer's components in the type registry. Scenarios read `isPlaying` and `time` of
// an audio source and call its transport operations; scene data sets the editor fields.
#include "engine/scene/register_types.h"

#include "engine/scene/anim/register_types.h"
#include "engine/scene/audio_source.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/crowd/register_types.h"
#include "engine/scene/follow_camera.h"
#include "engine/scene/light.h"
#include "engine/scene/material.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/physics/register_physics_types.h"
#include "engine/scene/render_settings.h"
#include "engine/scene/skinned_mesh_renderer.h"
#include "engine/scene/video/register_types.h"

namespace qv {

// Fills the type registry that turns names in scene data into components, field values and method
// calls. Component types are tied to their names by member pointers, enums by a list of names and
// numbers. The scene file loader later creates components from such type records and writes
// checked values through the field entries, so this has to run before a scene is read. Changing a
// quoted name breaks the data and scenarios that use it, while renaming a C++ member only needs
// its pointer updated here.
void registerSceneTypes() {
    // Registering again would replace the type records that live components point to.
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a call made while they run returns at once too. It is a
    // plain bool without a lock, so calls must not overlap on several threads.
    registered = true;

    // Numbering starts at 1, so no name stands for 0.
    registerEnum<CameraClearFlags>("CameraClearFlags", {{"Skybox", 1}, {"SolidColor", 2}});
    registerType<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags);
    registerType<FollowCamera>("FollowCamera")
        .field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("lookHeight", &FollowCamera::lookHeight)
        .field("smoothing", &FollowCamera::smoothing)
        .field("followFacing", &FollowCamera::followFacing)
        .field("orbitSpeed", &FollowCamera::orbitSpeed)
        .method("SnapToTarget", &FollowCamera::SnapToTarget);

    // A Material is written inline on a renderer or kept as a shared data asset.
    registerRecord<Material>("Material")
        .field("color", &Material::color)
        .field("lit", &Material::lit)
        .field("texture", &Material::texture)
        .field("textureScale", &Material::textureScale)
        .field("tint", &Material::tint)
        .field("specular", &Material::specular)
        .field("castShadows", &Material::castShadows);
    // These names are what data may write for the enum; a new shape needs an entry here as well.
    registerEnum<PrimitiveType>("PrimitiveType",
                                {{"Box", 0}, {"Cylinder", 1}, {"Sphere", 2}, {"Plane", 3}, {"Capsule", 4}});
    registerType<MeshRenderer>("MeshRenderer")
        .field("mesh", &MeshRenderer::mesh)
        .field("meshPath", &MeshRenderer::meshPath)
        .field("material", &MeshRenderer::material)
        .field("sharedMaterial", &MeshRenderer::sharedMaterial);
    // A scenario reads the exposed blend shapes' weights and sets them as a garment sweep does.
    using S = SkinnedMeshRenderer;
    // The count getter receives a const object but blendShapeCount() is called on a non-const one,
    // hence the cast. Weights go through methods taking arguments, as there is no single member to
    // bind.
    registerType<S>("SkinnedMeshRenderer")
        .field("modelPath", &S::modelPath)
        .field("meshName", &S::meshName)
        .field("meshes", &S::meshes)
        .field("material", &S::material)
        .readOnly<int>("blendShapeCount", [](const S& s) { return const_cast<S&>(s).blendShapeCount(); })
        .method("GetBlendShapeWeight", &S::GetBlendShapeWeight)
        .method("SetBlendShapeWeight", &S::SetBlendShapeWeight)
        .method("GetBlendShapeName", &S::GetBlendShapeName)
        .method("ResetPose", &S::ResetPose);
    registerType<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadowCentre", &Light::shadowCentre)
        .field("shadowRadius", &Light::shadowRadius);
    // Values are stored unclamped. ambient() works from the current fields on each call: a red of
    // 0.4 at intensity 0.5 gives 0.2, and an intensity of -1 counts as 0.
    registerType<RenderSettings>("RenderSettings")
        .field("ambientLight", &RenderSettings::ambientLight)
        .field("ambientIntensity", &RenderSettings::ambientIntensity)
        .field("skyZenith", &RenderSettings::skyZenith)
        .field("skyHorizon", &RenderSettings::skyHorizon)
        .field("hazeStart", &RenderSettings::hazeStart)
        .field("hazeEnd", &RenderSettings::hazeEnd)
        .field("toneMapping", &RenderSettings::toneMapping)
        .field("exposure", &RenderSettings::exposure);

    // Only the class name is registered, with no fields or methods for data to reach.
    registerClassName<audio::AudioClip>("AudioClip");
    // isPlaying and time are computed by calls, so they are read-only lambdas; playback changes
    // through the four methods.
    registerType<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("volume", &AudioSource::volume)
        .readOnly<bool>("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
        .readOnly<double>("time", [](const AudioSource& s) { return s.time(); })
        .method("Play", &AudioSource::Play)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause)
        .method("Stop", &AudioSource::Stop);

    // These sit behind the same guard, so they too run once from here.
    registerAnimTypes();
    registerVideoTypes();
    registerPhysicsTypes();
    registerCrowdTypes();
}

}  // namespace qv
