// The written form of a REF: a head (a type name, or a scene object path from a root object)
// followed by members and indices.
//
//   UmraSteps.currentStep         head "UmraSteps", member "currentStep"
//   QuizPanel.buttons[1]          head "QuizPanel", member "buttons", index 1
//   /Canvas/Quiz.QuizPanel.text   path "/Canvas/Quiz", members "QuizPanel", "text"
//   "/Canvas/Main Menu".Button    quotes keep spaces, dots and brackets in object names
//
// What the parts mean is settled by the resolver against the live scenes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv::scenario {

struct RefStep {
    enum class Kind { Member, Index } kind = Kind::Member;
    std::string name;       // Member
    std::size_t index = 0;  // Index
};

struct RefPath {
    std::string head;  // a type name, or a path "/Root/Child" with quotes removed
    bool headIsPath = false;
    std::vector<RefStep> steps;
    std::string text;  // as written

    // The REF without its last step ("A.b[2].c" -> "A.b[2]"), for messages and method calls.
    RefPath parent() const;
    // As written up to (not including) step `count`.
    std::string textUpTo(std::size_t count) const;
};

// False, with `why`, when `text` is not a REF.
bool parseRef(std::string_view text, RefPath& out, std::string& why);

}  // namespace qv::scenario
