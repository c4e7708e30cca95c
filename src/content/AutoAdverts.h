#pragma once
// The gameplay scene's automatic interstitials and their "3, 2, 1, 0" panel.
void BuildAutoAdverts();
