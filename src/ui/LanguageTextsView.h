// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/ThemeDocument.h"

#include <QString>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace mte {

// One text key's text in every language of the game side by side, each
// file read in its own code page: the open language's and those the editor
// took from their working copies, the others from the game's files. Read
// only; it follows the key it is given and every step of the history.
class LanguageTextsView : public QWidget {
    Q_OBJECT
public:
    LanguageTextsView(ThemeDocument& document, const QString& section, QWidget* parent = nullptr);

    // The key whose texts are shown; empty for none.
    void showKey(const QString& key);
    const QString& key() const { return key_; }
    QTableWidget* table() const { return table_; }

    // Reads the files again (when shown).
    void refresh();

signals:
    void closedByAuthor();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onDocumentChanged(const ThemeDocument::Change& change);

    ThemeDocument& document_;
    QString section_;
    QString key_;
    QLabel* caption_;
    QTableWidget* table_;
};

} // namespace mte
