#pragma once
// The character stands on the city plaza, where a walking player swaps to another character.
struct City;
class GameManager;

// The shop and one stand per free plaza spot, each with a display figure of every character and
// a trigger; also the change-character button on the play screen (the gameplay manager's
// changeHumanBtn), hidden until the walker steps onto a stand.
void BuildCharacterStands(const City& city, GameManager* gm);
