#pragma once
// A developer scene for the three simple motorbikes: a straight road with its two edge markers,
// one bike at a time on it, a button (or Tab) to switch (torquetown --scene BikeLab).
void BuildBikeLabScene();
