// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace mte {

namespace {

// Looks the locale's languages up in turn, as QTranslator does; the
// translator belongs to the application once installed.
bool installOne(QCoreApplication& app, const QLocale& locale, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder)
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

bool installTranslations(QCoreApplication& app, const QLocale& locale)
{
    // Without a translation of its own the editor stays English throughout,
    // rather than with Qt's buttons in another language.
    if (!installOne(app, locale, QStringLiteral("melodrex-theme-edit"), QStringLiteral(":/i18n")))
        return false;
    installOne(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return true;
}

} // namespace mte
