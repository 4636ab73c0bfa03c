// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenThemeDialog.h"

#include "core/EditorState.h"
#include "core/IniFile.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

namespace mte {

namespace {

// Skins of one theme may share a name from different folders; the folder
// then tells their rows apart.
QString skinRowText(const QList<SkinEntry>& skins, const SkinEntry& skin)
{
    // The count includes the skin itself, so 1 means that no other skin has its name.
    const auto sameName = std::count_if(skins.cbegin(), skins.cend(),
        [&](const SkinEntry& other) { return other.name.compare(skin.name, Qt::CaseInsensitive) == 0; });
    if (sameName < 2)
        return skin.name;
    // Two skins called "Blue" in folders ending in "a" and "b" are listed as "Blue (a)" and "Blue
    // (b)". Both parts are filled in by one arg call, so a "%2" within a name is left alone.
    return QStringLiteral("%1 (%2)").arg(skin.name, QFileInfo(skin.folder).fileName());
}

} // namespace

// Fills the language chooser and the theme list but chooses no theme; that waits for the first
// show, so startAt can still be called in between. The five label members start as null because
// addLabel makes them while the grid is filled, which has to happen before loadChoices clears
// them.
OpenThemeDialog::OpenThemeDialog(EditorState& state, Confirm confirm, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , confirm_(std::move(confirm))
    , themeList_(new QListWidget(this))
    , skinList_(new QListWidget(this))
    , languageChooser_(new QComboBox(this))
    , themeNameLabel_(nullptr)
    , themeCreatorLabel_(nullptr)
    , skinNameLabel_(nullptr)
    , skinAuthorLabel_(nullptr)
    , openHintLabel_(nullptr)
    , openButton_(new QPushButton(QStringLiteral("&Open"), this))
    , cancelButton_(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("Form3"));
    setModal(true);
    themeList_->setObjectName(QStringLiteral("List1"));
    skinList_->setObjectName(QStringLiteral("List2"));
    languageChooser_->setObjectName(QStringLiteral("Combo1"));
    languageChooser_->setEditable(false);
    openButton_->setObjectName(QStringLiteral("Command1"));
    cancelButton_->setObjectName(QStringLiteral("Command2"));
    openButton_->setDefault(true);

    // Theme column on the left, skin column on the right; the language box
    // below the themes, the buttons below the skins.
    auto* grid = new QGridLayout(this);
    grid->addWidget(addLabel(QStringLiteral("Label1"), QStringLiteral("Choose your Theme:")), 0, 0, 1, 2);
    grid->addWidget(themeList_, 1, 0, 1, 2);
    grid->addWidget(addLabel(QStringLiteral("Label2"), QStringLiteral("Name:")), 2, 0);
    grid->addWidget(themeNameLabel_ = addLabel(QStringLiteral("Label4"), {}), 2, 1);
    grid->addWidget(addLabel(QStringLiteral("Label3"), QStringLiteral("Creator:")), 3, 0);
    grid->addWidget(themeCreatorLabel_ = addLabel(QStringLiteral("Label5"), {}), 3, 1);
    grid->addWidget(languageChooser_, 4, 0, 1, 2);
    grid->addWidget(addLabel(QStringLiteral("Label6"), QStringLiteral("Choose your Skin:")), 0, 2, 1, 2);
    grid->addWidget(skinList_, 1, 2, 1, 2);
    grid->addWidget(addLabel(QStringLiteral("Label7"), QStringLiteral("Name:")), 2, 2);
    grid->addWidget(skinNameLabel_ = addLabel(QStringLiteral("Label9"), {}), 2, 3);
    grid->addWidget(addLabel(QStringLiteral("Label8"), QStringLiteral("Autor:")), 3, 2);
    grid->addWidget(skinAuthorLabel_ = addLabel(QStringLiteral("Label10"), {}), 3, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(openButton_);
    buttons->addWidget(cancelButton_);
    grid->addLayout(buttons, 4, 2, 1, 2);
    grid->addWidget(openHintLabel_ = addLabel(QStringLiteral("Label11"), {}), 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    openHintLabel_->setWordWrap(true);
    openHintLabel_->hide();

    QFont detailFont(QStringLiteral("Arial"));
    detailFont.setPointSizeF(8.25);
    themeNameLabel_->setFont(detailFont);
    themeCreatorLabel_->setFont(detailFont);

    // The signal also comes when a selection is taken away; only a real choice is passed on.
    connect(themeList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!themeList_->selectedItems().isEmpty())
            onThemeChosen();
    });
    connect(skinList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!skinList_->selectedItems().isEmpty())
            onSkinChosen();
    });
    connect(openButton_, &QPushButton::clicked, this, &OpenThemeDialog::onOpenClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    loadChoices();
    themes_ = listThemes(state_.game.directory());
    for (const ThemeEntry& theme : themes_)
        themeList_->addItem(theme.name);
    // With no theme chosen yet there is no skin either, so the button starts disabled.
    updateOpenEnabled();
}

