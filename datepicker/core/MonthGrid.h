#pragma once
// The date picker's month page: which of the 42 day buttons (6 weeks of 7,
// Sunday first) show which day, and how each is marked.
#include <QDate>
#include <QtGlobal>
#include <array>

// Text colours of the day buttons, 0x00BBGGRR.
inline constexpr quint32 kDayTextColor = 0x00C00000;      // dark blue
inline constexpr quint32 kTodayTextColor = 0x00FF00FF;    // magenta
inline constexpr quint32 kSelectedTextColor = 0x000000FF; // red

// 31, 30, or for February 29 in a Gregorian leap year, else 28.
int DaysInMonth(int year, int month);
// Sunday = 0.
int weekdayOf(const QDate& date);

enum class DayMark { Normal, Today, Selected };

struct DayCell {
    int day = 0; // 0: no caption
    bool enabled = false;
    DayMark mark = DayMark::Normal;
    bool operator==(const DayCell&) const = default;
};

// Button i shows the day Start + i, Start being the Sunday on or before the
// first; days of the months before and after stay empty and disabled. The
// day `selectedDay` (0 for none) is marked over today.
std::array<DayCell, 42> monthGrid(int year, int month, const QDate& today, int selectedDay);
