#pragma once
// The open world's ball game in the stunt yard: a start pad across the road from the start,
// the ball with its chase camera and controls, three chasers after the ball and the round's
// objectives (survive 45 s; no hit).
struct City;

void BuildBallArena(const City& city);