QLabel* OpenThemeDialog::addLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    return label;
}

int OpenThemeDialog::themeCount() const
{
    return themeList_->count();
}

// Sets the language at once but only remembers the theme and skin, which the first onActivated
// with a filled list uses and then drops. It therefore has to be called before the dialog is first
// shown.
void OpenThemeDialog::startAt(const ThemeChoice& open)
{
    start_ = open;
    // The chooser's rows follow languages_, so the position found is the row to select. A language
    // that is not listed leaves the default one chosen.
    const auto language = std::find_if(languages_.cbegin(), languages_.cend(),
        [&](const LanguageEntry& entry) { return entry.file == open.languageFile; });
    if (language != languages_.cend())
        languageChooser_->setCurrentIndex(int(language - languages_.cbegin()));
}

void OpenThemeDialog::loadChoices()
{
    themeNameLabel_->clear();
    themeCreatorLabel_->clear();
    skinNameLabel_->clear();
    skinAuthorLabel_->clear();
    languageChooser_->clear();
    languages_ = listLanguages(state_.game.directory());
    for (const LanguageEntry& language : languages_)
        languageChooser_->addItem(language.name);
    languageChooser_->setCurrentIndex(static_cast<int>(defaultLanguageIndex(languages_)));
    // Said here already because onThemeChosen, which builds the hint anew, does not run when there
    // are no themes.
    if (languages_.isEmpty()) {
        openHintLabel_->setText(
            QStringLiteral("No language files found in ") + state_.game.languagesDirectory());
        openHintLabel_->show();
    }
}

// Runs at every show; onActivated itself sees to it that the first choice is made only once.
void OpenThemeDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onActivated();
}

void OpenThemeDialog::onActivated()
{
    setWindowTitle(QStringLiteral("Open Theme [") + state_.game.directory() + QLatin1Char(']'));
    // Later shows renew the title above and leave the user's choice as it was.
    if (activated_ || themeList_->count() == 0)
        return;
    activated_ = true;
    const auto theme = std::find_if(themes_.cbegin(), themes_.cend(),
        [&](const ThemeEntry& entry) { return entry.file == start_.themeFile; });
    {
        // The signal is blocked because the handler is called directly below. Without the blocker
        // a changed row would load the theme twice, and a row that was already current would send
        // no signal to rely on.
        const QSignalBlocker blocker(themeList_);
        themeList_->setCurrentRow(theme == themes_.cend() ? 0 : int(theme - themes_.cbegin()));
    }
    onThemeChosen();
    // Emptied only now, since onThemeChosen has just looked up start_.skinFile; themes chosen
    // later begin at their first skin.
    start_ = {};
}

