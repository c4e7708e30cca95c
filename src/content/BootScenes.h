#pragma once
// The boot and splash scenes, and the menu until its own scene lands.
void BuildBootScene();
void BuildSplashScene();
void BuildMainMenuScene();
