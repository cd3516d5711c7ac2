// A scene as read and checked, before any object exists: plain data only, so that it can be
// made on the scene reader thread. Templates are already expanded and their overrides applied,
// references are resolved to object indices, and each value remembers the file and the JSON it
// came from, so that the main thread can still say where a late failure (an asset) comes from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/data_source.h"
#include "engine/core/math.h"
#include "engine/core/reflect/type_registry.h"

namespace qv::assets {

// Where a value was written.
struct Origin {
    std::shared_ptr<const SourceFile> file;
    const JsonValue* json = nullptr;  // inside file->root
    std::string path;                 // its JSON path
};

struct PreparedField {
    const FieldInfo* info = nullptr;
    const TypeInfo* declaring = nullptr;  // the type (or base type) that declares the field
    Value value;                          // references: the target object's index in `i`
    Origin origin;
    // References relative to a template resolve from this object (-1: from the scene root).
    int scope = -1;
};

struct PreparedComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<PreparedField> fields;
    Origin origin;
};

struct PreparedObject {
    std::string name;
    bool active = true;
    std::string tag = "Untagged";
    int layer = 0;
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};  // Euler degrees
    Vec3 scale{1, 1, 1};
    int parent = -1;
    std::vector<int> children;
    std::vector<PreparedComponent> components;
    Origin origin;
    std::string path;  // "/Root/Child", filled once the tree is complete
};

// Parents come before their children and siblings keep their order, so that making the
// objects in index order rebuilds the tree.
class SceneData {
public:
    std::string display;  // the scene file as messages name it
    std::vector<PreparedObject> objects;
};

// Limits on what one scene may expand to: templates multiply what a small file holds, so the
// file limits alone do not bound the memory a scene takes.
inline constexpr std::size_t kMaxSceneObjects = 250000;
inline constexpr std::size_t kMaxTemplateDepth = 16;
inline constexpr std::size_t kMaxSceneValues = 2000000;              // field values, strings by 32 bytes
inline constexpr std::size_t kMaxPathBytes = std::size_t{64} << 20;  // all object paths together
inline constexpr std::size_t kMaxNameBytes = 256;                    // one object name or tag

// Reads, expands and checks the scene file at `fullPath`; throws DataError.
std::shared_ptr<SceneData> readSceneData(const std::string& fullPath);
// The last step of reading: object paths, references and required slots.
void linkSceneData(SceneData& scene);

}  // namespace qv::assets
