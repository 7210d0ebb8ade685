/*
 * Polls its button each frame, flips the matching Sound switch, then sets both renderers from that
 * switch, so changes made elsewhere show as well.
 */
#include "game/sound/Menu_MusicBtnSc.h"

#include "game/menu/Menu_BtnSc.h"
#include "game/sound/Sound.h"

REGISTER_COMPONENT(Menu_MusicBtnSc);

void Menu_MusicBtnSc::Awake() {
    if (!myBtn) myBtn = GetComponent<Menu_BtnSc>();
}

void Menu_MusicBtnSc::Update() {
    if (myBtn && myBtn->Active) {
        if (thisMusic)
            Sound::SwitchMusic();
        else
            Sound::SwitchSound();
    }
    // Read after the flip, so the renderers follow a press in the same frame.
    const bool on = thisMusic ? Sound::MusicActive : Sound::SounActive;
    if (rend.size() > 0 && rend[0]) rend[0]->SetEnabled(on);
    if (rend.size() > 1 && rend[1]) rend[1]->SetEnabled(!on);
}
