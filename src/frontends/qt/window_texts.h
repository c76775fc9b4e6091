#pragma once
// What the window itself says, in its own words.

#include <QString>

namespace cabledraw::qt::texts {

inline const QString kNoJournal = QStringLiteral(
    "Журнал не открыт. Откройте файл .xlsx: «Файл → Открыть журнал…» (Ctrl+O), "
    "или перетащите его в это окно.");
inline const QString kActiveWorkbook = QStringLiteral("Команды работают с активной книгой Excel.");
inline const QString kOpenJournal = QStringLiteral("Открыть журнал…");
inline const QString kRecentJournals = QStringLiteral("Последние журналы");
inline const QString kJournalFilter = QStringLiteral("Журналы Excel (*.xlsx)");
inline const QString kNotAJournal = QStringLiteral(
    "«%1» не журнал: откройте книгу Excel .xlsx (книгу .xls или .ods сохраните в LibreOffice или Excel "
    "как .xlsx).");

// "Нарисовать" pressed with no journal open.
inline QString commandWithoutJournal(const QString& caption) {
    return QStringLiteral("«%1»: журнал не открыт, команде не с чем работать.\n\n").arg(caption) + kNoJournal;
}

inline QString journalShown(const QString& file) { return QStringLiteral("Журнал: %1").arg(file); }

}  // namespace cabledraw::qt::texts
