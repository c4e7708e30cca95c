#pragma once
// The lane rides: rental stands on the open-world start's street (data/lane_rides.json). Each
// shows a car; the walker on its pad is offered ENTER, which puts them in the real car on the
// lane beside the stand, driven along the lane and steered across it; EXIT gets them out by
// the car and the stand shows a car again. The route markers the lanes were drawn through are
// hidden in play.
struct City;
class GameManager;

// Their cars join the vehicle list of `gm`'s car controller.
void BuildLaneRides(const City& city, const GameManager& gm);
