#include "frontends/qt/recent_journals.h"

#include <QFileInfo>
#include <QSettings>

namespace cabledraw::qt {

namespace {

constexpr auto kKey = "recentJournals";
constexpr auto kProgram = "cabledraw";

}  // namespace

QStringList recentJournals() {
    QStringList files;
    const QSettings store(kProgram, kProgram);
    for (const QString& file : store.value(kKey).toStringList())
        if (QFileInfo::exists(file) && files.size() < kRecentJournals) files << file;
    return files;
}

void rememberJournal(const QString& file) {
    QSettings store(kProgram, kProgram);
    QStringList files = store.value(kKey).toStringList();
    files.removeAll(file);
    files.prepend(file);
    while (files.size() > kRecentJournals) files.removeLast();
    store.setValue(kKey, files);
}

}  // namespace cabledraw::qt
