#pragma once
// A developer scene for the simulated ad networks: buttons that load and show a
// banner, an interstitial and a rewarded advert (torquetown --scene AdDemo).
void BuildAdDemoScene();
