// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>

class QCoreApplication;

namespace mte {

// Installs on the application the editor's own translation for the locale's
// languages, and Qt's for its standard dialogs, where there is one; English
// needs none. Before the first window, so that every text is translated.
// True when the editor's own translation was found.
bool installTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

} // namespace mte
