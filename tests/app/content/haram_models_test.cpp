// The models of the gameplay scene, checked as the committed scene names them: every model file
// loads, has faces turned outward (a file written with the wrong handedness would show the
// pilgrim his models inside out), the rigged pilgrims stand on the floor at a person's height,
// and the Black Stone drawn on the Kaaba sits where the scene's Black Stone trigger is, where
// each lap begins; the sun's shadow map takes in the whole Mataf and the Kaaba's roof.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/assets/model_library.h"
#include "engine/assets/obj_loader.h"
#include "engine/render/shadow_map.h"
#include "tests/app/content/content_files.h"

namespace qv::apptest::content {
namespace {

// Every non-empty value of the field `name` anywhere in `node`.
void collectFields(const nlohmann::json& node, const char* name, std::set<std::string>& paths) {
    if (node.is_array()) {
        for (const auto& item : node) collectFields(item, name, paths);
    } else if (node.is_object()) {
        if (node.contains(name) && !node.at(name).get<std::string>().empty())
            paths.insert(node.at(name).get<std::string>());
        for (const auto& [key, value] : node.items()) collectFields(value, name, paths);
    }
}

// The scene node at "/A/B/C" and the sum of the positions on the way there. Nothing above it may
// be scaled or tilted, so the sum's height is the height in the world; its x and z are the
// world's only when nothing above is turned about the vertical either (`turned` says if it is).
const nlohmann::json& nodeAt(const nlohmann::json& scene, const std::string& path, Vec3& world,
                             bool* turned = nullptr) {
    const nlohmann::json* list = &scene.at("objects");
    const nlohmann::json* node = nullptr;
    world = Vec3(0);
    if (turned) *turned = false;
    std::size_t start = 1;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        if (node) {
            EXPECT_FALSE(node->contains("scale")) << name << "'s parent";
            if (node->contains("rotation")) {
                const auto& r = node->at("rotation");
                EXPECT_TRUE(r[0] == 0 && r[2] == 0) << name << "'s parent";
                if (turned) *turned = true;
            }
        }
        node = nullptr;
        for (const auto& child : *list)
            if (child.value("name", "") == name) node = &child;
        if (!node) throw std::runtime_error(path + ": no " + name);
        if (node->contains("position")) {
            const auto& p = node->at("position");
            world += Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        }
        static const nlohmann::json none = nlohmann::json::array();
        list = node->contains("children") ? &node->at("children") : &none;
        start = end + 1;
    }
    return *node;
}

assets::Mesh loadModel(const std::string& path) {
    assets::Mesh mesh;
    std::string error;
    EXPECT_TRUE(assets::parseObj(readFile(sourcePath("data/" + path)), mesh, error)) << path << ": " << error;
    return mesh;
}

// Positive when the faces are turned outward (cross(b - a, c - a) along the outward normal).
double signedVolume(const assets::Mesh& mesh) {
    double sum = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                   c = mesh.vertices[mesh.indices[i + 2]].position;
        sum += glm::dot(a, glm::cross(b, c));
    }
    return sum / 6;
}

TEST(HaramModels, EveryModelTheSceneNamesLoadsTurnedOutward) {
    std::set<std::string> paths;
    collectFields(readJson("data/scenes/Makka.json"), "meshPath", paths);
    EXPECT_GE(paths.size(), 10u);
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const assets::Mesh mesh = loadModel(path);
        EXPECT_GT(mesh.triangleCount(), 0u);
        EXPECT_GT(signedVolume(mesh), 0.0);
    }
}

