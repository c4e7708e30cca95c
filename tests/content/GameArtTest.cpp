/*
 * Checks that flags, avatars and icons have really been painted, by counting their opaque pixels,
 * and that asking again gives back the same sprite, by comparing the returned pointers.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/art/Avatars.h"
#include "content/art/Flags.h"
#include "content/art/Icons.h"
#include "platform/ui/Sprites.h"
#include "support/EngineFixture.h"

namespace {
using GameArtTest = EngineFixture;

// Alpha has to exceed 128, so the fainter half of a soft edge is not counted.
int OpaquePixels(const Texture2D& t) {
    int n = 0;
    for (const Color32& c : t.pixels()) n += c.a > 128 ? 1 : 0;
    return n;
}
}  // namespace

TEST_F(GameArtTest, FlagsFacesAndIconsArePaintedOnce) {
    ASSERT_GE(Flags::Codes().size(), 12u);
    for (const std::string& code : Flags::Codes()) {
        auto s = Flags::Get(code);
        EXPECT_EQ(OpaquePixels(*s->texture), 96 * 64) << code;  // a flag fills its rectangle
    }
    ASSERT_GE(Avatars::count(), 8);
    for (int i = 0; i < Avatars::count(); ++i)
        EXPECT_GT(OpaquePixels(*Avatars::Get(i)->texture), 8000) << i;
    EXPECT_NE(Avatars::Get(0)->texture->pixels(), Avatars::Get(1)->texture->pixels());
    // Indices past the end wrap around: with 8 avatars, index 9 gives avatar 1.
    EXPECT_EQ(Avatars::Get(Avatars::count() + 1), Avatars::Get(1));
    for (const char* name : {"coin", "gem", "lock", "play", "pause", "home", "restart", "settings", "arrow",
                             "gear", "star", "check", "close"}) {
        auto s = Icons::Get(name);
        EXPECT_GT(OpaquePixels(*s->texture), 1000) << name;
        EXPECT_EQ(Icons::Get(name), s);  // made once
    }
    EXPECT_EQ(Flags::Get("fr"), Flags::Get("FR"));

    // Asked for twice so that the count of 1 below proves a missing name is logged only the first
    // time.
    Icons::Get("nope");
    Icons::Get("nope");
    Flags::Get("XX");
    EXPECT_EQ(log.Count("No icon named 'nope'"), 1);
    EXPECT_EQ(log.Count("No flag for country code 'XX'"), 1);
    // The ticked choices of the menus wear the engine's own tick.
    EXPECT_EQ(Icons::Get("check")->texture, Sprites::Checkmark()->texture);
}

