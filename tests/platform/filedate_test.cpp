/*
 * Checks the packed 32-bit file date: which stamps are valid, how they read as text, and that they
 * come back unchanged when set and read through an open stream's handle. Stamp packs its fields
 * without checking them, so it can also build the impossible dates that must be refused. Times
 * that cannot be packed are expected as -1.
 */
#include "platform/filedate.h"
#include "platform/filestream.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/whole_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quorvel {
namespace {

// Years from 1980 start at bit 25, the month at 21, the day at 16, the hour at 11, the minute at
// 5, and half the seconds fill the lowest five bits. Stamp(2021, 3, 4, 5, 6, 8) is 0x526428C4. The
// shifts are unsigned because years from 2044 on reach the sign bit.
constexpr int32_t Stamp(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<int32_t>(static_cast<uint32_t>(year - 1980) << 25 |
                                static_cast<uint32_t>(month) << 21 | static_cast<uint32_t>(day) << 16 |
                                static_cast<uint32_t>(hour) << 11 | static_cast<uint32_t>(minute) << 5 |
                                static_cast<uint32_t>(second / 2));
}

struct DateCase {
    int32_t stamp;
    bool valid;
    const char* text;
};

TEST(FileDate, ValidityAndText) {
    // The bad values still fit their bit fields, such as month 13 in four bits or hour 24 in five,
    // so only a calendar check can tell them apart.
    const DateCase cases[] = {
        {Stamp(2021, 3, 4, 5, 6, 8), true, "2021-03-04 05:06:08"},
        {Stamp(1980, 1, 1, 0, 0, 0), true, "1980-01-01 00:00:00"},
        {Stamp(2024, 2, 29, 23, 59, 58), true, "2024-02-29 23:59:58"},
        {Stamp(2023, 2, 29, 12, 0, 0), false, "-"},
        {Stamp(2021, 13, 1, 0, 0, 0), false, "-"},
        {Stamp(2021, 0, 1, 0, 0, 0), false, "-"},
        {Stamp(2021, 1, 0, 0, 0, 0), false, "-"},
        {Stamp(2021, 4, 31, 0, 0, 0), false, "-"},
        {Stamp(2021, 1, 1, 24, 0, 0), false, "-"},
        {Stamp(2021, 1, 1, 0, 60, 0), false, "-"},
        {Stamp(2021, 1, 1, 0, 0, 60), false, "-"}, // seconds/2 = 30
        {0, false, "-"},
        {-1, false, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.stamp);
        EXPECT_EQ(IsValidFileDate(c.stamp), c.valid);
        EXPECT_EQ(FormatFileDate(c.stamp), c.text);
    }
}

TEST(FileDate, SetThenGetThroughTheHandle) {
    test_kit::ScratchFolder dir;
    test_kit::WriteWholeFile(dir / "f", "x");
    TFileStream s(dir / "f", fmOpenRead | fmShareDenyNone); // read-only handles take dates too
    // The seconds are even, since an odd one would come back one lower.
    for (const int32_t stamp :
         {Stamp(2021, 3, 4, 5, 6, 8), Stamp(1999, 12, 31, 23, 59, 58), Stamp(2024, 7, 1, 0, 0, 2)}) {
        ASSERT_TRUE(FileSetDate(s.Handle(), stamp));
        EXPECT_EQ(FileGetDate(s.Handle()), stamp);
    }
    const int32_t kept = FileGetDate(s.Handle());
    // A refused stamp must leave the file's earlier date as it was.
    EXPECT_FALSE(FileSetDate(s.Handle(), 0));
    EXPECT_FALSE(FileSetDate(s.Handle(), -1));
    EXPECT_EQ(FileGetDate(s.Handle()), kept);
}

TEST(FileDate, OddSecondsRoundDownAndUnpackableYearsAreMinusOne) {
    std::tm t{};
    t.tm_year = 2021 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 5;
    t.tm_min = 6;
    t.tm_sec = 7;
    // Lets mktime work out whether daylight saving applies, so the hour stays 5 in any time zone
    // setting.
    t.tm_isdst = -1;
    EXPECT_EQ(TimeToFileDate(std::mktime(&t)), Stamp(2021, 3, 4, 5, 6, 6));
    // One year before the first year the stamp can hold.
    t.tm_year = 1979 - 1900;
    EXPECT_EQ(TimeToFileDate(std::mktime(&t)), -1);

    test_kit::ScratchFolder dir;
    test_kit::WriteWholeFile(dir / "old", "x");
    // The first entry is the access time, left alone; the second is the modification time, set to
    // the epoch.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {0, 0}}; // 1970
    ::utimensat(AT_FDCWD, (dir / "old").c_str(), times, 0);
    TFileStream s(dir / "old", fmOpenRead);
    EXPECT_EQ(FileGetDate(s.Handle()), -1);
}

} // namespace
} // namespace quorvel
