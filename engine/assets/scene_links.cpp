// The last checks of a read scene, run once templates are expanded and overrides applied:
// each object's path, each reference resolved to exactly one object that carries what the
// field's class asks for, and each required slot filled.
#include <unordered_map>

#include "engine/assets/field_reader.h"
#include "engine/assets/scene_data.h"

namespace qv::assets {
namespace {

// Turns the references of an expanded scene from text into object indices and then checks the
// required slots. All object paths are built first, into one map from path to index, because a
// reference may point at an object that comes later in the list. Each component then has its
// fields resolved before its required slots are checked. A path shared by several objects is
// marked in the map with this negative value instead of an index, so a lookup must test for it
// before indexing.
constexpr int kAmbiguous = -2;

class Linker {
public:
    explicit Linker(SceneData& scene) : scene_(scene) {}

    void run() {
        paths();
        for (PreparedObject& o : scene_.objects) {
            for (PreparedComponent& c : o.components) {
                for (PreparedField& f : c.fields) resolve(f);
                required(o, c);
            }
        }
    }

private:
    void paths() {
        byPath_.reserve(scene_.objects.size());
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < scene_.objects.size(); ++i) {
            PreparedObject& o = scene_.objects[i];
            // One pass is enough because the reader appends a parent before its children, so the
            // parent's path is complete here. A root "Canvas" gets "/Canvas" and its child "Label"
            // gets "/Canvas/Label".
            o.path = (o.parent < 0 ? std::string() : scene_.objects[o.parent].path) + "/" + o.name;
            // Deep trees of long names would make the paths alone fill memory.
            if ((bytes += o.path.size()) > kMaxPathBytes)
                failAt(*o.origin.file, *o.origin.json, o.origin.path,
                       "the scene's object paths take more than " + std::to_string(kMaxPathBytes) +
                           " bytes; the tree is too deep or its names too long");
            auto [it, fresh] = byPath_.emplace(o.path, static_cast<int>(i));
            // Equal paths are no error in themselves; only a reference to one of them fails, in
            // target().
            if (!fresh) it->second = kAmbiguous;
        }
    }

    void resolve(PreparedField& f) {
        const SourceFile& file = *f.origin.file;
        visitValues(f.info->type, f.value, *f.origin.json, f.origin.path,
                    [&](const FieldType& t, Value& v, const JsonValue& j, const std::string& path) {
                        // An empty reference names no object and keeps its index as it is.
                        if (v.kind != ValueKind::ObjectRef || v.s.empty()) return;
                        v.i = target(t, v.s, f.scope, file, j, path);
                    });
    }

    std::string absolute(const std::string& written, int scope) const {
        if (!written.empty() && written.front() == '/') return written;
        // With the scope at the object "/Menu", "Label" becomes "/Menu/Label" and "." becomes
        // "/Menu". With scope -1 the base is empty, so "Label" becomes "/Label". A leading '/'
        // means the scene root even inside a template.
        const std::string base = scope < 0 ? std::string() : scene_.objects[scope].path;
        return written == "." ? base : base + "/" + written;
    }

    int target(const FieldType& t, const std::string& written, int scope, const SourceFile& file, const JsonValue& j,
               const std::string& path) const {
        const std::string expected = "expected " + t.describe();
        if (written == "." && scope < 0)
            failAt(file, j, path, expected + ", but \".\" names a template's root, and this is no template");
        const std::string abs = absolute(written, scope);
        const std::string shown = abs == written ? abs : abs + " (\"" + written + "\" from the template root)";
        auto it = byPath_.find(abs);
        if (it == byPath_.end()) failAt(file, j, path, expected + ", but no object has the path " + shown + near(abs));
        if (it->second == kAmbiguous)
            failAt(file, j, path,
                   expected + ", but several objects have the path " + shown + "; give them distinct names");
        const PreparedObject& o = scene_.objects[it->second];
        if (!t.refersToGameObject()) {
            // A class that the registry does not know leaves this null, and the reference then
            // fails as if the object had no such component.
            const TypeInfo* want = t.cls ? TypeRegistry::instance().type(*t.cls) : nullptr;
            bool has = false;
            // A component of a derived type satisfies a reference to its base type.
            for (const PreparedComponent& c : o.components)
                has = has || (want && (c.type == want || c.type->isA(want->name)));
            if (!has) failAt(file, j, path, expected + ", but " + o.path + " has no " + t.className());
        }
        return it->second;
    }

    // A hint for a path that leads nowhere: the nearest child name of the deepest object found.
    std::string near(const std::string& abs) const {
        const std::size_t slash = abs.find_last_of('/');
        if (slash == std::string::npos) return "";
        const std::string last = abs.substr(slash + 1);
        std::vector<std::string> names;
        // Root objects have no parent entry in the map, so for a path such as "/Lable" the
        // candidates are gathered from the objects without a parent.
        if (slash == 0) {
            for (const PreparedObject& o : scene_.objects)
                if (o.parent < 0) names.push_back(o.name);
        } else {
            auto it = byPath_.find(abs.substr(0, slash));
            // No hint is given when the parent path is missing or is shared by several objects,
            // since the latter has no index to follow.
            if (it == byPath_.end() || it->second < 0) return "";
            for (int c : scene_.objects[it->second].children) names.push_back(scene_.objects[c].name);
        }
        return didYouMean(last, names);
    }

    void required(PreparedObject& o, PreparedComponent& c) {
        const std::string owner = c.type->name + " on " + o.path;
        for (PreparedField& f : c.fields)
            checkRequired(*f.info, owner, &f.value, *f.origin.json, *f.origin.file, f.origin.path);
        // The loop above covers the fields that were given. This one walks the type and its bases
        // for required fields that no data mentioned, and reports them at the component, as there
        // is no field to point at.
        for (const TypeInfo* t = c.type; t; t = t->base()) {
            for (const FieldInfo& fi : t->fields) {
                if (!fi.required) continue;
                bool set = false;
                for (const PreparedField& f : c.fields) set = set || f.info == &fi;
                if (!set) checkRequired(fi, owner, nullptr, *c.origin.json, *c.origin.file, c.origin.path);
            }
        }
    }

    SceneData& scene_;
    std::unordered_map<std::string, int> byPath_;
};

}  // namespace

void linkSceneData(SceneData& scene) {
    Linker(scene).run();
}

}  // namespace qv::assets
