// Reading glTF binaries: the small figure of the fixtures (tests/fixtures/models/make_models.py)
// with its node tree, skin, blend shapes and clips, mirrored into the scenes' space; and broken
// copies of it, each refused whole with one line naming the file and what is wrong, through
// the model library as a renderer meets them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/anim/pose.h"
#include "engine/assets/data_root.h"
#include "engine/assets/gltf_loader.h"
#include "engine/assets/model_library.h"
#include "engine/assets/model_lod.h"
#include "engine/core/log.h"

using namespace qv;
using namespace qv::assets;

namespace {

const std::string kModels = std::string(QV_FIXTURES_DIR) + "/models";

std::vector<std::uint8_t> bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Model figure() {
    Model m;
    std::string error;
    EXPECT_TRUE(parseGlb(bytesOf(kModels + "/figure.glb"), m, error)) << error;
    return m;
}

void expectNear(Vec3 seen, Vec3 wanted, const char* what) {
    EXPECT_LT(glm::length(seen - wanted), 1e-4f)
        << what << ": (" << seen.x << ", " << seen.y << ", " << seen.z << ") for (" << wanted.x << ", " << wanted.y
        << ", " << wanted.z << ")";
}

}  // namespace

TEST(ModelLoader, ReadsTheNodeTreeParentsFirstWithPathsAndTheSkinOverIt) {
    const Model m = figure();
    ASSERT_EQ(m.nodes.size(), 6u);
    for (std::size_t i = 0; i < m.nodes.size(); ++i) EXPECT_LT(m.nodes[i].parent, int(i)) << m.nodes[i].path;
    const int spine = m.findNode("Figure/Armature/Root/Spine");
    const int body = m.findNode("Figure/Body");
    ASSERT_GE(spine, 0);
    ASSERT_GE(body, 0);
    EXPECT_EQ(m.nodes[std::size_t(body)].mesh, 0);
    EXPECT_EQ(m.nodes[std::size_t(body)].skin, 0);

    ASSERT_EQ(m.skins.size(), 1u);
    const ModelSkin& skin = m.skins[0];
    ASSERT_EQ(skin.joints.size(), 3u);
    EXPECT_EQ(m.nodes[std::size_t(skin.joints[1])].name, "Spine");
    // At rest each joint's bind matrix undoes where the joint stands: the skin leaves the shape be.
    std::vector<glm::mat4> local, global;
    for (const ModelNode& n : m.nodes) local.push_back(Model::localMatrix(n.translation, n.rotation, n.scale));
    m.composeNodes(local, global);
    for (std::size_t j = 0; j < 3; ++j) {
        const glm::mat4 joint = global[std::size_t(skin.joints[j])] * skin.inverseBind[j];
        expectNear(Vec3(joint * Vec4(0.3f, 1.2f, -0.4f, 1)), Vec3(0.3f, 1.2f, -0.4f), "a point under a joint at rest");
    }
}

TEST(ModelLoader, ReadsTheMeshWithFourWeightsAVertexAndNamedBlendShapes) {
    const Model m = figure();
    ASSERT_EQ(m.meshes.size(), 1u);
    const ModelMesh& mesh = m.meshes[0];
    ASSERT_EQ(mesh.primitives.size(), 1u);
    const ModelPrimitive& p = mesh.primitives[0];
    EXPECT_EQ(p.vertices.size(), 12u);
    EXPECT_EQ(p.indices.size(), 20u * 3);
    EXPECT_TRUE(p.closed) << "the column has its caps";
    EXPECT_TRUE(mesh.coarse.empty()) << "too small to need a coarse copy";
    for (const ModelVertex& v : p.vertices) {
        EXPECT_FLOAT_EQ(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1.0f);
        EXPECT_LT(*std::max_element(v.joints.begin(), v.joints.end()), 3);
    }
    // The middle ring is shared by Root and Spine.
    EXPECT_FLOAT_EQ(p.vertices[4].weights.y, 0.5f);
    EXPECT_EQ(p.vertices[4].joints[1], 1);

    // Mirrored into the scenes' space, corners clockwise seen from outside: each triangle's
    // normal points away from the column's axis (the caps up and down).
    for (std::size_t t = 0; t < p.indices.size(); t += 3) {
        const Vec3 a = p.vertices[p.indices[t]].position, b = p.vertices[p.indices[t + 1]].position,
                   c = p.vertices[p.indices[t + 2]].position;
        const Vec3 centre = (a + b + c) / 3.0f;
        const Vec3 out =
            std::abs(glm::cross(b - a, c - a).y) > 1e-4f ? Vec3(0, centre.y - 1, 0) : Vec3(centre.x, 0, centre.z);
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), out), 0) << "triangle " << t / 3;
    }
    EXPECT_FLOAT_EQ(p.vertices[1].position.x, -0.25f) << "the file's +X is the scenes' -X";

    EXPECT_EQ(mesh.blendShapeNames, (std::vector<std::string>{"Wide", "Tall"}));
    EXPECT_EQ(mesh.defaultWeights, (std::vector<float>{0, 0}));
    ASSERT_EQ(p.targets.size(), 2u);
    expectNear(p.targets[0].positions[5], Vec3(-0.5f, 0, -0.5f), "Wide on the middle ring");
    expectNear(p.targets[0].positions[9], Vec3(0), "Wide on the top ring");
    expectNear(p.targets[1].positions[9], Vec3(0, 0.5f, 0), "Tall on the top ring");

    ASSERT_EQ(m.materials.size(), 1u);
    // The file's linear 0.8, 0.2, 0.2 as shown on screen.
    EXPECT_NEAR(m.materials[0].baseColor.r, 0.906f, 0.002f);
    EXPECT_NEAR(m.materials[0].baseColor.g, 0.485f, 0.002f);
    EXPECT_FLOAT_EQ(m.materials[0].baseColor.a, 1.0f);
    ASSERT_EQ(m.materials[0].texture, 0);
    ASSERT_EQ(m.textures[0].width, 2);
    EXPECT_EQ(m.textures[0].rgba[4], 255);  // the top row's second texel is red
    EXPECT_EQ(m.textures[0].rgba[5], 0);
    EXPECT_GT(m.memoryBytes(), 12 * sizeof(ModelVertex));
}

