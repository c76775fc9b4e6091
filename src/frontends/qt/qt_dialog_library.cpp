#include "frontends/qt/qt_dialog_library.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ostream>
#include <vector>

#include "dialogs/ansi_text.h"
#include "dialogs/file_record_io.h"

namespace cabledraw::qt {

using namespace dialogs;

namespace {

QColor fromColorRef(COLORREF color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

COLORREF toColorRef(const QColor& color) {
    return static_cast<COLORREF>(color.red()) | static_cast<COLORREF>(color.green()) << 8 |
           static_cast<COLORREF>(color.blue()) << 16;
}

// The record's "*.a;*.b" as Qt's "description (*.a *.b)", whose patterns Qt
// takes from the parentheses; a description that already ends with them
// stays as it is.
QString nameFilter(const QString& description, QString patterns) {
    const QString group = " (" + patterns.replace(';', ' ') + ")";
    return description.endsWith(group) ? description : description + group;
}

void copyText(char* destination, std::size_t room, std::string_view text) {
    const std::size_t length = std::min(text.size(), room - 1);
    std::memcpy(destination, text.data(), length);
    destination[length] = '\0';
}

}  // namespace

QtDialogLibrary::QtDialogLibrary(std::deque<std::string>& answers, std::ostream& out,
                                 const platform::AnsiCodePage& codePage)
    : answers_(answers), out_(out), codePage_(codePage), scripted_(answers, out, codePage) {}

BOOL QtDialogLibrary::GetOpenFileNameA(OPENFILENAMEA* record) { return showFileDialog(record, false); }

BOOL QtDialogLibrary::GetSaveFileNameA(OPENFILENAMEA* record) { return showFileDialog(record, true); }

int QtDialogLibrary::screenPixelsPerInch() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

BOOL QtDialogLibrary::showFileDialog(OPENFILENAMEA* record, bool save) {
    if (!answers_.empty()) {
        const BOOL chosen = save ? scripted_.GetSaveFileNameA(record) : scripted_.GetOpenFileNameA(record);
        setExtendedError(scripted_.CommDlgExtendedError());
        return chosen;
    }
    setExtendedError(0);
    if (record == nullptr || !validFileRecordSize(*record)) {
        setExtendedError(kStructSizeError);
        return 0;
    }
    out_ << "dialog: " << (save ? "save" : "open") << std::endl;
    return askForFiles(*record, save) ? 1 : 0;
}

bool QtDialogLibrary::askForFiles(OPENFILENAMEA& record, bool save) {
    const auto text = [&](const std::string& ansi) { return QString::fromStdString(codePage_.toUtf8(ansi)); };

    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (record.lpstrTitle) dialog.setWindowTitle(text(record.lpstrTitle));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (save) {
        dialog.setFileMode(QFileDialog::AnyFile);
        if (!(record.Flags & kOpenOverwritePrompt)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else if (record.Flags & kOpenAllowMultiSelect) {
        dialog.setFileMode(QFileDialog::ExistingFiles);
    } else {
        dialog.setFileMode(record.Flags & kOpenFileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }

    QStringList filters;
    for (const auto& pair : filterPairs(record.lpstrFilter)) filters << nameFilter(text(pair.description), text(pair.pattern));
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters[static_cast<int>(reportedFilterIndex(record.nFilterIndex, filters.size())) - 1]);
    }
    const std::string folder = recordText(record.lpstrInitialDir);
    dialog.setDirectory(folder.empty() ? QDir::currentPath() : text(folder));
    const std::string name = proposedName(record);
    if (!name.empty()) dialog.selectFile(text(name));
    const QString defaultExt = text(recordText(record.lpstrDefExt));
    dialog.setDefaultSuffix(defaultExt);

    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return false;

    if (const auto index = filters.indexOf(dialog.selectedNameFilter()); index >= 0)
        record.nFilterIndex = static_cast<DWORD>(index + 1);
    const QString suffix = QFileInfo(chosen.front()).suffix();
    const bool differentExtension = !defaultExt.isEmpty() && suffix.compare(defaultExt, Qt::CaseInsensitive) != 0;
    record.Flags = differentExtension ? record.Flags | kOpenExtensionDifferent : record.Flags & ~kOpenExtensionDifferent;

    const auto ansi = [&](const QString& utf16) { return toAnsiReplacing(codePage_, utf16.toStdString()); };
    DWORD error = 0;
    if (chosen.size() == 1) {
        const std::string path = ansi(QDir::toNativeSeparators(chosen.front()));
        error = writeChosenFile(record, path, path.find_last_of("/\\") + 1);
    } else {
        std::vector<std::string> names;
        for (const auto& file : chosen) names.push_back(ansi(QFileInfo(file).fileName()));
        error = writeChosenFiles(record, ansi(QDir::toNativeSeparators(QFileInfo(chosen.front()).absolutePath())), names);
    }
    setExtendedError(error);
    return error == 0;
}

BOOL QtDialogLibrary::ChooseColorA(CHOOSECOLORA* record) {
    setExtendedError(0);
    if (record == nullptr || record->lStructSize != kColorRecordSize) {
        setExtendedError(kStructSizeError);
        return 0;
    }
    // Qt keeps its custom colours for the whole application: they are the
    // record's while the dialog is open.
    for (int i = 0; i < 16 && record->lpCustColors; ++i) QColorDialog::setCustomColor(i, fromColorRef(record->lpCustColors[i]));
    QColorDialog dialog(record->Flags & kColorRgbInit ? fromColorRef(record->rgbResult) : QColor(Qt::black),
                        QApplication::activeWindow());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    for (int i = 0; i < 16 && record->lpCustColors; ++i) record->lpCustColors[i] = toColorRef(QColorDialog::customColor(i));
    if (!chosen) return 0;
    record->rgbResult = toColorRef(dialog.selectedColor());
    return 1;
}

BOOL QtDialogLibrary::ChooseFontA(CHOOSEFONTA* record) {
    setExtendedError(0);
    if (record == nullptr || record->lStructSize != kFontRecordSize) {
        setExtendedError(kStructSizeError);
        return 0;
    }
    if (record->lpLogFont == nullptr) {
        setExtendedError(kInitializationError);
        return 0;
    }
    LOGFONTA& logFont = *record->lpLogFont;
    const int dpi = screenPixelsPerInch();

    QFont initial = QApplication::font();
    if (record->Flags & kFontInitToLogFont) {
        const std::string face(beforeNul(std::string_view(logFont.lfFaceName, kFaceNameSize)));
        if (!face.empty()) initial.setFamily(QString::fromStdString(codePage_.toUtf8(face)));
        if (logFont.lfHeight != 0) initial.setPointSizeF(std::abs(logFont.lfHeight) * 72.0 / dpi);
        if (logFont.lfWeight != 0) initial.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(logFont.lfWeight, 1, 1000)));
        initial.setItalic(logFont.lfItalic != 0);
        initial.setUnderline(logFont.lfUnderline != 0);
        initial.setStrikeOut(logFont.lfStrikeOut != 0);
    }
    QFontDialog dialog(initial, QApplication::activeWindow());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return 0;

    const QFont font = dialog.selectedFont();
    copyText(logFont.lfFaceName, kFaceNameSize, toAnsiReplacing(codePage_, font.family().toStdString()));
    record->iPointSize = static_cast<std::int32_t>(std::lround(font.pointSizeF() * 10));
    logFont.lfHeight = -windowsMulDiv(record->iPointSize, dpi, 720);
    logFont.lfWeight = static_cast<LONG>(font.weight());
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.lfUnderline = font.underline() ? 1 : 0;
    logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    record->nFontType = static_cast<WORD>((font.weight() >= QFont::Bold ? kBoldFontType : kRegularFontType) |
                                          (font.italic() ? kItalicFontType : 0) | kScreenFontType);
    if ((record->Flags & kFontUseStyle) && record->lpszStyle)
        copyText(record->lpszStyle, kFaceNameSize, toAnsiReplacing(codePage_, font.styleName().toStdString()));
    return 1;
}

}  // namespace cabledraw::qt
