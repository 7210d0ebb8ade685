#include "game/localization/LocalText.h"

#include "game/localization/LocalizationController.h"

REGISTER_COMPONENT(LocalText);

void LocalText::Describe(engine::TypeBuilder& t) {
    t.Field("text", &LocalText::m_Text);
    t.Field("font", &LocalText::font);
}

const std::string& LocalText::text() {
    LocalCheck();
    return m_Text;
}

void LocalText::text(std::string value) {
    m_Text = std::move(value);
    isLocalCheck = false;
    LocalCheck();
}

void LocalText::Awake() {
    LocalCheck();
}

void LocalText::LocalCheck() {
    if (isLocalCheck) return;
    // The check is used up even without a controller: the text then stays as it is.
    isLocalCheck = true;
    if (const LocalizationController* lc = LocalizationController::Instance()) {
        m_Text = lc->Lookup(m_Text);
        font = lc->LocalFont(font);
    }
}
