// Reading a scene file into plain data: object nodes, their components and fields, and
// template instances expanded in place with their overrides. A template is read once per scene
// and expanded afresh for each instance; a template that includes itself, directly or through
// others, is refused where the cycle closes. Paths, references and required slots are checked
// afterwards (scene_links.cpp), once the whole tree and every override are known.
#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/assets/data_root.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/layers.h"
#include "engine/assets/scene_data.h"
#include "engine/assets/scene_layers.h"

namespace qv::assets {
namespace {

using FilePtr = std::shared_ptr<const SourceFile>;

// For a template's root: relative references of the template resolve from the node itself.
constexpr int kSelf = -2;

std::string indexed(const std::string& path, std::size_t k) {
    return path + "[" + std::to_string(k) + "]";
}

// Walks the JSON tree depth first and appends each object before its children, so a parent's index
// is lower than theirs; the path pass of the linker depends on that order. Methods hand objects on
// by index, which stays valid while the list of objects grows. The value count, the template stack
// and the template cache are shared by the whole walk, so one Expander serves one scene.
class Expander {
public:
    explicit Expander(SceneData& out) : out_(out) {}

    void scene(const FilePtr& file) {
        const JsonValue& root = expectKind(*file, file->root, "$", JsonKind::Object, "a scene file");
        checkKeys(*file, root, "$", {"version", "layers", "objects"}, "a scene file");
        checkVersion(*file, root);
        // The layers first: object nodes name theirs.
        if (const JsonValue* table = root.find("layers")) readLayerTable(*file, *table);
        const JsonValue& objects = expectKind(*file, requireKey(*file, root, "$", "objects", "a scene file"),
                                              "$.objects", JsonKind::Array, "the scene's objects");
        for (std::size_t k = 0; k < objects.items.size(); ++k)
            node(file, objects.items[k], indexed("$.objects", k), -1, -1);
    }

private:
    static void checkVersion(const SourceFile& file, const JsonValue& root) {
        // The version may be left out; if it is given, it must be 1. Scene files and template
        // files both pass through here.
        if (const JsonValue* v = root.find("version"); v && !(v->integral && v->integer == 1))
            failAt(file, *v, "$.version", "expected the format version 1, found " + describeJson(*v));
    }

    // Builds the node `j` under `parent` and returns its index. References written in this file
    // resolve from `scope` (-1: the scene root; kSelf: this node, the root of a template).
    int node(const FilePtr& file, const JsonValue& j, const std::string& path, int parent, int scope) {
        expectKind(*file, j, path, JsonKind::Object, "an object node");
        // The key "template" alone decides the kind of node. Each kind then has its own key list:
        // an instance takes "overrides" where a plain node takes "components".
        return j.find("template") ? instance(file, j, path, parent, scope) : plain(file, j, path, parent, scope);
    }

    int plain(const FilePtr& file, const JsonValue& j, const std::string& path, int parent, int scope) {
        checkKeys(*file, j, path,
                  {"name", "active", "tag", "layer", "position", "rotation", "scale", "components", "children"},
                  "an object node");
        const int idx = newObject(file, j, path, parent);
        // The mark is replaced before components and children are read, so each field stores a
        // real object index or -1 as its scope, which is what the linker expects.
        if (scope == kSelf) scope = idx;
        out_.objects[idx].name =
            objectName(*file, requireKey(*file, j, path, "name", "an object node"), path + ".name");
        properties(*file, j, path, idx);
        if (const JsonValue* comps = j.find("components")) components(file, *comps, path + ".components", idx, scope);
        children(file, j, path, idx, scope);
        return idx;
    }

