#pragma once
// Qt's own texts (the file dialogs' buttons and labels, the message box's
// OK) in Russian, as the rest of the window is, whatever the desktop's
// language: Qt's translations of its base module, installed while this
// lives. Where the system has none (Debian: qt6-translations-l10n), Qt's
// English stays.

#include <QTranslator>

namespace cabledraw::qt {

class QtTranslations {
public:
    // After the application is made.
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    bool loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_;
};

}  // namespace cabledraw::qt
