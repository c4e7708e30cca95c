#pragma once
// The kept advert facade of the boot scene: AdsController with its AdMob back-end and the
// countdown overlay canvas (below "Canvas_Plugin", where the adverts themselves are drawn),
// set up from data/ads.json.
void AddAdsObjects();

// The three banners of the menu (menu_bannerleft, menu_bannerright, menu_adaptive) or of a
// gameplay scene (gp_...), shown by their placements' remote values.
void AddSceneBanners(bool gameplay);
