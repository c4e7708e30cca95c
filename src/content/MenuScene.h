#pragma once
// The "MainMenu" scene: the lit showroom with its three preview stands, the orbit camera,
// and the canvas with the menu's fifteen panels in their fixed order.
void BuildMenuScene();
