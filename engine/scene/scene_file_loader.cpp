// Reading a scene is all in scene_reader.cpp and scene_links.cpp; this file makes the objects.
// Making goes in two passes, objects and components first and fields after, so that a field
// may refer to any object or component of the scene, later siblings included. Assets load in
// the second pass, on the main thread, where any asset loader may safely run.
#include "engine/scene/scene_file_loader.h"

#include <new>

#include "engine/assets/data_root.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/scene_data.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace qv {
namespace {

using assets::DataError;
using assets::PreparedField;
using assets::SceneData;

// The read scene, as the scene manager carries it from the reader thread to the main thread.
struct ReadScene : PreparedScene {
    explicit ReadScene(std::shared_ptr<SceneData> d) : data(std::move(d)) {}
    std::shared_ptr<SceneData> data;
};

class JsonSceneLoader : public SceneFileLoader {
public:
    std::shared_ptr<const PreparedScene> read(const std::string& path, std::string& error) override {
        const std::string full = assets::dataPath(path);
        try {
            return std::make_shared<ReadScene>(assets::readSceneData(full));
        } catch (const DataError& e) {
            error = e.message;
        } catch (const std::bad_alloc&) {
            error = assets::displayPath(full) + ": not enough memory to read the scene";
        }
        return nullptr;
    }

    bool instantiate(const PreparedScene& prepared, Scene& into, std::string& error) override {
        const auto* read = dynamic_cast<const ReadScene*>(&prepared);
        const SceneData* data = read ? read->data.get() : nullptr;
        if (!data) {
            error = "the scene was not read by the scene file loader";
            return false;
        }
        std::vector<GameObject*> roots;
        try {
            build(*data, into, roots);
            return true;
        } catch (const DataError& e) {
            error = e.message;
        } catch (const std::bad_alloc&) {
            error = data->display + ": not enough memory to make the scene";
        }
        // Nothing of the scene may stay: no hook has run on these objects yet, so dropping them
        // is all it takes.
        for (GameObject* r : roots) into.takeRoot(r);
        return false;
    }

private:
    static void build(const SceneData& data, Scene& into, std::vector<GameObject*>& roots) {
        const std::size_t n = data.objects.size();
        std::vector<GameObject*> made(n, nullptr);
        std::vector<std::vector<Component*>> components(n);
        // Children pass through a scene of their own on the way to their parent, so that moving
        // each one costs the same however many roots the real scene has.
        Scene staging("", -1);
        for (std::size_t i = 0; i < n; ++i) {
            const assets::PreparedObject& o = data.objects[i];
            auto object = std::make_unique<GameObject>(o.name);
            object->tag = o.tag;
            object->layer = o.layer;
            object->transform().localPosition = o.position;
            object->transform().localRotation = quatFromEulerDegrees(o.rotation);
            object->transform().localScale = o.scale;
            object->SetActive(o.active);
            GameObject* raw;
            if (o.parent < 0) {
                raw = into.addRoot(std::move(object));
                roots.push_back(raw);
            } else {
                raw = staging.addRoot(std::move(object));
                raw->transform().SetParent(&made[static_cast<std::size_t>(o.parent)]->transform(), false);
            }
            made[i] = raw;
            for (const assets::PreparedComponent& pc : o.components) {
                Component* c = raw->addComponent(createComponent(*pc.type), pc.type, pc.type->hooks);
                c->setEnabled(pc.enabled);
                components[i].push_back(c);
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            const assets::PreparedObject& o = data.objects[i];
            for (std::size_t k = 0; k < o.components.size(); ++k)
                for (const PreparedField& f : o.components[k].fields) setField(f, components[i][k], made);
        }
    }

    static void setField(const PreparedField& f, Component* c, const std::vector<GameObject*>& made) {
        Value v = f.value;
        const assets::SourceFile& file = *f.origin.file;
        assets::visitValues(f.info->type, v, *f.origin.json, f.origin.path,
                            [&](const FieldType&, Value& x, const assets::JsonValue&, const std::string&) {
                                if (x.kind == ValueKind::ObjectRef)
                                    x.ref = x.i >= 0 ? made[static_cast<std::size_t>(x.i)]->handle() : ObjectHandle{};
                            });
        assets::loadAssets(f.info->type, v, *f.origin.json, file, f.origin.path);
        // The registry has the last word: it picks the component a reference means.
        Value checked;
        std::string why;
        if (!coerceValue(f.info->type, v, checked, why)) assets::failAt(file, *f.origin.json, f.origin.path, why);
        f.info->set(f.declaring->selfMut(c), checked);
    }
};

}  // namespace

std::shared_ptr<SceneFileLoader> makeSceneFileLoader() {
    return std::make_shared<JsonSceneLoader>();
}

void addSceneFile(SceneManager& scenes, const std::string& name, int buildIndex, const std::string& path) {
    if (!scenes.fileLoader()) scenes.setFileLoader(makeSceneFileLoader());
    scenes.addScene(name, buildIndex, path);
}

}  // namespace qv
