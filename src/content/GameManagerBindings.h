#pragma once
// The gameplay manager's sounds and the buttons it shows and hides, bound to real objects.
struct City;
class GameManager;

// The horn, the enter, exit and character-change sounds, and the swimming button with the
// city's pond offering it. Call after the play screen's canvas is built.
void BindGameManager(const City& city, GameManager* gm);