TEST(ModelLoader, TurnsAnimationsIntoClipsOnNodePathsAndBlendShapeWeights) {
    const Model m = figure();
    ASSERT_EQ(m.clips.size(), 3u);
    const anim::ClipPtr walk = m.findClip("walk");
    const anim::ClipPtr idle = m.findClip("idle");
    ASSERT_TRUE(walk && idle && m.findClip("bow"));
    EXPECT_DOUBLE_EQ(walk->length(), 2.0);

    anim::Pose pose;
    walk->sample(1.0, pose);
    const anim::ChannelValue* turn = pose.find({"Figure/Armature/Root/Spine", anim::Property::Rotation, 0});
    ASSERT_NE(turn, nullptr);
    // 90 degrees about Z in the file turns the head over to the scenes' +X (the file's -X).
    expectNear(anim::toQuat(*turn) * Vec3(0, 1, 0), Vec3(1, 0, 0), "the spine's up at 1 s");
    const anim::ChannelValue* wide = pose.find({"Figure/Body", anim::Property::Weight, 0});
    ASSERT_NE(wide, nullptr);
    EXPECT_NEAR(wide->x, 50.0f, 1e-3f) << "halfway to full, on the 0-100 scale";

    // A step holds its value until the next key.
    pose.clear();
    idle->sample(0.49, pose);
    EXPECT_NEAR(pose.find({"Figure/Armature/Root", anim::Property::Position, 0})->y, 0.0f, 1e-6f);
    idle->sample(0.5, pose);
    EXPECT_NEAR(pose.find({"Figure/Armature/Root", anim::Property::Position, 0})->y, 0.1f, 1e-6f);
}

TEST(ModelLoader, ACoarseCopyMergesVerticesByCellAndKeepsWhatStandsForThem) {
    const Model m = figure();
    const ModelPrimitive& fine = m.meshes[0].primitives[0];
    // Cells finer than the column keep every corner and every triangle.
    const ModelPrimitive same = coarsened(fine, 0.01f);
    EXPECT_EQ(same.vertices.size(), 12u);
    EXPECT_EQ(same.indices, fine.indices);
    EXPECT_TRUE(same.closed);

    // The middle ring brought up into the top ring's cells: the upper segment's sides collapse,
    // the rest stays a closed column, each cell standing in its first vertex with its own joints
    // and blend-shape offsets.
    ModelPrimitive squashed = fine;
    for (std::size_t v = 4; v < 8; ++v) squashed.vertices[v].position.y = 1.9f;
    const ModelPrimitive merged = coarsened(squashed, 0.3f);
    EXPECT_EQ(merged.vertices.size(), 8u);
    EXPECT_EQ(merged.indices.size(), 12u * 3);
    for (std::uint32_t i : merged.indices) EXPECT_LT(i, merged.vertices.size());
    EXPECT_TRUE(merged.closed);
    EXPECT_EQ(merged.vertices[4].joints[1], 1);
    ASSERT_EQ(merged.targets.size(), 2u);
    EXPECT_EQ(merged.targets[0].positions.size(), 8u);
    expectNear(merged.targets[0].positions[5], fine.targets[0].positions[5], "Wide on the merged ring");
}

TEST(ModelLoader, ABrokenFileIsRefusedInOneLineNamingItAndWhatIsWrong) {
    log::setEchoToStderr(false);
    setDataRoot(kModels);
    clearModelCache();
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        {"broken/wrong_magic.glb", "does not start with \"glTF\""},
        {"broken/truncated.glb", "cut short"},
        {"broken/empty.glb", "too short"},
        {"broken/index_past_vertices.glb", "past the 12 vertices"},
        {"broken/accessor_past_view.glb", "runs past the end of its buffer view"},
        {"broken/accessor_missing.glb", "accessor 99 is not one of the file's"},
        {"broken/view_past_buffer.glb", "buffer"},
        {"broken/joint_past_skin.glb", "of a skin that has 1"},
        {"broken/too_many_joints.glb", "200 joints, more than the 64"},
        {"broken/node_cycle.glb", "node"},
        {"broken/external_buffer.glb", "self-contained"},
        {"broken/keys_out_of_order.glb", "not in order"},
        {"figure.obj.glb", "could not be loaded"},
        {"../models/figure.glb", "refused"},
        {"figure.gltf", "only glTF binaries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log::Capture capture;
        EXPECT_EQ(loadModel(c.file), nullptr);
        EXPECT_EQ(loadModel(c.file), nullptr);
        const auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 1u) << "once, however often it is asked for";
        const std::string& line = lines[0].text;
        EXPECT_EQ(lines[0].level, log::Level::Error);
        EXPECT_NE(line.find(std::string("Model '") + c.file + "' could not be loaded"), std::string::npos) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    const auto good = loadModel("figure.glb");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good, loadModel("figure.glb")) << "read once and shared";
    setDataRoot("");
    clearModelCache();
}
