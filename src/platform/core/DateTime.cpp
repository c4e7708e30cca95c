/*
 * Converts between calendar dates, text and 100-ns tick counts, and keeps the clock that scripts
 * can shift or stop. Calendar work goes through a day count starting at 0001-01-01, on which
 * DaysFromCivil and CivilFromDays are inverses. UtcNow takes the frozen time if one is set, else
 * the system clock, and adds an offset; the GameClock functions write those two globals. Local
 * times come from asking the system for this machine's offset.
 */
#include "platform/core/DateTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
// The largest tick count, about 3.16e18, is below 2^62 (about 4.61e18), which leaves bits 62 and
// 63 free to carry the kind.
constexpr uint64_t kUtcFlag = 1ull << 62;
constexpr uint64_t kLocalFlag = 1ull << 63;
constexpr uint64_t kTicksMask = kUtcFlag - 1;

int64_t offsetTicks = 0;  // what automation moved the clock by
// While set, this replaces the system reading in UtcNow; the offset is still added, so Advance
// moves a frozen clock too.
std::optional<int64_t> frozenTicks;

// Days since 0001-01-01 of a proleptic Gregorian date (year 1 and on).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so January and February belong to the year before and a leap day
    // comes last. For 0001-01-01, y becomes 0, doy is 306 and the result is 0.
    y -= m <= 2;
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // day 0 of this count is 0001-01-01
}

// Undoes DaysFromCivil for counts of 0 or more. Day 0 becomes 306, which gives yoe 0 and mp 10,
// hence day 1, month 1, year 1.
void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    days += 306;
    const int64_t era = days / 146097;
    const int64_t doe = days - era * 146097;
    // Leap days are taken out before dividing by 365. On the last day of an era doe is 146096, so
    // 146096 - 100 + 4 - 1 = 145999 gives year 399; without the final term it would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The month indexes the table, so it must already be 1 to 12; FromCalendar tests it before calling
