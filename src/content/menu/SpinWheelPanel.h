#pragma once
// The spin-wheel panel of the menu: the painted wheel, its pointer, the spin buttons and the
// win pop-up.
class GameObject;

// Fills the panel (its title and Back/Next exist already); `noAdvert` is the menu's notice.
void BuildSpinWheelPanel(GameObject* panel, GameObject* noAdvert);
