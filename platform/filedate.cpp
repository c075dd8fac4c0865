/*
 * Converts between time_t and a packed local-time stamp, and reads or sets a file's modification
 * time through it. Unpack splits the bits without judging them, so formatting and converting a
 * stamp go through IsValidFileDate first. The failure value -1 cannot pass that test, since its
 * month bits give 15.
 */
#include "platform/filedate.h"

#include "platform/faults.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace quorvel {
namespace {

struct Fields {
    int year, month, day, hour, minute, second;
};

Fields Unpack(int32_t stamp) {
    // Unsigned, because years from 2044 on set the top bit and a signed shift would make the year
    // offset negative.
    const auto s = static_cast<uint32_t>(stamp);
    return {static_cast<int>(s >> 25) + 1980,   static_cast<int>((s >> 21) & 0xF),
            static_cast<int>((s >> 16) & 0x1F), static_cast<int>((s >> 11) & 0x1F),
            static_cast<int>((s >> 5) & 0x3F),  static_cast<int>(s & 0x1F) * 2};
}

int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

} // namespace

bool IsValidFileDate(int32_t stamp) {
    const Fields f = Unpack(stamp);
    // The month is tested before DaysInMonth uses it as an index: its four bits can hold 0 or 13
    // to 15, outside the table.
    return f.month >= 1 && f.month <= 12 && f.day >= 1 && f.day <= DaysInMonth(f.year, f.month) &&
           f.hour <= 23 && f.minute <= 59 && f.second <= 58;
}

int32_t TimeToFileDate(std::time_t time) {
    std::tm t{};
    if (::localtime_r(&time, &t) == nullptr)
        return -1;
    const int year = t.tm_year + 1900;
    if (year < 1980 || year > 2107)
        return -1;
    // Halving drops the odd second: 31 is stored as 15 and unpacks to 30.
    const uint32_t packed = static_cast<uint32_t>(year - 1980) << 25 |
                            static_cast<uint32_t>(t.tm_mon + 1) << 21 |
                            static_cast<uint32_t>(t.tm_mday) << 16 | static_cast<uint32_t>(t.tm_hour) << 11 |
                            static_cast<uint32_t>(t.tm_min) << 5 | static_cast<uint32_t>(t.tm_sec / 2);
    return static_cast<int32_t>(packed);
}

bool FileDateToTime(int32_t stamp, std::time_t& time) {
    if (!IsValidFileDate(stamp))
        return false;
    const Fields f = Unpack(stamp);
    std::tm t{};
    t.tm_year = f.year - 1900;
    t.tm_mon = f.month - 1;
    t.tm_mday = f.day;
    t.tm_hour = f.hour;
    t.tm_min = f.minute;
    t.tm_sec = f.second;
    // Lets mktime work out whether daylight saving applies on that date.
    t.tm_isdst = -1;
    const std::time_t result = std::mktime(&t);
    // As a real time, -1 is the last second before 1970, which no stamp from 1980 on can mean.
    if (result == static_cast<std::time_t>(-1))
        return false;
    time = result;
    return true;
}

std::string FormatFileDate(int32_t stamp) {
    if (!IsValidFileDate(stamp))
        return "-";
    const Fields f = Unpack(stamp);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                  f.minute, f.second);
    return text;
}

int32_t FileGetDate(int handle) {
    struct stat st {};
    if (::fstat(handle, &st) != 0)
        return -1;
    return TimeToFileDate(st.st_mtime);
}

bool FileSetDate(int handle, int32_t stamp) {
    if (faults::Hit(FileOp::SetDate))
        return false;
    std::time_t time;
    if (!FileDateToTime(stamp, time))
        return false;
    // UTIME_OMIT leaves the access time alone; only the modification time is set.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time, 0}};
    return ::futimens(handle, times) == 0;
}

} // namespace quorvel