    // Builds the template's root under the given parent as if it were written here, then lays the
    // instance's own name, properties, overrides and children over it. The instance adds no object
    // of its own: the index returned is that of the template's root. Each later step replaces what
    // an earlier one set, so an override of "." wins over a property written on the instance.
    int instance(const FilePtr& file, const JsonValue& j, const std::string& path, int parent, int scope) {
        checkKeys(
            *file, j, path,
            {"template", "name", "active", "tag", "layer", "position", "rotation", "scale", "overrides", "children"},
            "a template instance");
        const JsonValue& tj =
            expectKind(*file, *j.find("template"), path + ".template", JsonKind::String, "the template");
        const FilePtr tpl = templateFile(*file, tj, path + ".template");
        // templateFile() requires this key before it caches a file, so the pointer is not null for
        // a cached template either.
        const JsonValue& root = *tpl->root.find("root");
        // The path stays on the stack only while the template's nodes are being built. A template
        // nested inside it can thus be checked for a cycle, while two instances side by side may
        // use the same template.
        stack_.push_back(tj.text);
        const int idx = node(tpl, root, "$.root", parent, kSelf);
        stack_.pop_back();
        // An instance at a template's root: what the template says of it is relative to it.
        if (scope == kSelf) scope = idx;
        // The name is optional here, unlike on a plain node, because the template's root already
        // has one.
        if (const JsonValue* name = j.find("name")) out_.objects[idx].name = objectName(*file, *name, path + ".name");
        properties(*file, j, path, idx);
        // Overrides come before the instance's own children, so their paths see only objects the
        // template made. A child added here under a name the template also uses cannot make such a
        // path ambiguous.
        if (const JsonValue* o = j.find("overrides")) overrides(file, *o, path + ".overrides", idx, scope);
        children(file, j, path, idx, scope);
        return idx;
    }

    void children(const FilePtr& file, const JsonValue& j, const std::string& path, int idx, int scope) {
        const JsonValue* kids = j.find("children");
        if (!kids) return;
        expectKind(*file, *kids, path + ".children", JsonKind::Array, "the object's children");
        // The scope is passed on unchanged: children that a scene file adds to an instance resolve
        // their references from the scene root, not from the instance.
        for (std::size_t k = 0; k < kids->items.size(); ++k)
            node(file, kids->items[k], indexed(path + ".children", k), idx, scope);
    }

    int newObject(const FilePtr& file, const JsonValue& j, const std::string& path, int parent) {
        // The test runs before the object is added, so the list never grows past the limit, and a
        // template used many times is counted for each use.
        if (out_.objects.size() >= kMaxSceneObjects)
            failAt(*file, j, path,
                   "the scene holds more than " + std::to_string(kMaxSceneObjects) + " objects, templates included");
        const int idx = static_cast<int>(out_.objects.size());
        out_.objects.emplace_back();
        out_.objects[idx].parent = parent;
        // The origin shares ownership of the file, so the JSON node it points into outlives the
        // Expander and later checks can still report the place.
        out_.objects[idx].origin = Origin{file, &j, path};
        // The link is kept in both directions: the parent index serves the path pass, and the
        // child list serves override paths and hints. Children stay in file order.
        if (parent >= 0) out_.objects[parent].children.push_back(idx);
        return idx;
    }

    static std::string objectName(const SourceFile& file, const JsonValue& j, const std::string& path) {
        expectKind(file, j, path, JsonKind::String, "the object's name");
        if (j.text.empty()) failAt(file, j, path, "an object's name may not be empty");
        if (j.text.size() > kMaxNameBytes)
            failAt(file, j, path,
                   "an object's name may not be longer than " + std::to_string(kMaxNameBytes) + " bytes");
        // With a name such as "A/B", the path "/A/B" could mean that object or a child B of A, and
        // findRelative() would split it into two steps.
        if (j.text.find('/') != std::string::npos)
            failAt(file, j, path, "an object's name may not hold '/', which separates the parts of a path");
        return j.text;
    }

    // The object properties that plain nodes, instances and overrides all may set.
    void properties(const SourceFile& file, const JsonValue& j, const std::string& path, int idx) {
        // Only keys that are present change the object. If a template sets layer 5 and its
        // instance gives only a tag, the layer stays 5.
        PreparedObject& o = out_.objects[idx];
        if (const JsonValue* v = j.find("active"))
            o.active = expectKind(file, *v, path + ".active", JsonKind::Bool, "the active flag").boolean;
        if (const JsonValue* v = j.find("tag")) {
            o.tag = expectKind(file, *v, path + ".tag", JsonKind::String, "the tag").text;
            if (o.tag.empty()) failAt(file, *v, path + ".tag", "a tag may not be empty (the default is \"Untagged\")");
            if (o.tag.size() > kMaxNameBytes)
                failAt(file, *v, path + ".tag",
                       "a tag may not be longer than " + std::to_string(kMaxNameBytes) + " bytes");
        }
        if (const JsonValue* v = j.find("layer")) o.layer = layer(file, *v, path + ".layer");
        // Using a hand-made Vec3 type sends the transform through the same reader as component
        // fields, so both accept the same forms.
        FieldType vec;
        vec.kind = ValueKind::Vec3;
        if (const JsonValue* v = j.find("position")) o.position = readValue(vec, *v, file, path + ".position", {}).v;
        if (const JsonValue* v = j.find("rotation")) o.rotation = readValue(vec, *v, file, path + ".rotation", {}).v;
        if (const JsonValue* v = j.find("scale")) o.scale = readValue(vec, *v, file, path + ".scale", {}).v;
    }

