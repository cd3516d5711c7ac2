// A word-lookup test panel for the language database: type a word, pick a language, press the
// button, read its meaning.
#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace qv::app {

class Testing : public Component {
public:
    Ref<ui::Button> _getMeaning;
    Ref<ui::InputField> _word;
    Ref<ui::Text> _meaning;
    Ref<ui::Dropdown> _languages;

    void OnButtonPress();
    void Buttonvvvvvvvvvvvvvv() {}

    // Engine hooks, public so that the registry sees which ones the type has.
    void onStart() override;
};

}  // namespace qv::app
