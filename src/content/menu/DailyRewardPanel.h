#pragma once
// The daily rewards of the menu: the seven-day calendar panel and the gift that pops up on the
// main menu when one is due.
class GameObject;
class Transform;

// Fills the calendar panel (its title and Back/Next exist already).
void BuildDailyRewardCalendar(GameObject* panel);
// The daily gift on the main menu panel.
void BuildDailyGift(Transform* mainMenu);
