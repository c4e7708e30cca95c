#pragma once
// How big a vehicle looks: the largest half-extent of the combined world bounds of every
// renderer on the object and its children (0 when nothing is drawn).
class GameObject;

float MaxBoundsExtent(const GameObject& object);