    static int layer(const SourceFile& file, const JsonValue& v, const std::string& path) {
        if (v.isString()) {
            const int n = layers::nameToLayer(v.text);
            if (n < 0) {
                std::vector<std::string> names;
                // Numbers without a name are left out, so the hint offers only names that would be
                // accepted.
                for (int i = 0; i < layers::kCount; ++i)
                    if (std::string name = layers::layerToName(i); !name.empty()) names.push_back(name);
                failAt(file, v, path,
                       "unknown layer \"" + v.text + "\" (known layers: " + layers::describeLayers() + ")" +
                           didYouMean(v.text, names));
            }
            return n;
        }
        // A number needs no registered name, only the right range.
        if (v.isNumber() && v.integral && v.integer >= 0 && v.integer < layers::kCount)
            return static_cast<int>(v.integer);
        failAt(file, v, path,
               "expected a layer name or a layer number from 0 to " + std::to_string(layers::kCount - 1) + ", found " +
                   describeJson(v));
    }

    void components(const FilePtr& file, const JsonValue& list, const std::string& path, int idx, int scope) {
        expectKind(*file, list, path, JsonKind::Array, "the object's components");
        for (std::size_t k = 0; k < list.items.size(); ++k) {
            const JsonValue& c = list.items[k];
            const std::string cp = indexed(path, k);
            expectKind(*file, c, cp, JsonKind::Object, "a component");
            checkKeys(*file, c, cp, {"type", "enabled", "fields"}, "a component");
            const JsonValue& tj = expectKind(*file, requireKey(*file, c, cp, "type", "a component"), cp + ".type",
                                             JsonKind::String, "the component's type");
            const TypeInfo* type = TypeRegistry::instance().type(tj.text);
            if (!type) {
                std::vector<std::string> names;
                for (const TypeInfo* t : TypeRegistry::instance().types()) names.push_back(t->name);
                failAt(*file, tj, cp + ".type",
                       "unknown component type \"" + tj.text + "\"" + didYouMean(tj.text, names));
            }
            // Testing for the factory here reports the fault at its place in the file, before an
            // object is built from the data.
            if (!type->factory)
                failAt(*file, tj, cp + ".type",
                       type->name + " cannot be made from data (it is abstract or has no default constructor)");
            PreparedComponent pc;
            pc.type = type;
            pc.origin = Origin{file, &c, cp};
            componentBody(file, c, cp, pc, scope);
            // Components are kept in file order, which is the order that an index such as
            // "Label[1]" counts in.
            out_.objects[idx].components.push_back(std::move(pc));
        }
    }

    // "enabled" and "fields", shared by component nodes and component overrides; an overridden
    // field replaces the template's value whole.
    void componentBody(const FilePtr& file, const JsonValue& c, const std::string& path, PreparedComponent& pc,
                       int scope) {
        if (const JsonValue* e = c.find("enabled"))
            pc.enabled = expectKind(*file, *e, path + ".enabled", JsonKind::Bool, "the enabled flag").boolean;
        const JsonValue* fields = c.find("fields");
        if (!fields) return;
        expectKind(*file, *fields, path + ".fields", JsonKind::Object, "the component's fields");
        // For a new component the field list starts empty; for an override it already holds the
        // template's fields. Fields are matched by their FieldInfo, so a field has at most one
        // entry.
        for (const JsonMember& m : fields->members) {
            PreparedField pf = field(file, *pc.type, m, path + ".fields" + jsonPathKey(m.key), scope);
            auto same = std::find_if(pc.fields.begin(), pc.fields.end(),
                                     [&](const PreparedField& f) { return f.info == pf.info; });
            if (same != pc.fields.end())
                *same = std::move(pf);
            else
                pc.fields.push_back(std::move(pf));
        }
    }

    // Each instance reads its template's values afresh, so the values are counted as they are read.
    void count(const SourceFile& file, const JsonValue& j, const std::string& path) {
        // The total only grows: a template's value still counts after an override has replaced it,
        // since it was read all the same.
        values_ += weight(j);
        if (values_ > kMaxSceneValues)
            failAt(
                file, j, path,
                "the scene holds more than " + std::to_string(kMaxSceneValues) + " field values, templates included");
    }

