#pragma once
// The menu steps' interstitials and funnel entries, on the buttons that lead from one step on.
class Transform;
void AddMenuStepAdverts(Transform* menuRoot);
