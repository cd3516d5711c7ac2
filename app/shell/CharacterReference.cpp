// CharacterReference: the one lookup that guards the per-character array.
#include "app/shell/CharacterReference.h"

#include <string>

#include "engine/core/log.h"

namespace qv::app {

GameObject* CharacterReference::Character(int index) const {
    GameObject* model =
        index >= 0 && static_cast<std::size_t>(index) < characters.size() ? characters[index].get() : nullptr;
    if (!model)
        log::error("CharacterReference on " + gameObject()->path() + ": there is no pilgrim model " +
                   std::to_string(index));
    return model;
}

}  // namespace qv::app