    static std::size_t weight(const JsonValue& j) {
        // A value weighs one, plus one for each full 32 bytes of its text, plus the weight of what
        // it holds. An array of three short numbers weighs 4, and a string of 64 bytes weighs 1 +
        // 64 / 32 = 3. Long texts and keys thus use up the limit too.
        std::size_t w = 1 + j.text.size() / 32;
        for (const JsonValue& item : j.items) w += weight(item);
        for (const JsonMember& m : j.members) w += weight(m.value) + m.key.size() / 32;
        return w;
    }

    PreparedField field(const FilePtr& file, const TypeInfo& type, const JsonMember& m, const std::string& path,
                        int scope) {
        // Counting comes before the value is converted, so an oversized value is refused before it
        // is stored.
        count(*file, m.value, path);
        PreparedField pf;
        // The search goes from the component's own type towards its bases and stops at the first
        // match, so a field of the derived type hides one of the same name in a base. The type
        // that holds the match is recorded with it.
        for (const TypeInfo* t = &type; t && !pf.info; t = t->base()) {
            if (const FieldInfo* f = t->field(m.key)) {
                pf.info = f;
                pf.declaring = t;
            }
        }
        if (!pf.info) {
            std::vector<std::string> names;
            // The hint draws on inherited fields as well, since those may be set too.
            for (const TypeInfo* t = &type; t; t = t->base())
                for (const FieldInfo& f : t->fields) names.push_back(f.name);
            failAtKey(*file, m, path, type.name + " has no field \"" + m.key + "\"" + didYouMean(m.key, names));
        }
        if (pf.info->readOnly) failAtKey(*file, m, path, "the field " + m.key + " of " + type.name + " is read-only");
        pf.value = readValue(pf.info->type, m.value, *file, path, {});
        pf.origin = Origin{file, &m.value, path};
        // A reference is still only text here, because its target may not have been read yet. The
        // scope is stored so that linkSceneData() can resolve it later.
        pf.scope = scope;
        return pf;
    }

    // Returns the parsed file of a template, from the cache if it was read before. The path, cycle
    // and depth checks come before the cache lookup, because they depend on where the template is
    // used and must also hold for a file that is already loaded.
    FilePtr templateFile(const SourceFile& from, const JsonValue& tj, const std::string& path) {
        std::string why;
        if (!isSafeDataPath(tj.text, why))
            failAt(from, tj, path, "the template path \"" + tj.text + "\" is refused: " + why);
        if (std::find(stack_.begin(), stack_.end(), tj.text) != stack_.end()) {
            std::string chain;
            // The chain starts where the repeated template first appears. With s, a and b on the
            // stack and b asking for a, the message reads "a -> b -> a" and leaves s out.
            for (auto it = std::find(stack_.begin(), stack_.end(), tj.text); it != stack_.end(); ++it)
                chain += *it + " -> ";
            failAt(from, tj, path, "the template " + tj.text + " includes itself: " + chain + tj.text);
        }
        if (stack_.size() >= kMaxTemplateDepth)
            failAt(from, tj, path, "templates are nested more than " + std::to_string(kMaxTemplateDepth) + " deep");
        const std::string full = dataPath(tj.text);
        // The cache saves reading and checking the file again; the caller still builds new objects
        // from it for each instance.
        if (auto it = templates_.find(full); it != templates_.end()) return it->second;
        std::error_code ec;
        // The overload with an error code does not throw, so a path that cannot be examined is
        // reported at its place in the scene file like a missing one.
        if (!std::filesystem::is_regular_file(full, ec))
            failAt(from, tj, path, "the template " + tj.text + " does not exist (no file " + displayPath(full) + ")");
        FilePtr file = loadSourceFile(full);
        const JsonValue& root = expectKind(*file, file->root, "$", JsonKind::Object, "a template file");
        checkKeys(*file, root, "$", {"version", "root"}, "a template file");
        checkVersion(*file, root);
        requireKey(*file, root, "$", "root", "a template file");
        // The file is cached only after its shape has been checked, so a cached template needs no
        // second check.
        templates_.emplace(full, file);
        return file;
    }

