#pragma once
// Lets the remote configuration switch single menu steps off: a switched-off panel
// passes the player straight on in the direction of the last Next or Back press.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/ui/Button.h"
#include "shared/AdPlacement.h"

// The direction of the player's last Next or Back press on any handled panel.
class Pane_Handle_Next_Pre : public Behaviour {
    TT_COMPONENT(Pane_Handle_Next_Pre)
    void ListFields(FieldTable& t) override;
    static inline Ref<Pane_Handle_Next_Pre> instance;
    bool next = false;
    bool prev = false;

    void Awake() override { instance = Ref<Pane_Handle_Next_Pre>(this); }
};

class Panels_Handler : public Behaviour {
    TT_COMPONENT(Panels_Handler)
    struct Data {
        EventList<> onNextBtnEvents, onBackBtnEvents;
        Ref<Button> Back_button, Next_Button;
        bool unlock = false;
    };
    // The remote integer of a placement. Installed by the remote configuration; while none
    // is installed every panel stays on (a menu without remote settings is still playable).
    using RemoteInt = std::function<int(const std::string& placement)>;
    static inline RemoteInt remoteInt;

    Data data;
    AdPlacement placement_Panel = AdPlacement::menu_ad_5;
    bool called = false;

    Panels_Handler() = default;

    void Awake() override;
    // The check runs a frame after the panel comes up, after every listener of the press
    // that led here (its direction included) has run.
    void OnEnable() override;
    void OnDisable() override { called = false; }
    void OnDestroy() override;
    void ListFields(FieldTable& t) override;

    void check_Current_Panel();

private:
    int backListener_ = -1, nextListener_ = -1;
};
