// Reading and checking field values. Each refusal points at the very value that is wrong and
// says what its field expects, in the registry's own words (FieldType::describe).
#include "engine/assets/field_reader.h"

#include <cmath>

#include "engine/assets/asset_registry.h"
#include "engine/assets/data_root.h"

namespace qv::assets {
namespace {

// Callers rely on this never returning: after a failed kind check they go straight on to read the
// JSON value as the kind they tested for.
[[noreturn]] void wrongType(const FieldType& type, const JsonValue& j, const SourceFile& file,
                            const std::string& path) {
    failAt(file, j, path, "expected " + type.describe() + ", found " + describeJson(j));
}

// A plain vector because didYouMean takes its candidates in that form; memberList makes the
// readable text for the same message.
std::vector<std::string> memberNames(const EnumInfo& e) {
    std::vector<std::string> out;
    for (const auto& [n, v] : e.members) out.push_back(n);
    return out;
}

// The separator goes in front of each name but the first, so A, B and C give "A, B, C" and an
// enumeration without members gives an empty text.
std::string memberList(const EnumInfo& e) {
    std::string out;
    for (const auto& [n, v] : e.members) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Takes a member's name or its number. Either way the result carries both, so later code need not
// know which form the data used.
Value readEnum(const FieldType& type, const JsonValue& j, const SourceFile& file, const std::string& path) {
    const EnumInfo* e = type.enumInfo();
    if (!e) failAt(file, j, path, "the enumeration " + type.className() + " is not registered");
    if (j.isString()) {
        if (auto n = e->valueOf(j.text)) return Value::enumeration(*n, j.text);
        failAt(file, j, path,
               "unknown member \"" + j.text + "\" of " + e->name + " (expected one of " + memberList(*e) + ")" +
                   didYouMean(j.text, memberNames(*e)));
    }
    // Only numbers the parser marked integral are looked up. Other numbers fall through to
    // wrongType, without the second chance that Int fields give to whole doubles.
    if (j.isNumber() && j.integral) {
        // When two members share a number, the first in the registry's order gives the name.
        for (const auto& [n, v] : e->members)
            if (v == j.integer) return Value::enumeration(v, n);
        failAt(file, j, path, j.text + " is not a value of " + e->name + " (expected one of " + memberList(*e) + ")");
    }
    wrongType(type, j, file, path);
}

Value readVec3(const FieldType& type, const JsonValue& j, const SourceFile& file, const std::string& path) {
    // The length is settled here, before the loop indexes items 0 to 2 without a further check.
    if (!j.isArray() || j.items.size() != 3) wrongType(type, j, file, path);
    float c[3];
    for (std::size_t k = 0; k < 3; ++k) {
        const JsonValue& item = j.items[k];
        // The refusal points at the single bad component: a string in the middle of the three is
        // reported at the path with "[1]" added.
        if (!item.isNumber())
            failAt(file, item, path + "[" + std::to_string(k) + "]",
                   "expected a number (part of " + type.describe() + "), found " + describeJson(item));
        c[k] = static_cast<float>(item.number);
    }
    return Value::vec3(Vec3(c[0], c[1], c[2]));
}

Value readColor(const FieldType& type, const JsonValue& j, const SourceFile& file, const std::string& path) {
    // The registry already knows both written forms; only hand it numbers and strings.
    Value raw;
    if (j.isString()) {
        raw = Value::string(j.text);
    } else if (j.isArray()) {
        raw.kind = ValueKind::Array;
        for (const JsonValue& item : j.items) {
            // Unlike readVec3, this blames the whole value, since an array is only one of the
            // written forms and the message describes them all.
            if (!item.isNumber()) wrongType(type, j, file, path);
            raw.items.push_back(Value::number(item.number));
        }
    } else {
        wrongType(type, j, file, path);
    }
    Value out;
    std::string why;
    // The reason in `why` is dropped on purpose of the message: wrongType already states what a
    // colour field expects and what was found.
    if (!coerceValue(type, raw, out, why)) wrongType(type, j, file, path);
    return out;
}

Value readRef(const FieldType& type, const JsonValue& j, const SourceFile& file, const std::string& path,
              const ReadOptions& options) {
    Value v;
    v.kind = ValueKind::ObjectRef;
    v.i = -1;
    // Null is accepted before the options are looked at, so a data asset may still write null in a
    // reference field. The result has an empty path and index -1.
    if (j.isNull()) return v;
    if (!j.isString()) wrongType(type, j, file, path);
    if (!options.sceneReferences)
        failAt(file, j, path, "a data asset cannot hold references to scene objects; expected null");
    // A reference must aim at a game object or at a component class the registry knows.
    if (!type.refersToGameObject() && !(type.cls && TypeRegistry::instance().type(*type.cls)))
        failAt(file, j, path, "the field's class " + type.className() + " is not a registered component type");
    const std::string& p = j.text;
    if (p.empty()) failAt(file, j, path, "an empty path; write null for no reference");
    // "/A//B" and "/A/" are refused, while a lone "/" passes because of the size test. Whether the
    // path names a real object is not decided here.
    if (p.find("//") != std::string::npos || (p.size() > 1 && p.back() == '/'))
        failAt(file, j, path, "the path \"" + p + "\" has an empty part");
    v.s = p;
    return v;
}

Value readAsset(const FieldType& type, const JsonValue& j, const SourceFile& file, const std::string& path) {
    // The result is of kind Null, not Asset. loadAssets skips it by that kind, and isEmptySlot
    // counts it as empty.
    if (j.isNull()) return Value::null();
    if (!j.isString()) wrongType(type, j, file, path);
    if (!type.cls || !canLoadAsset(*type.cls))
        failAt(file, j, path, "no asset loader is registered for " + type.className());
    std::string why;
    // The path is refused here, while the JSON position is at hand, so loadAssets only meets paths
    // that passed this test.
    if (!isSafeDataPath(j.text, why)) failAt(file, j, path, "the asset path \"" + j.text + "\" is refused: " + why);
    Value v;
    v.kind = ValueKind::Asset;
    v.s = j.text;
    return v;
}

}  // namespace

// Dispatches on the declared kind, not on what the JSON looks like, and calls itself for array
// elements and, through readRecord, for record fields. The first bad value ends the whole read by
// an exception, so no partial Value is handed back.
Value readValue(const FieldType& type, const JsonValue& j, const SourceFile& file, const std::string& path,
                const ReadOptions& options) {
    switch (type.kind) {
        case ValueKind::Null:
            failAt(file, j, path, "this field cannot be set from data");
        case ValueKind::Bool:
            // There is no conversion from other kinds: 1 and "true" are both refused for a Bool
            // field.
            if (!j.isBool()) wrongType(type, j, file, path);
            return Value::boolean(j.boolean);
        case ValueKind::Int: {
            std::int64_t x = 0;
            if (j.isNumber() && j.integral) {
                // The parser's own integer is used, not the double, so values beyond 2^53 keep all
                // their digits.
                x = j.integer;
            } else if (j.isNumber() && j.number == std::floor(j.number) && std::fabs(j.number) <= 9007199254740992.0) {
                // 1e3 and 2.0 are whole numbers too; beyond 2^53 a double no longer says which.
                x = static_cast<std::int64_t>(j.number);
            } else if (j.isNumber() && j.number == std::floor(j.number)) {
                // Reached by whole numbers such as 1e300. A fraction such as 2.5 fails the floor
                // test as well and ends in wrongType below.
                failAt(file, j, path, "the integer " + j.text + " is out of range");
            } else {
                wrongType(type, j, file, path);
            }
            // An int field cannot hold 2^32: refused here rather than narrowed in silence.
            std::string why;
            // The declared type decides the range and words the refusal, so the limits of each
            // integer width are not repeated here.
            if (!type.holdsInteger(x, why)) failAt(file, j, path, why);
            return Value::integer(x);
        }
        case ValueKind::Float:
            if (!j.isNumber()) wrongType(type, j, file, path);
            // Integers are welcome too: 3 is read as 3.0. The value stays a double at this point.
            return Value::number(j.number);
        case ValueKind::String:
            if (!j.isString()) wrongType(type, j, file, path);
            return Value::string(j.text);
        case ValueKind::Enum:
            return readEnum(type, j, file, path);
        case ValueKind::ObjectRef:
            return readRef(type, j, file, path, options);
        case ValueKind::Vec3:
            return readVec3(type, j, file, path);
        case ValueKind::Color:
            return readColor(type, j, file, path);
        case ValueKind::Array: {
            // An empty array passes and gives an empty Value; only checkRequired objects to one,
            // and only when the field is required.
            if (!j.isArray()) wrongType(type, j, file, path);
            Value v;
            v.kind = ValueKind::Array;
            v.items.reserve(j.items.size());
            for (std::size_t k = 0; k < j.items.size(); ++k)
                v.items.push_back(
                    readValue(*type.element, j.items[k], file, path + "[" + std::to_string(k) + "]", options));
            return v;
        }
        case ValueKind::Record: {
            // An unregistered record is reported before the JSON is looked at, because no data
            // could make such a field readable.
            const RecordInfo* info = type.recordInfo();
            if (!info) failAt(file, j, path, "the record " + type.className() + " is not registered");
            if (!j.isObject()) wrongType(type, j, file, path);
            return readRecord(*info, j, file, path, options);
        }
        case ValueKind::Asset:
            return readAsset(type, j, file, path);
    }
    // Each case above returns or throws, so this is reached only when `kind` holds none of the
    // listed values.
    wrongType(type, j, file, path);
}

// The caller must already know that `j` is an object, as readValue does. Fields come out in the
// order of the data, and those it leaves out get no placeholder, which is how checkRequired can
// tell unset from empty.
Value readRecord(const RecordInfo& info, const JsonValue& j, const SourceFile& file, const std::string& path,
                 const ReadOptions& options) {
    Value v;
    v.kind = ValueKind::Record;
    for (const JsonMember& m : j.members) {
        const FieldInfo* f = info.field(m.key);
        const std::string at = path + jsonPathKey(m.key);
        // The names are gathered only on this failing path, to suggest a likely spelling; the
        // refusal points at the key, not at its value.
        if (!f) {
            std::vector<std::string> names;
            for (const FieldInfo& fi : info.fields) names.push_back(fi.name);
            failAtKey(file, m, at, info.name + " has no field \"" + m.key + "\"" + didYouMean(m.key, names));
        }
        v.fields.emplace_back(m.key, readValue(f->type, m.value, file, at, options));
    }
    return v;
}

// Walks value and JSON side by side, so `v` must have been read from this same `j` with this same
// type. The visitor gets `v` by reference and may change it, as loadAssets does.
void visitValues(const FieldType& type, Value& v, const JsonValue& j, const std::string& path,
                 const ValueVisitor& visit) {
    visit(type, v, j, path);
    if (type.kind == ValueKind::Array && type.element) {
        // Stops at the shorter of the two, so a value whose length no longer matches its JSON is
        // never indexed out of range.
        for (std::size_t k = 0; k < v.items.size() && k < j.items.size(); ++k)
            visitValues(*type.element, v.items[k], j.items[k], path + "[" + std::to_string(k) + "]", visit);
    } else if (type.kind == ValueKind::Record) {
        const RecordInfo* info = type.recordInfo();
        if (!info) return;
        // JSON is found by field name, not by position. A field with no JSON of its own is passed
        // over, along with all it contains.
        for (auto& [name, fv] : v.fields) {
            const FieldInfo* f = info->field(name);
            const JsonValue* fj = j.find(name);
            if (f && fj) visitValues(f->type, fv, *fj, path + jsonPathKey(name), visit);
        }
    }
}

namespace {

// Only references, assets and null can be empty. Zero, false and "" count as set, and so does an
// empty array that is itself an element of an array.
bool isEmptySlot(const Value& v) {
    if (v.kind == ValueKind::Null) return true;
    // Either a written path or a resolved object fills the slot, so the test does not depend on
    // whether references were resolved yet.
    if (v.kind == ValueKind::ObjectRef) return v.s.empty() && !v.ref;
    if (v.kind == ValueKind::Asset) return v.s.empty() && !v.asset;
    return false;
}

// The top of one slot only; visitValues walks into records.
void checkSlot(const FieldInfo& field, const std::string& owner, const Value* v, const JsonValue& at,
               const SourceFile& file, const std::string& path) {
    // Optional fields leave at once, so the message parts below are built only for required ones.
    if (!field.required) return;
    const std::string slot = "the slot " + field.name + " of " + owner + " is required";
    const std::string expected = " (expected " + field.type.describe() + ")";
    if (!v) failAt(file, at, path, slot + ", but the data does not set it" + expected);
    if (v->kind == ValueKind::Array) {
        if (v->items.empty()) failAt(file, at, path, slot + ", but the array is empty" + expected);
        // One empty element is enough to refuse the array. The message falls back to the array's
        // own position when the JSON has no element at that index.
        for (std::size_t k = 0; k < v->items.size(); ++k)
            if (isEmptySlot(v->items[k]))
                failAt(file, k < at.items.size() ? at.items[k] : at, path + "[" + std::to_string(k) + "]",
                       slot + ", but element " + std::to_string(k) + " of it is empty" + expected);
        return;
    }
    if (isEmptySlot(*v)) failAt(file, at, path, slot + ", but it is empty" + expected);
}

}  // namespace

void checkRequired(const FieldInfo& field, const std::string& owner, Value* v, const JsonValue& at,
                   const SourceFile& file, const std::string& path) {
    // The field's own slot is checked before the records inside it, so the outermost gap is the
    // one reported.
    checkSlot(field, owner, v, at, file, path);
    // An optional field the data leaves out holds no records to check.
    if (!v) return;
    visitValues(field.type, *v, at, path, [&](const FieldType& t, Value& rv, const JsonValue& j, const std::string& p) {
        if (t.kind != ValueKind::Record) return;
        const RecordInfo* info = t.recordInfo();
        if (!info) return;
        for (const FieldInfo& rf : info->fields) {
            // Skips just this slot's check. Records nested in an optional field are still checked,
            // because visitValues reaches them on its own.
            if (!rf.required) continue;
            const Value* fv = rv.field(rf.name);
            const JsonValue* fj = j.find(rf.name);
            // A missing field has no JSON to point at, so the message then uses the position and
            // path of the record that lacks it.
            checkSlot(rf, "the record " + info->name + " in " + owner, fv, fv && fj ? *fj : j, file,
                      fv && fj ? p + jsonPathKey(rf.name) : p);
        }
    });
}

void loadAssets(const FieldType& type, Value& v, const JsonValue& j, const SourceFile& file, const std::string& path) {
    visitValues(type, v, j, path, [&](const FieldType& t, Value& av, const JsonValue& aj, const std::string& p) {
        // Passes over null slots, whose kind is Null, and assets that already have a pointer, so a
        // second run does not load them again.
        if (t.kind != ValueKind::Asset || av.kind != ValueKind::Asset || av.asset || !t.cls) return;
        std::string error;
        av.asset = loadAsset(*t.cls, av.s, error);
        if (!av.asset) av.asset = standInFor(*t.cls, av.s, error);
        if (!av.asset)
            failAt(file, aj, p, "the " + t.className() + " asset \"" + av.s + "\" could not be loaded: " + error);
    });
}

}  // namespace qv::assets