    // Object paths in overrides are relative to the instance's root; "." is the root itself.
    int findRelative(const SourceFile& file, const JsonMember& m, const std::string& path, int root) const {
        int at = root;
        if (m.key.empty() || m.key == ".") return at;
        std::size_t start = 0;
        // For "Panel/Label", 11 bytes long, the first step takes bytes 0 to 4 and sets start to 6;
        // the second takes "Label" and sets start to 12, which ends the loop. With <=, a trailing
        // '/' yields one more, empty part, which matches no child because object names are not
        // empty.
        while (start <= m.key.size()) {
            std::size_t end = m.key.find('/', start);
            if (end == std::string::npos) end = m.key.size();
            const std::string part = m.key.substr(start, end - start);
            int found = -1;
            std::vector<std::string> names;
            // The loop does not stop at the first match: it must see all siblings to refuse a name
            // that two of them share.
            for (int c : out_.objects[at].children) {
                names.push_back(out_.objects[c].name);
                if (out_.objects[c].name != part) continue;
                if (found >= 0)
                    failAtKey(
                        file, m, path,
                        "the instance holds several objects named \"" + part + "\" under " + out_.objects[at].name);
                found = c;
            }
            if (found < 0)
                failAtKey(file, m, path,
                          "the instance has no object \"" + m.key + "\": " + out_.objects[at].name +
                              " has no child \"" + part + "\"" + didYouMean(part, names));
            at = found;
            start = end + 1;
        }
        return at;
    }

    void overrides(const FilePtr& file, const JsonValue& o, const std::string& path, int idx, int scope) {
        expectKind(*file, o, path, JsonKind::Object, "the instance's overrides");
        for (const JsonMember& m : o.members) {
            const std::string op = path + jsonPathKey(m.key);
            // Paths start at the instance's root whatever its name is, so renaming an instance
            // does not break its overrides.
            const int target = findRelative(*file, m, op, idx);
            expectKind(*file, m.value, op, JsonKind::Object, "an override");
            checkKeys(*file, m.value, op, {"active", "tag", "layer", "position", "rotation", "scale", "components"},
                      "an override");
            properties(*file, m.value, op, target);
            const JsonValue* comps = m.value.find("components");
            if (!comps) continue;
            expectKind(*file, *comps, op + ".components", JsonKind::Object, "the overridden components");
            for (const JsonMember& cm : comps->members) {
                const std::string cp = op + ".components" + jsonPathKey(cm.key);
                // An override changes a component that is there already; it cannot add one, and a
                // key that matches none stops the load.
                PreparedComponent& pc = componentOf(*file, cm, cp, target);
                expectKind(*file, cm.value, cp, JsonKind::Object, "a component override");
                checkKeys(*file, cm.value, cp, {"enabled", "fields"}, "a component override");
                // The scope is that of the file which wrote the override, not that of the
                // template.
                componentBody(file, cm.value, cp, pc, scope);
            }
        }
    }

    // "Label" is the object's first component that is a Label; "Label[1]" the second.
    PreparedComponent& componentOf(const SourceFile& file, const JsonMember& cm, const std::string& path, int target) {
        std::string name = cm.key;
        std::size_t want = 0;
        if (auto open = name.find('['); open != std::string::npos && name.back() == ']') {
            const std::string digits = name.substr(open + 1, name.size() - open - 2);
            // At most four digits are allowed, so the number is no larger than 9999 and std::stoi
            // cannot fail on it.
            if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
                failAtKey(file, cm, path, "expected a component type, or a type and an index as in \"Label[1]\"");
            want = static_cast<std::size_t>(std::stoi(digits));
            name = name.substr(0, open);
        }
        PreparedObject& o = out_.objects[target];
        std::vector<std::string> names;
        std::size_t seen = 0;
        for (PreparedComponent& pc : o.components) {
            names.push_back(pc.type->name);
            // The counter moves only on a match. With Image, Label, Label and the key "Label[1]",
            // Image is passed over, the first Label is number 0 and the second, number 1, is
            // returned. A base type's name also matches components derived from it.
            if (pc.type->isA(name) && seen++ == want) return pc;
        }
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
        failAtKey(
            file, cm, path,
            o.name + " has no component " + cm.key + (list.empty() ? " (it has none)" : " (it has " + list + ")"));
    }

    SceneData& out_;
    std::size_t values_ = 0;
    std::vector<std::string> stack_;  // the templates being expanded, outermost first
    std::map<std::string, FilePtr> templates_;
};

}  // namespace

// The tree must be fully expanded before linking, since overrides can still replace references and
// fill required slots. A failure in either step leaves by exception, so no half-read scene is
// returned.
std::shared_ptr<SceneData> readSceneData(const std::string& fullPath) {
    const FilePtr file = loadSourceFile(fullPath);
    auto data = std::make_shared<SceneData>();
    data->display = file->display;
    Expander(*data).scene(file);
    linkSceneData(*data);
    return data;
}

}  // namespace qv::assets
