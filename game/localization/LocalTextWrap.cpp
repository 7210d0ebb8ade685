#include "game/localization/LocalTextWrap.h"

#include "engine/core/Log.h"
#include "game/localization/LocalText.h"
#include "game/localization/LocalizationController.h"
#include "game/localization/TextMeshLabel.h"

REGISTER_COMPONENT(LocalTextWrap);

void LocalTextWrap::Awake() {
    textComponent = GetComponent<LocalText>();
    if (!textComponent) textMeshComponent = GetComponent<TextMeshLabel>();
    if (!textComponent && !textMeshComponent)
        engine::Log::Error("LocalTextWrap: Can't find Text or TextMesh Component");
    LocalCheck();
}

void LocalTextWrap::LocalCheck() {
    if (isLocalCheck) return;
    isLocalCheck = true;
    const LocalizationController* lc = LocalizationController::Instance();
    if (!lc) return;
    if (textComponent) {
        // The element looks its key up itself; a second look-up here would treat its text as a key.
        textComponent->text();
    } else if (textMeshComponent) {
        textMeshComponent->text = lc->Lookup(textMeshComponent->text);
        textMeshComponent->font = lc->LocalFont(textMeshComponent->font);
        // Draw with the new font's glyph atlas.
        textMeshComponent->mainTexture = textMeshComponent->font;
    }
}
