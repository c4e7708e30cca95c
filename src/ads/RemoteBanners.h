#pragma once
// The banners of one scene: each row names a placement and a banner slot; on start the
// slot is shown on the network the placement's remote value names ("2" AdMob), and when
// the scene ends its banners go with it.
#include <string>
#include <vector>

#include "platform/core/Component.h"

class RemoteBanners : public Behaviour {
    TT_COMPONENT(RemoteBanners)
    void ListFields(FieldTable& t) override;
    struct Row {
        std::string placement;
        int slot = 0;
    };
    std::vector<Row> rows;

    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<int> shown_;
};
