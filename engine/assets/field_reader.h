// Field values from JSON, checked against the field's declared type from the type registry:
// the one place that knows how each kind of value is written in data files. Used by the scene
// reader (component fields, template overrides) and the data-asset reader (records).
//
// The Value that comes out matches the declared type, except for what needs the scene or the
// main thread: a reference holds the path as written in `s` (empty for none) and -1 in `i`
// until the scene reader resolves it to an object index; an asset holds its path in `s` and no
// pointer until loadAssets runs. Everything here throws DataError (data_source.h).
#pragma once

#include <functional>
#include <string>

#include "engine/assets/data_source.h"
#include "engine/core/reflect/type_registry.h"

namespace qv::assets {

struct ReadOptions {
    // Data assets live outside any scene, so they may hold no references to scene objects.
    bool sceneReferences = true;
};

Value readValue(const FieldType& type, const JsonValue& j, const SourceFile& file, const std::string& path,
                const ReadOptions& options);
// The members of the object `j` as fields of `info` (each must exist); unset fields are absent.
Value readRecord(const RecordInfo& info, const JsonValue& j, const SourceFile& file, const std::string& path,
                 const ReadOptions& options);

// Calls `visit` on `v` and everything inside it, parents first, each with the JSON it was read
// from and its JSON path.
using ValueVisitor = std::function<void(const FieldType& type, Value& v, const JsonValue& j, const std::string& path)>;
void visitValues(const FieldType& type, Value& v, const JsonValue& j, const std::string& path,
                 const ValueVisitor& visit);

// The required-slot rule: a required field may not be left unset, hold no reference or asset,
// be an empty array or an array with an empty element; records inside the value follow the
// rule for their own fields. `v` is null when the data does not set the field, and `at` is
// then the JSON of its owner. `owner` names the owner for the message ("Priority on /Start").
void checkRequired(const FieldInfo& field, const std::string& owner, Value* v, const JsonValue& at,
                   const SourceFile& file, const std::string& path);

// Loads every asset path inside `v` through the asset registry.
void loadAssets(const FieldType& type, Value& v, const JsonValue& j, const SourceFile& file, const std::string& path);

}  // namespace qv::assets
