/*
 * Builds a message box that a tap on itself hides again; its image has to accept raycasts for that
 * tap to reach the added button.
 */
#include "content/Palette.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuWidgets.h"

GameObject* BuildNoVideoNotice(Transform* root) {
    auto* notice = menuui::Notice(root, "AdNotAvailable", "NO VIDEO AVAILABLE RIGHT NOW", palette::Alert);
    Ref<GameObject> self(notice);
    notice->AddComponent<Button>()->onClick.AddListener([self] {
        if (self) self->SetActive(false);
    });
    notice->GetComponent<Image>()->raycastTarget = true;
    return notice;
}
