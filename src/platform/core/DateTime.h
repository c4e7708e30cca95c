#pragma once
// Calendar time: 100-ns ticks since 0001-01-01 00:00 plus the clock they are read on.
// "Now" comes from the system clock moved by an offset that automation scripts set, so a
// test can jump a day ahead without waiting for it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

struct TimeSpan {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerHour = 3600 * kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    int64_t ticks = 0;

    static TimeSpan FromHours(double hours) { return {static_cast<int64_t>(hours * kTicksPerHour)}; }
    static TimeSpan FromSeconds(double seconds) { return {static_cast<int64_t>(seconds * kTicksPerSecond)}; }

    // Components, as a clock face shows them: days are not part of the hours.
    int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / (60 * kTicksPerSecond) % 60); }
    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    // "hh:mm:ss" in whole hours (a full day reads 24:00:00), for countdowns.
    std::string ToClockText() const;

    auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
public:
    DateTime() = default;
    DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    // A calendar date and time of day; out-of-range fields give MinValue.
    static DateTime FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                 DateTimeKind kind = DateTimeKind::Utc);

    static DateTime MinValue() { return {}; }
    static DateTime UtcNow();
    static DateTime Now();

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    DateTime AddHours(double hours) const { return {ticks_ + TimeSpan::FromHours(hours).ticks, kind_}; }
    DateTime Add(TimeSpan span) const { return {ticks_ + span.ticks, kind_}; }
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // The 64-bit form that keeps the clock: a local time is stored as universal ticks with a
    // flag and comes back as local time on this machine.
    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t binary);

    // Round-trip text, e.g. "2027-01-01T00:00:00.0000000Z"; Parse reads it back (the fraction
    // and the zone are optional) and returns nothing for anything else.
    std::string ToString() const;
    static std::optional<DateTime> Parse(std::string_view text);

    // Differences and comparisons look at the ticks only, as on the clock face.
    TimeSpan operator-(const DateTime& other) const { return {ticks_ - other.ticks_}; }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    auto operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The game's clock: the system clock plus an offset that only automation moves. Freeze stops
// it at a time, so a check can read an exact countdown; Reset hands it back to the system.
namespace GameClock {
void Advance(TimeSpan span);
void Set(const DateTime& universal);
void Freeze(const DateTime& universal);
void Reset();
}  // namespace GameClock
