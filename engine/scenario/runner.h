// Plays a scenario through the harness: command after command, between frames, stopping at the
// first command that fails with "file:line: the command: what was found". Leans on the script
// reader and the harness, which owns time, input and the checks.
//
// The program runs the leading pref-set / pref-delete lines before it loads the start scene,
// so that they seed the store as an earlier run would have; everything else runs after the
// start scene is loaded, the first command before its first frame.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/scenario/harness.h"
#include "engine/scenario/script.h"

namespace qv::scenario {

class Runner {
public:
    Runner(Harness& harness, Script script);

    // Checks what can be checked before anything runs: every REF that starts with a type name
    // names a registered type or a published instance. One message per bad line.
    bool check(std::vector<std::string>& errors) const;

    // The whole scenario as the program plays it: the leading store commands, then
    // `loadStartScene` (false with its error: the run fails there), then the rest.
    Result play(const std::function<bool(std::string& error)>& loadStartScene);
    // The two halves of play(), for callers that load the start scene themselves.
    Result runPrologue();
    Result run();

    const Script& script() const { return script_; }
    std::size_t commandsRun() const { return next_; }

private:
    Result execute(const Command& c);
    Result runWhile(bool (*keepGoing)(const Command&));

    Harness& harness_;
    Script script_;
    std::size_t next_ = 0;
};

}  // namespace qv::scenario
