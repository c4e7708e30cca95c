#pragma once
// The open world's riding challenges: measured on the bike, listed on its controls canvas.
class Transform;

namespace Torvane {
class TorvaneBikeController;
}

void AddBikeChallenges(Torvane::TorvaneBikeController& bike, Transform* bikeCanvas);