// here.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// This machine's offset from universal time at a universal instant, in ticks.
int64_t LocalOffsetAt(int64_t universalTicks) {
    const std::time_t t = static_cast<std::time_t>((universalTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::kTicksPerSecond;
}

int64_t SystemUtcTicks() {
    using namespace std::chrono;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return kUnixEpochTicks + since / 100;
}

// Checks its own bounds, so callers may ask past the end of the text. On false, out may hold a
// partial number.
bool Digits(std::string_view s, size_t at, size_t count, int& out) {
    if (at + count > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

// Hours are not wrapped at 24 and fractions are cut off: 90061 seconds reads 25:01:01.
std::string TimeSpan::ToClockText() const {
    const int64_t s = ticks / kTicksPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02d:%02d", static_cast<long long>(s / 3600), static_cast<int>(s / 60 % 60),
                  static_cast<int>(s % 60));
    return text;
}

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return MinValue();
    const int64_t seconds = DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return {seconds * TimeSpan::kTicksPerSecond, kind};
}

DateTime DateTime::UtcNow() { return {frozenTicks.value_or(SystemUtcTicks()) + offsetTicks, DateTimeKind::Utc}; }

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::ToUniversalTime() const {
    // An Unspecified time counts as universal already: its ticks stay and only the kind changes.
    if (kind_ != DateTimeKind::Local) return {ticks_, DateTimeKind::Utc};
    return {ticks_ - LocalOffsetAt(ticks_), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return {ticks_ + LocalOffsetAt(ticks_), DateTimeKind::Local};
}

int64_t DateTime::ToBinary() const {
    switch (kind_) {
        case DateTimeKind::Utc: return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | kUtcFlag);
        case DateTimeKind::Local:
            // Universal ticks are stored for a local time, so FromBinary can apply the offset of
            // the machine that reads it.
            return static_cast<int64_t>(static_cast<uint64_t>(ToUniversalTime().ticks_) | kLocalFlag);
        default: return ticks_;
    }
}

DateTime DateTime::FromBinary(int64_t binary) {
    const auto bits = static_cast<uint64_t>(binary);
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    if (bits & kLocalFlag) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    return {ticks, bits & kUtcFlag ? DateTimeKind::Utc : DateTimeKind::Unspecified};
}

std::string DateTime::ToString() const {
    const int64_t days = ticks_ / TimeSpan::kTicksPerDay;
    const int64_t inDay = ticks_ % TimeSpan::kTicksPerDay;
    int y = 1, m = 1, d = 1;
    CivilFromDays(days, y, m, d);
    const int64_t secs = inDay / TimeSpan::kTicksPerSecond;
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", y, m, d, static_cast<int>(secs / 3600),
                  static_cast<int>(secs / 60 % 60), static_cast<int>(secs % 60),
                  static_cast<long long>(inDay % TimeSpan::kTicksPerSecond));
    std::string out = text;
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        const int64_t minutes = LocalOffsetAt(ToUniversalTime().ticks_) / (60 * TimeSpan::kTicksPerSecond);
        // The sign is printed apart from the digits, so the division works on a positive number:
        // -210 minutes becomes 3 and 30, printed as -03:30.
        const int64_t a = minutes < 0 ? -minutes : minutes;
        std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', static_cast<int>(a / 60),
                      static_cast<int>(a % 60));
        out += text;
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view s) {
    int y, mo, d, h, mi, se;
    // The length test must come before s[4] is read; the year check can precede it because Digits
    // tests the length itself.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
        s[16] != ':' || !Digits(s, 17, 2, se))
        return std::nullopt;
    DateTime at = FromCalendar(y, mo, d, h, mi, se, DateTimeKind::Unspecified);
    // MinValue is both the failure result and a valid date, so the parsed fields decide which one
    // this is.
    if (at == MinValue() && !(y == 1 && mo == 1 && d == 1 && h == 0 && mi == 0 && se == 0)) return std::nullopt;
    size_t i = 19;
    if (i < s.size() && s[i] == '.') {
        int64_t fraction = 0, scale = TimeSpan::kTicksPerSecond;
        ++i;
        const size_t start = i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            // Seven digits reach single ticks and later ones are skipped. For ".5" scale drops to
            // 1,000,000 and fraction is 5,000,000 ticks, half a second.
            if (scale > 1) {
                scale /= 10;
                fraction += (s[i] - '0') * scale;
            }
        }
        if (i == start) return std::nullopt;
        at = at.Add({fraction});
    }
    if (i == s.size()) return at;
    if (s[i] == 'Z' && i + 1 == s.size()) return DateTime(at.ticks_, DateTimeKind::Utc);
    int oh, om;
    if ((s[i] == '+' || s[i] == '-') && s.size() == i + 6 && Digits(s, i + 1, 2, oh) && s[i + 3] == ':' &&
        Digits(s, i + 4, 2, om)) {
        const int64_t offset = (oh * 60 + om) * 60 * TimeSpan::kTicksPerSecond * (s[i] == '-' ? -1 : 1);
        // 12:00 at +02:00 is 10:00 universal. The result is then given in this machine's local
        // time; the written offset is not kept.
        const int64_t universal = at.ticks_ - offset;
        if (universal < 0 || universal > kMaxTicks) return std::nullopt;
        return DateTime(universal, DateTimeKind::Utc).ToLocalTime();
    }
    return std::nullopt;
}

namespace GameClock {
void Advance(TimeSpan span) { offsetTicks += span.ticks; }
void Set(const DateTime& universal) {
    frozenTicks.reset();
    // Only the difference to the system clock is stored, so time runs on from the given instant.
    offsetTicks = universal.ToUniversalTime().Ticks() - SystemUtcTicks();
}
void Freeze(const DateTime& universal) {
    frozenTicks = universal.ToUniversalTime().Ticks();
    offsetTicks = 0;
}
void Reset() {
    frozenTicks.reset();
    offsetTicks = 0;
}
}  // namespace GameClock
