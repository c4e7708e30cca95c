#pragma once
// The weather cards of the menu's weather panel, with a preview of rain and snow in the showroom.
class GameObject;
class Transform;

// Fills the panel (title and Back/Next exist already); `next` is its Next button and
// `noAdvert` the menu's no-video notice.
void BuildWeatherCards(GameObject* panel, Transform* showroom, GameObject* next, GameObject* noAdvert);
