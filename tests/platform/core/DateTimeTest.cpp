/*
 * Checks date values through four paths: text and back, binary and back, subtraction into a span,
 * and a game clock that the test sets. Both round trips compare ticks and kind separately, because
 * equal ticks alone would hide a lost clock kind. The clock is reached through static calls, so
 * the last test resets it when it is done.
 */
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"

namespace {
TEST(DateTime, TextFormRoundTripsEachClock) {
    // 1234567 ticks print as .1234567, so one tick is 100 ns and the seven decimals lose nothing.
    const DateTime utc = DateTime::FromCalendar(2027, 1, 1, 0, 0, 0).Add({1234567});
    EXPECT_EQ(utc.ToString(), "2027-01-01T00:00:00.1234567Z");
    for (const DateTime& d : {utc, DateTime(utc.Ticks(), DateTimeKind::Unspecified), utc.ToLocalTime(),
                              DateTime::FromCalendar(2024, 2, 29, 23, 59, 59), DateTime::MinValue()}) {
        auto back = DateTime::Parse(d.ToString());
        ASSERT_TRUE(back) << d.ToString();
        EXPECT_EQ(back->Ticks(), d.Ticks()) << d.ToString();
        EXPECT_EQ(back->Kind(), d.Kind()) << d.ToString();
    }
    EXPECT_EQ(DateTime::Parse("2027-01-01T00:00:00Z")->Ticks(), DateTime::FromCalendar(2027, 1, 1, 0, 0, 0).Ticks());
}

TEST(DateTime, ParseRefusesWhatIsNotADate) {
    // In order: empty, a plain word, month 13, 30 February, a space for the T, an unknown suffix,
    // a dot without digits, hour 25.
    for (const char* text : {"", "yesterday", "2027-13-01T00:00:00Z", "2027-02-30T00:00:00Z", "2027-01-01 00:00:00",
                             "2027-01-01T00:00:00Q", "2027-01-01T00:00:00.Z", "2027-01-01T25:00:00Z"})
        EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(DateTime, BinaryFormKeepsTheClock) {
    const DateTime utc = DateTime::FromCalendar(2026, 12, 26, 8, 30, 0);
    const DateTime fromUtc = DateTime::FromBinary(utc.ToBinary());
    EXPECT_EQ(fromUtc.Ticks(), utc.Ticks());
    EXPECT_EQ(fromUtc.Kind(), DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    const DateTime fromLocal = DateTime::FromBinary(local.ToBinary());
    EXPECT_EQ(fromLocal.Ticks(), local.Ticks());
    EXPECT_EQ(fromLocal.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromBinary(DateTime::MinValue().ToBinary()), DateTime::MinValue());
}

TEST(DateTime, SpansReadLikeAClockFace) {
    const TimeSpan span = DateTime::FromCalendar(2027, 1, 2, 1, 2, 3) - DateTime::FromCalendar(2027, 1, 1, 0, 0, 0);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);  // the day is not part of the hours
    EXPECT_EQ(span.Minutes(), 2);
    EXPECT_EQ(span.Seconds(), 3);
    // The total does include the day: 24 + 1 hours, then 2 minutes and 3 seconds as fractions.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 25 + 2 / 60.0 + 3 / 3600.0);
}

TEST(DateTime, TheGameClockMovesOnlyWhenTold) {
    GameClock::Set(DateTime::FromCalendar(2027, 1, 1, 0, 0, 0));
    // A bound instead of equality leaves room for time passing between Set and the read.
    EXPECT_LT((DateTime::UtcNow() - DateTime::FromCalendar(2027, 1, 1, 0, 0, 0)).TotalSeconds(), 1.0);
    GameClock::Advance(TimeSpan::FromHours(24));
    EXPECT_EQ(DateTime::UtcNow().ToString().substr(0, 10), "2027-01-02");
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    GameClock::Reset();
    EXPECT_NE(DateTime::UtcNow().ToString().substr(0, 10), "2027-01-02");
}
}  // namespace
