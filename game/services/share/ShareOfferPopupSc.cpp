/*
 * Closes the pop-up on either button; button 1 then starts the share if a menu is found.
 */
#include "game/services/share/ShareOfferPopupSc.h"

#include "game/services/share/ScreenShotMenu.h"

REGISTER_COMPONENT(ShareOfferPopupSc);

void ShareOfferPopupSc::Update() {
    if (Pressed(0)) Close();
    if (Pressed(1)) {
        Close();
        if (ScreenShotMenu* share = ScreenShotMenu::Find()) share->Share();
    }
}
