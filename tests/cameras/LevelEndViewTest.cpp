/*
 * Checks a view that comes on with a level-end panel and shows the object the game manager names
 * as the current player. Switching the panel on aims and places the follow camera, and switching
 * it off hides the camera again.
 */
#include <gtest/gtest.h>

#include "cameras/LevelEndView.h"
#include "cameras/VehicleCameraFollow.h"
#include "gameplay/GameManager.h"
#include "support/EngineFixture.h"

using LevelEndViewTest = EngineFixture;

TEST_F(LevelEndViewTest, APanelShowsWhatThePlayerLastControlledAndHidesItAgain) {
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* eye = GameObject::Create("View");
    auto* follow = eye->AddComponent<VehicleCameraFollow>();
    eye->SetActive(false);
    auto* panel = GameObject::Create("CompletePanel");
    // Inactive before the component is added, so its view is set by the time the panel first
    // wakes.
    panel->SetActive(false);
    panel->AddComponent<LevelEndView>()->view = Ref<VehicleCameraFollow>(follow);

    panel->SetActive(true);
    EXPECT_FALSE(eye->activeSelf()) << "nothing to look at without a current player";
    panel->SetActive(false);

    auto* car = GameObject::Create("Car");
    car->transform()->SetPositionAndRotation(Vector3(10, 0, 5), Quaternion::Euler(0, 90, 0));
    gm->currentPlayer = Ref<GameObject>(car);
    panel->SetActive(true);
    ASSERT_TRUE(eye->activeSelf());
    EXPECT_EQ(follow->target.Get(), car->transform());
    // The offset turns with the car. Facing +x, an offset of 6 behind puts the camera at x = 4,
    // not at z = -1.
    const Vector3 behind =
        car->transform()->position() + car->transform()->TransformDirection(follow->followOffset);
    // Checked before any frame is stepped, so the camera must be placed by the activation itself.
    EXPECT_LT(Vector3::Distance(eye->transform()->position(), behind), 1e-3f) << "starts settled, no swoop";
    Steps(5);
    EXPECT_GT(Vector3::Dot(eye->transform()->forward(),
                           car->transform()->position() - eye->transform()->position()),
              0)
        << "looks at the car";
    panel->SetActive(false);
    EXPECT_FALSE(eye->activeSelf());
}
