// askResetConfirmation: the localised question, through the shared dialog.
#include "app/state/panels/ResetQuestion.h"

#include <string>
#include <utility>

#include "app/localisation/LanguageManager.h"
#include "app/shell/dialogs/ConfirmationPanel.h"

namespace qv::app::detail {

bool askReset(std::function<void()> yes, std::function<void()> no) {
    static const std::string key = "ConfirmationReset_Text";
    ConfirmationPanel* dialog = ConfirmationPanel::Instance();
    if (!dialog) return false;
    auto* languages = Singleton<AutoLocalization::LanguageManager>::instance();
    // Without a language manager the key itself is shown, as for any word the database lacks.
    dialog->ShowConfirmationPanel(languages ? languages->GetMeaning(key) : key, std::move(yes), std::move(no));
    return true;
}

}  // namespace qv::app::detail
