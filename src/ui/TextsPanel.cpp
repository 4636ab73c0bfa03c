// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextsPanel.h"

#include "Dialogs.h"
#include "LanguageTextsView.h"
#include "Twips.h"
#include "core/EditorState.h"
#include "core/LanguageKeys.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

namespace mte {

namespace {

// Fits the shared key chooser and value field to section "Text" of the language file and adds work
// across languages. addNewKey asks whether a new key goes to the open language alone, which the
// base class handles, or to every language, which is written as one named change. A checkable
// button shows and hides a second window with the chosen key's texts. That window follows the
// chooser through keyShown, and closing it unchecks the button, so the two stay in step.
SectionKeyPanelDesign textsDesign()
{
    // The values are matched to the struct's fields by position alone; the numbers are fieldWidth,
    // fieldMargin and removeLeft, in that order.
    return { "Texts", QStringLiteral("Text"), ThemeDocument::Part::Language, "Combo5", "Text2", "Command6",
        "Command7", QStringLiteral("New TextKey"), QStringLiteral("TextKey"),
        QStringLiteral("no text key is chosen"), 3735, 780, 4005, true };
}

// A globe: the texts of every language.
QIcon languagesIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 70, 140), 1.2));
    // The outline runs from 1.5 to 14.5 both ways, so its centre is at 8, where the two lines
    // cross.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.drawEllipse(QRectF(5, 1.5, 6, 13));
    painter.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    painter.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    return QIcon(pixmap);
}

QString languageName(const QString& file)
{
    // Only the last suffix is cut: "a.b.ini" gives "a.b".
    return QFileInfo(file).completeBaseName();
}

} // namespace

TextsPanel::TextsPanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs, QWidget* parent)
    : SectionKeyPanel(state, document, dialogs, textsDesign(), parent)
    , languagesButton_(new QPushButton(this))
    , languagesView_(new LanguageTextsView(document, QStringLiteral("Text"), this))
{
    languagesButton_->setObjectName(QStringLiteral("TextsInEveryLanguage"));
    languagesButton_->setIcon(languagesIcon());
    languagesButton_->setCheckable(true);
    languagesButton_->setToolTip(tr("Show the Text in Every Language (Ctrl+Shift+L)"));
    languagesButton_->setAccessibleName(tr("Show the text in every language"));
    // Out of the Tab order, which follows the controls of the design; the
    // shortcut reaches it from the keyboard.
    languagesButton_->setFocusPolicy(Qt::ClickFocus);
    languagesButton_->setGeometry(twipsRect(4005, 400, 315, 315));
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // click() toggles the button before it emits clicked, so the shortcut takes the same path as
    // the mouse.
    connect(shortcut, &QShortcut::activated, languagesButton_, &QPushButton::click);
    connect(languagesButton_, &QPushButton::clicked, this, &TextsPanel::onLanguagesClicked);

    // A window of its own beside the tool window; closing it unchecks the button.
    languagesView_->setAttribute(Qt::WA_QuitOnClose, false);
    // setChecked emits toggled but not clicked, so onLanguagesClicked does not run a second time.
    connect(languagesView_, &LanguageTextsView::closedByAuthor, languagesButton_,
        [this] { languagesButton_->setChecked(false); });
    // The view is told of each key even while hidden; no chosen key is passed on as an empty name.
    connect(this, &SectionKeyPanel::keyShown, this,
        [this] { languagesView_->showKey(chosenKey().value_or(QString())); });
}

bool TextsPanel::layOutWidth(double twips)
{
    if (!SectionKeyPanel::layOutWidth(twips))
        return false;
    // A panel 4575 twips wide puts the button at 4005, where the constructor placed it.
    setTwipsLeft(languagesButton_, twipsWidth(this) - 570);
    return true;
}

void TextsPanel::onLanguagesClicked()
{
    // The click has already toggled the button, so unchecked here means the window is to be
    // hidden.
    if (!languagesButton_->isChecked()) {
        languagesView_->hide();
        return;
    }
    languagesView_->showKey(chosenKey().value_or(QString()));
    languagesView_->show();
    languagesView_->raise();
}

std::optional<QString> TextsPanel::addNewKey(const QString& name)
{
    // Nothing to ask when no other language lacks it, or when the open one
    // cannot take it either way (its write says why).
    const QString openFile = document().realFile(ThemeDocument::Part::Language);
    const QStringList lacking = languagesLacking(document(), section(), name);
    if (lacking.isEmpty() || !keyRefusal(document(), openFile, section(), name, QString()).isEmpty())
        return SectionKeyPanel::addNewKey(name);
    const QString open = languageName(openFile);
    QStringList names;
    for (const QString& file : lacking)
        names << languageName(file);
    // The answer is an index into this list, so the order of the buttons must match the tests for
    // 1 and 0 below.
    const QStringList buttons { tr("Every Language"), tr("Only %1").arg(open), tr("Cancel") };
    const int answer = dialogs().choose(
        tr("Add the text key %1 to every language of the game, or only to %2?\n\nWithout it: %3.")
            .arg(name, open, names.join(QStringLiteral(", "))),
        tr("New TextKey"), buttons, Dialogs::Icon::Question, 0);
    if (answer == 1)
        return SectionKeyPanel::addNewKey(name);
    // Any other answer adds nothing, and returning no text keeps the error box away.
    if (answer != 0)
        return std::nullopt;
    const ThemeDocument::Outcome outcome = addKeyToLanguages(document(),
        tr("Add %1 %2 to every language").arg(stepName(), name), section(), name, QString(), lacking);
    if (outcome.ok || outcome.message.isEmpty())
        return std::nullopt; // done, or the status line says why
    return tr("The key cannot be added to every language, so it was added to none: %1").arg(outcome.message);
}

} // namespace mte
