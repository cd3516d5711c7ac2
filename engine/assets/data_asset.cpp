// Reading one data asset: the file's shape, its record's fields, the assets it names in turn.
#include "engine/assets/data_asset.h"

#include "engine/assets/data_root.h"
#include "engine/assets/field_reader.h"

namespace qv::assets {

// Turns one JSON file into a new record in stages: the outer keys, version and type are checked,
// the fields are read into a generic Value, required fields are checked, the assets named in it
// are loaded, and only then is the record created and filled. A DataError thrown at any stage ends
// the work and becomes the returned error, so no half-filled record gets out.
std::shared_ptr<void> readDataAsset(const RecordInfo& info, const std::string& path, std::string& error) {
    try {
        // Held to the end of the block: root, type and the field values below are references into
        // this file's parsed tree.
        auto file = loadSourceFile(dataPath("assets/" + path + ".json"));
        const JsonValue& root = expectKind(*file, file->root, "$", JsonKind::Object, "a data asset");
        checkKeys(*file, root, "$", {"version", "type", "fields"}, "a data asset");
        if (const JsonValue* version = root.find("version"); version && !(version->integral && version->integer == 1))
            failAt(*file, *version, "$.version", "expected the format version 1, found " + describeJson(*version));
        const JsonValue& type = expectKind(*file, requireKey(*file, root, "$", "type", "a data asset"), "$.type",
                                           JsonKind::String, "the asset's record type");
        if (type.text != info.name)
            failAt(*file, type, "$.type", "expected a " + info.name + " asset, found the type \"" + type.text + "\"");
        // Stands in for an absent "fields", so that such a file takes the same path as one with an
        // empty object. It is static because fj keeps a reference to it.
        static const JsonValue kNoFields = [] {
            JsonValue v;
            v.kind = JsonKind::Object;
            return v;
        }();
        const JsonValue* fields = root.find("fields");
        if (fields) expectKind(*file, *fields, "$.fields", JsonKind::Object, "the asset's fields");
        const JsonValue& fj = fields ? *fields : kNoFields;

        ReadOptions options;
        options.sceneReferences = false;
        FieldType recordType;
        recordType.kind = ValueKind::Record;
        recordType.cls = info.cls;
        Value v = readRecord(info, fj, *file, "$.fields", options);
        for (const FieldInfo& f : info.fields) {
            Value* fv = nullptr;
            for (auto& [n, x] : v.fields)
                if (n == f.name) fv = &x;
            const JsonValue* at = fj.find(f.name);
            // A field the file leaves out has no place of its own, so the message then points at
            // the root object.
            checkRequired(f, info.name + " in " + file->display, fv, at ? *at : root, *file,
                          at ? "$.fields" + jsonPathKey(f.name) : "$");
        }
        // Runs before recordFromValue, which fills the record from v as the loads have left it.
        loadAssets(recordType, v, fj, *file, "$.fields");
        std::shared_ptr<void> record = info.create();
        recordFromValue(info.cls, record.get(), v);
        return record;
    } catch (const DataError& e) {
        error = e.message;
        return nullptr;
    }
}

}  // namespace qv::assets
