/*
 * Follows a finger on the screen all the way to a moving bike. The touches press buttons built on
 * a canvas, the buttons feed the bike's input, and throttle and steering act until the fingers
 * lift. The UiSystem is added before the first frame and removed at the end, before its owner
 * destroys it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BikeFixture.h"
#include "bike/BikeControls.h"
#include "bike/UiButton_Torvane.h"
#include "platform/render/UiBatch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiSystem.h"

TEST_F(BikeFixture, FingerOnTheOnScreenThrottleRidesTheBike) {
    Screen::SetSize(1920, 1080);
    Screen::ClearSafeArea();
    auto ui = std::make_unique<UiSystem>();
    engine->AddSystem(ui.get());
    Canvas* canvas = UiFactory::CreateCanvas("BikeCanvas");
    SettledBike();
    Torvane::BikeControls::Build(canvas->transform(), bike);
    const Torvane::BikeInput& in = bike->bikeInput;
    ASSERT_TRUE(in.AccelerateButton && in.ReverseButton && in.HandBrakeButton && in.SteeringLeftButton &&
                in.SteeringRightButton && in.WheelieButton);

    // Two touch ids are held together, one on the throttle and one on a steering button, so both
    // controls have to work at the same time.
    Input::SetTouch(1, {1920 - 150, 250}, true);
    Input::SetTouch(2, {350, 170}, true);
    Frames(60);
    EXPECT_TRUE(in.AccelerateButton->isPressed);
    EXPECT_EQ(bike->CurrentSteerInput(), 1);
    EXPECT_GT(ForwardSpeed(), 3);
    Input::SetTouch(1, {}, false);
    Input::SetTouch(2, {}, false);
    // The lifted touches are seen only when a frame runs, so one is needed before the buttons read
    // as released.
    Frames(1);
    EXPECT_FALSE(in.AccelerateButton->isPressed);
    EXPECT_EQ(bike->CurrentSteerInput(), 0);

    engine->RemoveSystem(ui.get());
    UiBatch::Clear();
}
