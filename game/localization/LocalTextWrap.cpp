#include "game/localization/LocalTextWrap.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "game/localization/LocalText.h"
#include "game/localization/LocalizationController.h"

REGISTER_COMPONENT(LocalTextWrap);

void LocalTextWrap::Awake() {
    textComponent = GetComponent<LocalText>();
    if (!textComponent) textMeshComponent = GetComponent<engine::TextMesh>();
    if (!textComponent && !textMeshComponent)
        engine::Log::Error("LocalTextWrap: Can't find Text or TextMesh Component");
    LocalCheck();
}

void LocalTextWrap::LocalCheck() {
    if (isLocalCheck) return;
    isLocalCheck = true;
    LocalizationController* lc = LocalizationController::Instance();
    if (!lc) return;
    if (textComponent) {
        // The element looks its key up itself; a second look-up here would treat its text as a key.
        textComponent->text();
    } else if (textMeshComponent) {
        textMeshComponent->text = lc->Lookup(textMeshComponent->text);
        std::shared_ptr<engine::Font> font = lc->LocalFont(textMeshComponent->font);
        if (font == textMeshComponent->font) return;
        textMeshComponent->font = font;
        // The renderer's material draws glyphs from the old font's atlas: give it the new one.
        if (auto* r = GetComponent<engine::MeshRenderer>(); r && r->sharedMaterial() && font)
            r->material()->SetMainTexture(font->atlas());
    }
}
