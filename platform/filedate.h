// The packed 32-bit local date-time of a file's last write: date in the high 16
// bits (year-1980 in 25-31, month 21-24, day 16-20), time in the low 16 (hour
// 11-15, minute 5-10, seconds/2 0-4). -1 stands for "not reportable".
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace quorvel {

// The last-write date of an open file, or -1 when it cannot be reported or packed.
int32_t FileGetDate(int handle);
// Sets the last-write date of an open file; a stamp that is not a valid date and
// time is never applied (false).
bool FileSetDate(int handle, int32_t stamp);

bool IsValidFileDate(int32_t stamp);
// Local time to a stamp (seconds rounded down to the two-second step); -1 outside 1980-2107.
int32_t TimeToFileDate(std::time_t time);
// A valid stamp to local time; false for an invalid one.
bool FileDateToTime(int32_t stamp, std::time_t& time);
// "YYYY-MM-DD hh:mm:ss", or "-" for a stamp that is not a valid date.
std::string FormatFileDate(int32_t stamp);

} // namespace quorvel
