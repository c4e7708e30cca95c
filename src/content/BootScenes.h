#pragma once
// The boot and splash scenes, and the menu until its own scene lands.
void BuildBootScene();
// The kept canvas that adverts and plug-in overlays draw on; made once, in whichever scene comes first.
void EnsurePluginCanvas();
void BuildSplashScene();
void BuildMainMenuScene();
