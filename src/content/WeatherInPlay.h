#pragma once
// The chosen weather in a gameplay scene: lighting, rain and snow around the camera, lit street
// lamps at night, and the paid weather change on the pause panel.
class GameObject;
struct City;

void AddDayNight(const City& city, GameObject* pausePanel);
