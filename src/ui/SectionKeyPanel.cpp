// SPDX-License-Identifier: GPL-3.0-or-later
#include "SectionKeyPanel.h"

#include "Dialogs.h"
#include "EnterKey.h"
#include "PanelIcons.h"
#include "Twips.h"
#include "core/EditorState.h"
#include "core/IniFile.h"
#include "core/KeyNames.h"
#include "core/StatusLine.h"
#include "core/ThemeDocument.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>

namespace mte {

namespace {

// Refuses an edit after which the text would be too long. With the field's
// maxLength one above the limit, a longer paste is cut to limit + 1 first
// and so refused whole, never taken cut.
class LengthValidator : public QValidator {
public:
    LengthValidator(int limit, QObject* parent)
        : QValidator(parent)
        , limit_(limit)
    {
    }
    State validate(QString& input, int&) const override
    {
        // Invalid makes QLineEdit undo the edit and emit inputRejected, which onInputRejected
        // reports.
        return input.size() > limit_ ? Invalid : Acceptable;
    }

private:
    int limit_;
};

} // namespace

// The design gives the section, the file part, the texts and the measures that differ from panel
// to panel. The widgets are children of the panel and are deleted with it.
SectionKeyPanel::SectionKeyPanel(EditorState& state, ThemeDocument& document, Dialogs& dialogs,
    const SectionKeyPanelDesign& design, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , document_(document)
    , dialogs_(dialogs)
    , section_(design.section)
    , part_(design.part)
    , newKeyTitle_(design.newKeyTitle)
    , stepName_(design.stepName)
    , noKeyChosen_(design.noKeyChosen)
    , fieldMargin_(design.fieldMargin)
    , chooser_(new QComboBox(this))
    , field_(new QLineEdit(this))
    , add_(new QPushButton(this))
    , remove_(new QPushButton(this))
{
    setObjectName(QLatin1String(design.panelName));
    resize(twipsToPixels(4575), twipsToPixels(800));

    chooser_->setObjectName(QLatin1String(design.chooserName));
    chooser_->setGeometry(twipsRect(120, 15, 3375, 315));
    field_->setObjectName(QLatin1String(design.fieldName));
    field_->setGeometry(twipsRect(120, 400, design.fieldWidth, 285));
    field_->setEnabled(design.fieldEditable);
    field_->setMaxLength(MaxValueLength + 1);
    field_->setValidator(new LengthValidator(MaxValueLength, field_));

    add_->setObjectName(QLatin1String(design.addName));
    add_->setIcon(plusIcon());
    add_->setToolTip(QStringLiteral("Add New Key"));
    add_->setGeometry(twipsRect(3600, 10, 315, 315));
    remove_->setObjectName(QLatin1String(design.removeName));
    remove_->setIcon(minusIcon());
    remove_->setToolTip(QStringLiteral("Remove Key"));
    remove_->setGeometry(twipsRect(design.removeLeft, 10, 315, 315));

    // activated comes only from the user's choice, not from setCurrentIndex; that is why select()
    // calls onKeyChosen itself.
    connect(chooser_, &QComboBox::activated, this, &SectionKeyPanel::onKeyChosen);
    connect(add_, &QPushButton::clicked, this, &SectionKeyPanel::onAddClicked);
    connect(remove_, &QPushButton::clicked, this, &SectionKeyPanel::onRemoveClicked);
    connect(field_, &QLineEdit::inputRejected, this, &SectionKeyPanel::onInputRejected);
    // textChanged also comes from setText and clear, so text set by the program releases a kept
    // value too. showValue depends on this.
    connect(field_, &QLineEdit::textChanged, this, &SectionKeyPanel::onValueChanged);
    connect(field_, &QLineEdit::returnPressed, this, &SectionKeyPanel::applyRequested);
    applyOnEnter(chooser_, [this] { emit applyRequested(); });
    connect(&document_, &ThemeDocument::changed, this, &SectionKeyPanel::onDocumentChanged);
}

QString SectionKeyPanel::file() const
{
    return document_.workingCopy(part_);
}

void SectionKeyPanel::fillKeys(const QString& value)
{
    filled_ = true;
    {
        const QSignalBlocker blocker(chooser_);
        chooser_->clear();
        chooser_->addItems(sectionKeyNames(section_, file()));
        // Filling an empty combo box can make its first item current, which would pass for a
        // chosen key.
        chooser_->setCurrentIndex(-1);
    }
    // Empties the field first, because select(-1) leaves it alone when the name is not found.
    showValue(QString());
    int index = -1;
    for (int i = 0; i < chooser_->count() && index < 0; ++i) {
        if (chooser_->itemText(i) == value)
            index = i;
    }
    select(index);
}

// The value is the name of the key to choose. An unknown name is no error: the panel then shows no
// key chosen and an empty field.
bool SectionKeyPanel::showKeyValue(const KeyEditor&, const QString& value, QString*)
{
    fillKeys(value);
    return true;
}

// Gives the chosen key's name, not the field's text; writeOwnValue stores that text under the key.
std::optional<QString> SectionKeyPanel::valueToWrite(QString* why) const
{
    // An empty key name would add a nameless key to the file.
    const std::optional<QString> chosen = chosenKey();
    if (!chosen || chosen->isEmpty()) {
        *why = noKeyChosen_;
        return std::nullopt;
    }
    return chosen;
}

// The words first: when the file's encoding cannot hold them, nothing is
// written at all.
bool SectionKeyPanel::writeOwnValue(ThemeDocument::Recorder& change, QString* why) const
{
    const std::optional<QString> chosen = chosenKey();
    // Without a key there is nothing to store, which counts as success.
    if (!chosen)
        return true;
    const WriteResult result = change.set(part_, section_, *chosen, valueText());
    if (!result.ok)
        *why = result.error;
    return result.ok;
}

bool SectionKeyPanel::layOutWidth(double twips)
{
    // The panel's width comes first, as the others are worked out from it. If either width is
    // refused, the buttons and the chooser stay where they are.
    if (!setTwipsWidth(this, twips)
        || !setTwipsWidth(field_, twipsWidth(this) - twipsLeft(field_) - fieldMargin_))
        return false;
    // At the starting width of 4575 twips this gives 4005 for the remove button, 3600 for the add
    // button and, with the chooser at 120, a chooser width of 3375.
    setTwipsLeft(remove_, twipsWidth(this) - 570);
    setTwipsLeft(add_, twipsWidth(this) - 975);
    return setTwipsWidth(chooser_, twipsWidth(this) - twipsLeft(chooser_) - 1080);
}

// Joins key and text with a line break, so that key "a" with "bc" differs from key "ab" with "c".
// Text in a disabled field does not count.
QString SectionKeyPanel::typedValue() const
{
    return chosenKey().value_or(QString()) + QLatin1Char('\n')
        + (field_->isEnabled() ? valueText() : QString());
}

// No value means nothing is chosen, which differs from a chosen key with an empty name;
// valueToWrite refuses both.
std::optional<QString> SectionKeyPanel::chosenKey() const
{
    if (chooser_->currentIndex() < 0)
        return std::nullopt;
    return chooser_->currentText();
}

QString SectionKeyPanel::valueText() const
{
    // While a long value is kept aside the field is empty; writing the field's text would erase
    // that value.
    return keptValue_ ? *keptValue_ : field_->text();
}

// Loads the chosen key's value by a direct call, as the signals are blocked. For -1 the field is
// not touched, so callers empty it themselves.
void SectionKeyPanel::select(int index)
{
    {
        const QSignalBlocker blocker(chooser_);
        chooser_->setCurrentIndex(index);
    }
    if (index >= 0)
        onKeyChosen();
}

void SectionKeyPanel::onKeyChosen()
{
    // Read without a size limit, so that showValue can measure a long value and keep it whole.
    if (const std::optional<QString> key = chosenKey())
        showValue(readIni(section_, *key, QString(), file(), NoSizeLimit));
}

void SectionKeyPanel::showValue(const QString& value)
{
    if (value.size() <= MaxValueLength) {
        // While a value is kept the field is already empty, so showing an empty value emits no
        // textChanged; the direct call below releases the kept value then.
        field_->setText(value);
        onValueChanged(); // also when the text was already the same
        emit keyShown();
        return;
    }
    // Clear before keeping: clear() may emit textChanged, and onValueChanged would throw away a
    // value stored earlier.
    field_->clear();
    keptValue_ = value;
    // Stops typing, which would replace the kept value; setText still works when another key is
    // shown.
    field_->setReadOnly(true);
    field_->setPlaceholderText(
        QStringLiteral("(%1 characters: too long to edit here, kept as it is)").arg(value.size()));
    showFailure(state_, Failure::ReadingValue,
        QStringLiteral(
            "the value of %1 has %2 characters, more than the %3 the field holds; it is kept as it is")
            .arg(chosenKey().value_or(QString()))
            .arg(value.size())
            .arg(MaxValueLength));
    emit keyShown();
}

// Any text put into the field replaces a value kept aside.
void SectionKeyPanel::onValueChanged()
{
    // Ordinary typing ends here; the rest undoes what showValue set up for a long value.
    if (!keptValue_)
        return;
    keptValue_.reset();
    field_->setReadOnly(false);
    field_->setPlaceholderText(QString());
}

void SectionKeyPanel::onInputRejected()
{
    showFailure(state_, Failure::EditingValue,
        QStringLiteral("the field holds at most %1 characters; the input is refused").arg(MaxValueLength));
}

void SectionKeyPanel::onAddClicked()
{
    const std::optional<QString> typed
        = dialogs_.inputBox(QStringLiteral("Name of the New Key:"), newKeyTitle_, QString());
    if (!typed)
        return;
    // The checks below and the write all use the trimmed name.
    const QString name = trimKeyName(*typed);
    if (name.isEmpty())
        return;
    if (const std::optional<QString> problem = keyNameProblem(name)) {
        showError(*problem);
        return;
    }
    // Writing an existing key with an empty value would erase its value.
    if (hasKeyName(sectionKeyNames(section_, file()), name)) {
        showError(QStringLiteral("Key already exist!"));
        return;
    }
    // onDocumentChanged reads this during the edit in addNewKey. It is reset on failure as well,
    // or a later change would look for a key that was not added.
    pendingKey_ = name; // chosen once the chooser shows it
    const std::optional<QString> error = addNewKey(name);
    pendingKey_.reset();
    if (error)
        showError(*error);
}

std::optional<QString> SectionKeyPanel::addNewKey(const QString& name)
{
    // Declared outside the edit so that the error text outlives the function that writes.
    WriteResult written;
    document_.edit(QStringLiteral("Add ") + stepName_ + QLatin1Char(' ') + name, {},
        [&](ThemeDocument::Recorder& change) {
            written = change.set(part_, section_, name, QString());
            return written.ok;
        });
    if (!written)
        return QStringLiteral("The key cannot be added: %1.").arg(written.error);
    return std::nullopt;
}

void SectionKeyPanel::onRemoveClicked()
{
    const std::optional<QString> key = chosenKey();
    if (!key)
        return;
    // No is the default button, so a stray Enter does not delete the key.
    const Dialogs::Answer answer = dialogs_.messageBox(
        QStringLiteral("Really delete this Key?\r\n\r\n") + *key, QStringLiteral("Delete Key"),
        Dialogs::Buttons::YesNo, Dialogs::Icon::Critical, Dialogs::Answer::No);
    if (answer != Dialogs::Answer::Yes)
        return;
    WriteResult written;
    document_.edit(QStringLiteral("Remove ") + stepName_ + QLatin1Char(' ') + *key, {},
        [&](ThemeDocument::Recorder& change) {
            // key is a copy and stays valid when the chooser is refilled. Once the key is gone,
            // onDocumentChanged no longer finds it and empties the field.
            written = change.remove(part_, section_, *key);
            return written.ok;
        });
    if (!written)
        showError(QStringLiteral("The key cannot be removed: %1.").arg(written.error));
}

// The section changed (an edit here or elsewhere, an undo, a redo): the
// chooser lists its keys as they now are, with the key just added, or the
// one chosen, still chosen.
void SectionKeyPanel::onDocumentChanged(const ThemeDocument::Change& change)
{
    // Before the first fillKeys there is no list to refresh.
    if (!filled_ || !change.touchesSection(part_, section_))
        return;
    // A key being added goes before the one chosen. With A chosen out of A and B, adding C makes
    // keep C, so C is selected once the new list is in.
    const std::optional<QString> keep = pendingKey_ ? pendingKey_ : chosenKey();
    const QStringList names = sectionKeyNames(section_, file());
    QStringList shown;
    for (int i = 0; i < chooser_->count(); ++i)
        shown.append(chooser_->itemText(i));
    // A value written to the chosen key: the field shows it already.
    if (names == shown && keep == chosenKey())
        return;
    {
        const QSignalBlocker blocker(chooser_);
        chooser_->clear();
        chooser_->addItems(names);
        chooser_->setCurrentIndex(-1);
    }
    // MatchFixedString alone ignores case; the second flag keeps names that differ only in case
    // apart.
    const int index = keep ? chooser_->findText(*keep, Qt::MatchFixedString | Qt::MatchCaseSensitive) : -1;
    if (index >= 0)
        select(index);
    else
        showValue(QString());
}

void SectionKeyPanel::showError(const QString& text) const
{
    dialogs_.messageBox(text, QStringLiteral("Error"), Dialogs::Buttons::Ok, Dialogs::Icon::Critical);
}

} // namespace mte
