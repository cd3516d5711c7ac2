// The scenario runner: one switch from verbs to harness calls.
#include "engine/scenario/runner.h"

#include "engine/core/reflect/type_registry.h"
#include "engine/scenario/instances.h"
#include "engine/scenario/ref_path.h"

namespace qv::scenario {
namespace {

// The verbs runPrologue() accepts. A verb added here would run before the start scene is loaded
// whenever it stands among the leading commands.
bool isStoreSetup(const Command& c) {
    return c.verb == Verb::PrefSet || c.verb == Verb::PrefDelete;
}
bool always(const Command&) {
    return true;
}

}  // namespace

Runner::Runner(Harness& harness, Script script) : harness_(harness), script_(std::move(script)) {}

// Object paths and the steps after a head depend on the live scenes, so only syntax and type names
// are judged here. Messages are appended to `errors`, and the result counts only those added by
// this call.
bool Runner::check(std::vector<std::string>& errors) const {
    const std::size_t before = errors.size();
    for (const Command& c : script_.commands) {
        std::vector<std::string> refs;
        if (!c.ref.empty()) refs.push_back(c.ref);
        // A value can itself be a REF, such as the right side of a comparison, and is checked like
        // the command's own.
        for (const Literal& l : c.values)
            if (l.isPath()) refs.push_back(l.path);
        for (const std::string& text : refs) {
            RefPath p;
            std::string why;
            if (!parseRef(text, p, why)) {
                errors.push_back(script_.file + ":" + std::to_string(c.line) + ": " + why);
                continue;
            }
            // Looks in the same two places as Resolver::resolve, so a head refused here would be
            // an error there as well.
            if (!p.headIsPath && !findInstanceGetter(p.head) && !TypeRegistry::instance().type(p.head))
                errors.push_back(script_.file + ":" + std::to_string(c.line) + ": " + c.source +
                                 ": no component type is named '" + p.head + "'");
        }
    }
    return errors.size() == before;
}

Result Runner::execute(const Command& c) {
    Harness& h = harness_;
    // For verbs that take a single value; Call passes the whole list instead.
    const Literal value = c.values.empty() ? Literal() : c.values.front();
    switch (c.verb) {
        case Verb::Frames:
            return h.frames(c.count);
        case Verb::Wait:
            return h.wait(c.number);
        case Verb::WaitUntil:
            return h.waitUntil(c.ref, c.op, value, c.seconds);
        case Verb::Click:
            return h.click(c.ref);
        case Verb::Key:
            return h.key(c.name);
        case Verb::Type:
            return h.type(c.ref, c.text);
        case Verb::Axis:
            return h.axis(c.name, static_cast<float>(c.number), c.seconds);
        case Verb::WalkTo:
            return h.walkTo(c.position.x, c.position.z, c.seconds);
        case Verb::WalkAround:
            return h.walkAround(c.number, c.clockwise);
        case Verb::Call:
            return h.call(c.ref, c.values);
        case Verb::Set:
            return h.set(c.ref, value);
        case Verb::Place:
            return h.place(c.ref, c.position);
        case Verb::PrefSet:
            switch (c.prefType) {
                case PrefType::Int:
                    // The script reader admits only values from INT32_MIN to INT32_MAX, so the
                    // cast loses nothing.
                    return h.prefSet(c.name, static_cast<int>(value.value.i));
                case PrefType::Float:
                    return h.prefSet(c.name, value.value.f);
                case PrefType::String:
                    return h.prefSet(c.name, value.value.s);
            }
            break;
        case Verb::PrefDelete:
            return h.prefDelete(c.name);
        case Verb::Expect:
            return h.expect(c.ref, c.op, value);
        case Verb::ExpectPref:
            // The reader leaves `op` empty for "expect-pref KEY absent", and that is the only mark
            // of this form.
            return c.op.empty() ? h.expectPrefAbsent(c.name) : h.expectPref(c.name, c.op, value);
        case Verb::ExpectLog:
            return h.expectLog(c.text);
        case Verb::ExpectNoLog:
            return h.expectNoLog(c.text);
        case Verb::ExpectFile:
            return h.expectFile(c.name, c.fileCheck, c.count);
        case Verb::Screenshot:
            return h.screenshot(c.name);
        case Verb::Record:
            return h.record(c.name, c.number);
        case Verb::Push:
            return h.push(c.name, c.text);
    }
    return Result::fail("unknown command");
}

Result Runner::runWhile(bool (*keepGoing)(const Command&)) {
    // `next_` outlives the call, so run() goes on at the command where runPrologue() stopped.
    while (next_ < script_.commands.size() && keepGoing(script_.commands[next_])) {
        const Command& c = script_.commands[next_];
        Result r = execute(c);
        // Moves on before the result is tested, so commandsRun() includes the command that failed.
        ++next_;
        if (!r) return Result::fail(script_.file + ":" + std::to_string(c.line) + ": " + c.source + ": " + r.message);
    }
    return Result::pass();
}

Result Runner::runPrologue() {
    // Stops at the first other verb. A pref-set further down runs in its place, after the scene is
    // loaded.
    return runWhile(isStoreSetup);
}

Result Runner::play(const std::function<bool(std::string& error)>& loadStartScene) {
    // When a leading store command fails, the start scene isn't loaded at all.
    if (Result r = runPrologue(); !r) return r;
    std::string error;
    if (!loadStartScene(error)) return Result::fail(script_.file + ": the start scene did not load: " + error);
    return run();
}
Result Runner::run() {
    // Without a call to runPrologue() before it, this also runs the leading store commands, since
    // `next_` is still 0.
    return runWhile(always);
}

}  // namespace qv::scenario
