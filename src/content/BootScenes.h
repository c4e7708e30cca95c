#pragma once
// The boot and splash scenes.
void BuildBootScene();
// The kept canvas that adverts and plug-in overlays draw on; made once, in whichever scene comes first.
void EnsurePluginCanvas();
void BuildSplashScene();
