#pragma once
// The shooting range's entrance in the tank yard: no cars past this point. A driver is put out
// of the car there and a gun crate shows up; from then on the level is played on foot.
struct City;
class Transform;

void BuildRangeEntrance(const City& city, Transform* level);
