#pragma once
// The shipped catalogue as play reads it: the same entries the shop sells, so a car or a
// character is built from one definition wherever it shows.
#include "menus/MenuCatalog.h"

// data/catalog.json, read once (again when the data folder changes).
const MenuCatalog& GameCatalog();

// The catalogue car that play builds in slot `indexInGamePlay` (0..4). A slot no entry names is
// logged once and gets a plain street car.
const MenuCatalog::Car& CarEntry(int indexInGamePlay);

// Character `index` of the catalogue, clamped to its entries.
const MenuCatalog::Character& CharacterEntry(int index);