TEST(HaramModels, ThePilgrimsStandOnTheFloorAtAPersonsHeight) {
    const nlohmann::json scene = readJson("data/scenes/Makka.json");
    for (const auto& [pilgrim, file] :
         {std::pair{"/Pilgrims/TpsCharacter/MalePilgrim", "prefabs/pilgrim_male.json"},
          std::pair{"/Pilgrims/TpsCharacter/FemalePilgrim", "prefabs/pilgrim_female.json"}}) {
        SCOPED_TRACE(pilgrim);
        Vec3 at;
        const nlohmann::json& figure = nodeAt(scene, pilgrim, at);
        EXPECT_FALSE(figure.value("active", true)) << "the gameplay set-up shows the chosen one";
        EXPECT_EQ(figure.value("template", ""), file);
        EXPECT_EQ(figure.value("position", nlohmann::json::array({0, 0, 0})), nlohmann::json::array({0, 0, 0}));
        // Every part of the figure, in its rest pose, at the template's root.
        std::set<std::string> models;
        collectFields(readJson(std::string("data/") + file), "modelPath", models);
        ASSERT_FALSE(models.empty());
        float bottom = 1e9f, top = -1e9f;
        for (const std::string& path : models) {
            assets::Model model;
            std::string error;
            ASSERT_TRUE(assets::readModelFile(sourcePath("data/" + path), model, error)) << error;
            bottom = std::min(bottom, model.bounds.min.y);
            top = std::max(top, model.bounds.max.y);
            // The body, a closed surface, read with its faces turned outward.
            for (const assets::ModelMesh& mesh : model.meshes)
                if (mesh.name == "Body") {
                    assets::Mesh body;
                    for (const auto& v : mesh.primitives.at(0).vertices)
                        body.vertices.push_back({v.position, v.normal});
                    body.indices = mesh.primitives.at(0).indices;
                    EXPECT_GT(signedVolume(body), 0.0) << path;
                }
        }
        EXPECT_NEAR(bottom, 0.0f, 0.01f);
        EXPECT_GT(top, 1.6f);
        EXPECT_LT(top, 1.85f);
    }
}

TEST(HaramModels, TheBlackStoneIsOnTheKaabasEastCornerBesideItsTrigger) {
    const nlohmann::json scene = readJson("data/scenes/Makka.json");
    Vec3 kiswa, stone, trigger;
    bool turned[3];
    const auto& size = nodeAt(scene, "/Haram/Kaaba/Kiswa", kiswa, &turned[0]).at("scale");
    nodeAt(scene, "/Haram/Kaaba/BlackStoneFrame", stone, &turned[1]);
    nodeAt(scene, "/Haram/Triggers/BlackStoneTrigger", trigger, &turned[2]);
    ASSERT_FALSE(turned[0] || turned[1] || turned[2]);
    // +X, -Z: the corner between the door's face and the face towards the Rukn Yamani trigger.
    EXPECT_NEAR(stone.x, kiswa.x + size[0].get<float>() / 2, 0.01f);
    EXPECT_NEAR(stone.z, kiswa.z - size[2].get<float>() / 2, 0.01f);
    EXPECT_NEAR(stone.y, 1.5f, 0.2f);
    EXPECT_LT(glm::length(Vec2(stone.x - trigger.x, stone.z - trigger.z)), 1.0f);
}

TEST(HaramModels, TheSunsShadowMapTakesInTheMatafAndTheKaaba) {
    const nlohmann::json scene = readJson("data/scenes/Makka.json");
    Vec3 at;
    const nlohmann::json& sun = nodeAt(scene, "/Sun", at);
    const auto& r = sun.at("rotation");
    const Vec3 direction =
        quatFromEulerDegrees(Vec3(r[0].get<float>(), r[1].get<float>(), r[2].get<float>())) * kForward;
    nlohmann::json light;
    for (const auto& c : sun.at("components"))
        if (c.at("type") == "Light") light = c.at("fields");
    ASSERT_TRUE(light.value("shadows", false));
    const auto& c = light.at("shadowCentre");
    const glm::mat4 matrix =
        render::shadowLightMatrix(direction, Vec3(c[0].get<float>(), c[1].get<float>(), c[2].get<float>()),
                                  light.at("shadowRadius").get<float>());
    Vec3 mataf;
    const float radius = nodeAt(scene, "/Haram/Mataf", mataf).at("scale")[0].get<float>() / 2;
    const float roof = nodeAt(scene, "/Haram/Kaaba/Kiswa", at).at("scale")[1].get<float>();
    for (int k = 0; k < 32; ++k) {
        const float a = 6.2831853f * float(k) / 32;
        for (const Vec3 p : {Vec3(radius * std::cos(a), 0, radius * std::sin(a)),
                             Vec3(6.5f * std::cos(a), roof, 6.5f * std::sin(a))}) {
            const Vec4 clip = matrix * Vec4(mataf + p, 1.0f);
            EXPECT_LT(glm::max(std::abs(clip.x), std::abs(clip.y)), 0.8f) << "in the map's faded edge at " << k;
            EXPECT_LT(std::abs(clip.z), 1.0f) << "outside the map's depth at " << k;
        }
    }
}

}  // namespace
}  // namespace qv::apptest::content
