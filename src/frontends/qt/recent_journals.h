#pragma once
// The journals the window opened last, newest first, kept in the user's
// settings of the program (QSettings) from one run to the next.

#include <QStringList>

namespace cabledraw::qt {

inline constexpr int kRecentJournals = 5;

// The files still there, at most kRecentJournals.
QStringList recentJournals();
// `file` (an absolute path) first, once, the oldest dropped past the limit.
void rememberJournal(const QString& file);

}  // namespace cabledraw::qt
