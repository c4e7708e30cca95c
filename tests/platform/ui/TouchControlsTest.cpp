/*
 * Drives on-screen controls with simulated touches and mouse presses and checks that they feed the
 * ordinary key and axis queries. Reader samples those queries in Update, so a test sees what game
 * code would see in the frame of the touch. A press or move needs a Step to take effect, while
 * hiding a button must release its key at once.
 */
#include "UiFixture.h"
#include "platform/ui/TouchHoldButton.h"
#include "platform/ui/TouchJoystick.h"

namespace {
// Reads the input the way a game behaviour does, during Update.
class Reader : public Behaviour {
    TT_COMPONENT(Reader)
    bool held = false, down = false, up = false;
    float vertical = 0;
    void Update() override {
        held = Input::GetKey(KeyCode::W);
        down = Input::GetKeyDown(KeyCode::W);
        up = Input::GetKeyUp(KeyCode::W);
        vertical = Input::GetAxisRaw("Vertical");
    }
};

class TouchControlsTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The button stands in for the W key; the joystick test leaves it untouched.
        gas = UiFactory::CreateHoldButton(root(), "Gas", KeyCode::W);
        gas->GetComponent<RectTransform>()->anchoredPosition = {600, 0};  // at (1560, 540)
        reader = GameObject::Create("Reader")->AddComponent<Reader>();
    }
    TouchHoldButton* gas = nullptr;
    Reader* reader = nullptr;
    // In screen pixels, 600 right of the centre: 960 + 600 = 1560. Change it together with the
    // position in SetUp.
    const Vector2 gasAt{1560, 540};
};
}  // namespace

TEST_F(TouchControlsTest, HoldButtonHoldsItsKeyInTheSameFrame) {
    int downs = 0, ups = 0;
    gas->onButtonDown.AddListener([&] { ++downs; });
    gas->onButtonUp.AddListener([&] { ++ups; });
    Input::SetTouch(1, gasAt, true);
    // One step has to be enough: the touch must reach the key state before Reader's Update runs in
    // that frame.
    Step();
    EXPECT_TRUE(gas->isPressed());
    EXPECT_TRUE(reader->held);
    EXPECT_TRUE(reader->down);
    EXPECT_FLOAT_EQ(reader->vertical, 1);  // W feeds "Vertical" like the keyboard's W

    // A second finger on the same button changes nothing; lifting one keeps it held.
    Input::SetTouch(2, gasAt, true);
    Step();
    // The key counts as newly down in its first frame alone, and a second finger must not start
    // that again.
    EXPECT_FALSE(reader->down);
    Input::SetTouch(1, gasAt, false);
    Step();
    EXPECT_TRUE(reader->held);
    Input::SetTouch(2, gasAt, false);
    Step();
    EXPECT_FALSE(reader->held);
    EXPECT_TRUE(reader->up);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(TouchControlsTest, HidingAHeldButtonLetsGo) {
    gas->axis = "Throttle";
    gas->axisValue = 0.8f;
    Input::SetMousePosition(gasAt);
    Input::SetMouseButton(0, true);
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0.8f);
    gas->gameObject()->SetActive(false);
    // Checked without a Step in between, so hiding the button has to clear the key and the axis
    // itself.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), 0);
    Input::SetMouseButton(0, false);
    Step();
    EXPECT_FALSE(gas->isPressed());
}

TEST_F(TouchControlsTest, JoystickReportsAnalogAxes) {
    TouchJoystick* stick = UiFactory::CreateJoystick(root(), "Stick", 200);
    stick->GetComponent<RectTransform>()->anchoredPosition = {-600, 0};  // centre (360, 540), reach 100
    // Without a dead zone the reading is plain distance over reach: 50 / 100 = 0.5.
    stick->deadZone = 0;
    Input::SetTouch(1, {360, 540}, true);
    Step();
    Input::SetTouch(1, {410, 540}, true);
    Step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f);  // analog: no smoothing
    EXPECT_NEAR(stick->handle->anchoredPosition.x, 50, 1e-3f);
    Input::SetTouch(1, {360, 940}, true);  // far up: clamped to the rim
    Step();
    // The finger is 400 above the centre, four times the reach, yet the axis stops at 1.
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 1, 1e-3f);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0, 1e-3f);
    // The position given with the release does not matter; the stick and its axes return to zero.
    Input::SetTouch(1, {}, false);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0);
    EXPECT_EQ(stick->handle->anchoredPosition, Vector2::zero());
}