void OpenThemeDialog::onThemeChosen()
{
    const QList<QListWidgetItem*> chosen = themeList_->selectedItems();
    if (chosen.isEmpty())
        return;
    // Rows were added in the order of themes_ and are not sorted, so the row is the index.
    const ThemeEntry& theme = themes_.at(themeList_->row(chosen.first()));
    // Starts from an empty choice so that no skin of the previous theme is left in it. If this
    // theme has no skin, skinFile stays empty and onOpenClicked goes no further.
    choice_ = ThemeChoice {};
    choice_.themeFile = theme.file;
    themeNameLabel_->setText(
        readIni(QStringLiteral("Theme"), QStringLiteral("Name"), {}, choice_.themeFile, 256));
    themeCreatorLabel_->setText(
        readIni(QStringLiteral("Theme"), QStringLiteral("Creator"), {}, choice_.themeFile, 256));

    {
        // The rows and skins_ are replaced together with signals blocked, so onSkinChosen cannot
        // look up a row of one theme in the skins of another.
        const QSignalBlocker blocker(skinList_);
        skinList_->clear();
        skins_ = skinsOf(state_.game.directory(), theme);
        // The whole list must be in skins_ before the first row is made, because skinRowText
        // searches it for equal names.
        for (const SkinEntry& skin : skins_)
            skinList_->addItem(skinRowText(skins_, skin));
    }
    if (skinList_->count() > 0) {
        // Finds the remembered skin during the first choice only; afterwards start_ is empty and
        // the first row is taken.
        const auto skin = std::find_if(skins_.cbegin(), skins_.cend(),
            [&](const SkinEntry& entry) { return entry.file == start_.skinFile; });
        {
            const QSignalBlocker blocker(skinList_);
            skinList_->setCurrentRow(skin == skins_.cend() ? 0 : int(skin - skins_.cbegin()));
        }
        onSkinChosen();
    } else {
        // Otherwise the labels would go on describing a skin of the theme chosen before.
        skinNameLabel_->clear();
        skinAuthorLabel_->clear();
    }
    // Why the theme cannot be opened, beside what was said of the languages.
    QStringList hints;
    if (languages_.isEmpty())
        hints << QStringLiteral("No language files found in ") + state_.game.languagesDirectory();
    if (skins_.isEmpty())
        hints << tr("Theme \"%1\" has no skin: %2.").arg(theme.name, whyNoSkins(theme));
    // Replaces the text set by loadChoices, which is why the missing languages are named again
    // above. With both reasons present the label has two lines.
    openHintLabel_->setText(hints.join(u'\n'));
    openHintLabel_->setVisible(!hints.isEmpty());
    // Comes after the skin list is filled and its row selected, as both are tested.
    updateOpenEnabled();
}

void OpenThemeDialog::onSkinChosen()
{
    const QList<QListWidgetItem*> chosen = skinList_->selectedItems();
    if (chosen.isEmpty())
        return;
    // skins_ is in row order, as themes_ is for its list.
    const SkinEntry& skin = skins_.at(skinList_->row(chosen.first()));
    choice_.skinDirectory = skin.folder;
    choice_.skinFile = skin.file;
    // Read from the skin's file, so the label lacks the folder that the row may show after the
    // name.
    skinNameLabel_->setText(
        readIni(QStringLiteral("Skin"), QStringLiteral("Name"), {}, choice_.skinFile, 256));
    // The key is looked up as "Autor"; respelling it would miss the entry in files that use it.
    skinAuthorLabel_->setText(
        readIni(QStringLiteral("Skin"), QStringLiteral("Autor"), {}, choice_.skinFile, 256));
}

// "&Open" needs a skin of the chosen theme and a language.
void OpenThemeDialog::updateOpenEnabled()
{
    openButton_->setEnabled(skinList_->count() > 0 && !skinList_->selectedItems().isEmpty()
        && languageChooser_->currentIndex() >= 0);
}

void OpenThemeDialog::onOpenClicked()
{
    // The second test holds even if the button is enabled: without a skin file there is nothing to
    // hand over.
    if (!openButton_->isEnabled() || choice_.skinFile.isEmpty())
        return;
    const int language = languageChooser_->currentIndex();
    if (language < 0 || language >= languages_.size())
        return;
    // The language enters the choice only here, as its chooser has no handler; until then
    // choice_.languageFile is empty.
    choice_.languageFile = languages_.at(language).file;
    // The dialog closes only when confirm_ is set and returns true, so after a refusal the user
    // can choose again.
    if (confirm_ && confirm_(choice_))
        accept();
}

} // namespace mte
