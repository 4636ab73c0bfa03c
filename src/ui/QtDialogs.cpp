// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>

namespace mte {

namespace {

// Answers the program's questions through Qt's modal dialogs. Before a dialog opens, its method
// builds a ReturnFocus, which picks the parent window and hands the focus back when the method
// returns. The toQt overloads turn the program's icons and button sets into Qt's, and results come
// back as an Answer, an optional, a path or a button index. Cancelling is told apart from an
// answer: no value for text and colour, an empty path for a file.
QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    case Dialogs::Icon::Exclamation:
        return QMessageBox::Warning;
    case Dialogs::Icon::Critical:
        return QMessageBox::Critical;
    case Dialogs::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(Dialogs::Buttons buttons)
{
    switch (buttons) {
    case Dialogs::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Dialogs::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Dialogs::Buttons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// For the length of one dialog: the dialog belongs to the window the author
// works in (the tool window, say), which gets the focus back afterwards.
class ReturnFocus {
public:
    // Must run before the dialog opens, since the dialog then becomes the active window itself.
    // The fallback serves only when the application has no active window. parent_ reads window_,
    // so window_ has to stay declared before it.
    explicit ReturnFocus(QWidget* fallback)
        : window_(QApplication::activeWindow())
        , focus_(QApplication::focusWidget())
        , parent_(window_ ? window_.data() : fallback)
    {
    }
    ~ReturnFocus()
    {
        // The dialog runs its own event loop, in which either widget may be destroyed; the
        // QPointers are null then and the step is skipped.
        if (window_) {
            window_->activateWindow();
            // A widget that has moved to another window meanwhile does not get the focus.
            if (focus_ && focus_->window() == window_)
                focus_->setFocus(Qt::OtherFocusReason);
        }
    }
    ReturnFocus(const ReturnFocus&) = delete;
    ReturnFocus& operator=(const ReturnFocus&) = delete;
    QWidget* parent() const { return parent_; }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
    QWidget* parent_;
};

} // namespace

QtDialogs::QtDialogs(QWidget* parent)
    : parent_(parent)
{
}

Dialogs::Answer QtDialogs::messageBox(
    const QString& text, const QString& title, Buttons buttons, Icon icon, Answer defaultButton)
{
    const ReturnFocus keeper(parent_);
    QMessageBox box(toQt(icon), title, text, toQt(buttons), keeper.parent());
    // Yes and Ok set nothing, which leaves the default to QMessageBox.
    switch (defaultButton) {
    case Answer::No:
        box.setDefaultButton(QMessageBox::No);
        break;
    case Answer::Cancel:
        box.setDefaultButton(QMessageBox::Cancel);
        break;
    case Answer::Yes:
    case Answer::Ok:
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        break;
    }
    // Escape on a Yes/No box means No.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

std::optional<QString> QtDialogs::inputBox(
    const QString& prompt, const QString& title, const QString& defaultText)
{
    const ReturnFocus keeper(parent_);
    bool ok = false;
    const QString text
        = QInputDialog::getText(keeper.parent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    // The flag, not the text, tells a cancel from an empty answer: OK on an empty field returns an
    // empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::openFile(const QString& filter, const QString& initialFolder, const QString& initialName)
{
    const ReturnFocus keeper(parent_);
    // With a name the dialog starts on that file, with none in the folder.
    const QString start = initialName.isEmpty() ? initialFolder : QDir(initialFolder).filePath(initialName);
    return QDir::toNativeSeparators(
        QFileDialog::getOpenFileName(keeper.parent(), QString(), start, qtFileFilter(filter)));
}

std::optional<std::uint32_t> QtDialogs::chooseColor(std::uint32_t initial)
{
    // Red is in the lowest byte, then green, then blue; the top byte is ignored. 0xFF8040 gives
    // red 64, green 128, blue 255, and the sum below packs them the same way.
    const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF), int((initial >> 16) & 0xFF));
    const ReturnFocus keeper(parent_);
    const QColor chosen = QColorDialog::getColor(start, keeper.parent());
    // A cancelled colour dialog returns an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return std::uint32_t(chosen.red()) + 256u * std::uint32_t(chosen.green())
        + 65536u * std::uint32_t(chosen.blue());
}

QString qtFileFilter(const QString& filter)
{
    // Takes off only the last bracketed group, so "Maps (old) (*.bmp)" keeps "Maps (old)"; the
    // patterns are added again below in Qt's spelling.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Names and patterns come in pairs. A last name without patterns is dropped, and an empty
    // filter gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts.at(i);
        name.remove(trailingPatterns);
        const QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        filters.append(
            name.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

int QtDialogs::choose(
    const QString& text, const QString& title, const QStringList& buttons, Icon icon, int defaultButton)
{
    const ReturnFocus keeper(parent_);
    QMessageBox box(toQt(icon), title, text, QMessageBox::NoButton, keeper.parent());
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added.append(box.addButton(caption, QMessageBox::AcceptRole));
    if (!added.isEmpty()) {
        // An index out of range, such as the default -1, makes the last button the default: of
        // three buttons, 1 takes the second, 5 the third.
        box.setDefaultButton(qobject_cast<QPushButton*>(
            defaultButton >= 0 && defaultButton < added.size() ? added.at(defaultButton) : added.last()));
        // The buttons all have the accept role, so Qt has no reject button to take for Escape; the
        // last one is named here. Callers should therefore put the harmless choice last.
        box.setEscapeButton(added.last());
    }
    box.exec();
    // The close box gives the escape button.
    return int(added.indexOf(box.clickedButton()));
}

} // namespace mte
