/*
 * Builds the dialog that opens a theme and keeps its three choices consistent. Themes are listed
 * once in the constructor; the first show selects the top one, and List1_Click then rebuilds the
 * choice and the skin list and goes on to List2_Click for the skin. The language is read from its
 * box only when the user opens. Selections made by the code run with signals blocked and call the
 * handler directly, so the handler runs once. Command1_Click hands the finished choice to
 * ConfirmTheme.
 */
#include "Form3.h"

#include "core/EditorState.h"
#include "core/IniFile.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace mte {

Form3::Form3(EditorState& state, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , list1_(new QListWidget(this))
    , list2_(new QListWidget(this))
    , combo1_(new QComboBox(this))
    , label4_(nullptr)
    , label5_(nullptr)
    , label9_(nullptr)
    , label10_(nullptr)
    , label11_(nullptr)
    , command1_(new QPushButton(QStringLiteral("&Open"), this))
    , command2_(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("Form3"));
    setModal(true);
    list1_->setObjectName(QStringLiteral("List1"));
    list2_->setObjectName(QStringLiteral("List2"));
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(false);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_->setObjectName(QStringLiteral("Command2"));
    command1_->setDefault(true);

    // Theme column on the left, skin column on the right; the language box
    // below the themes, the buttons below the skins.
    auto* grid = new QGridLayout(this);
    grid->addWidget(AddLabel(QStringLiteral("Label1"), QStringLiteral("Choose your Theme:")), 0, 0, 1, 2);
    grid->addWidget(list1_, 1, 0, 1, 2);
    grid->addWidget(AddLabel(QStringLiteral("Label2"), QStringLiteral("Name:")), 2, 0);
    grid->addWidget(label4_ = AddLabel(QStringLiteral("Label4"), {}), 2, 1);
    grid->addWidget(AddLabel(QStringLiteral("Label3"), QStringLiteral("Creator:")), 3, 0);
    grid->addWidget(label5_ = AddLabel(QStringLiteral("Label5"), {}), 3, 1);
    grid->addWidget(combo1_, 4, 0, 1, 2);
    grid->addWidget(AddLabel(QStringLiteral("Label6"), QStringLiteral("Choose your Skin:")), 0, 2, 1, 2);
    grid->addWidget(list2_, 1, 2, 1, 2);
    grid->addWidget(AddLabel(QStringLiteral("Label7"), QStringLiteral("Name:")), 2, 2);
    grid->addWidget(label9_ = AddLabel(QStringLiteral("Label9"), {}), 2, 3);
    grid->addWidget(AddLabel(QStringLiteral("Label8"), QStringLiteral("Autor:")), 3, 2);
    grid->addWidget(label10_ = AddLabel(QStringLiteral("Label10"), {}), 3, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    grid->addLayout(buttons, 4, 2, 1, 2);
    grid->addWidget(label11_ = AddLabel(QStringLiteral("Label11"), {}), 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    label11_->setWordWrap(true);
    label11_->hide();

    // Only the theme's name and creator get this font; the skin's labels keep the default.
    QFont detailFont(QStringLiteral("Arial"));
    detailFont.setPointSizeF(8.25);
    label4_->setFont(detailFont);
    label5_->setFont(detailFont);

    // Dropping the selection raises this signal too; an empty selection is ignored, so the last
    // choice stays in place.
    connect(list1_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!list1_->selectedItems().isEmpty())
            List1_Click();
    });
    connect(list2_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!list2_->selectedItems().isEmpty())
            List2_Click();
    });
    connect(command1_, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);

    // Runs after the labels and boxes exist, since it clears them and fills the language box. No
    // theme is selected yet: that waits for the first show, so Open stays disabled until then.
    Form_Load();
    for (const QString& theme : ListThemes(state_))
        list1_->addItem(theme);
    UpdateOpenEnabled();
}

QLabel* Form3::AddLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    return label;
}

int Form3::ThemeCount() const { return list1_->count(); }

void Form3::Form_Load()
{
    label4_->clear();
    label5_->clear();
    label9_->clear();
    label10_->clear();
    combo1_->clear();
    const QStringList languages = ListLanguages(state_);
    combo1_->addItems(languages);
    // Without an "English" file the first language serves.
    const int english = static_cast<int>(languages.indexOf(QStringLiteral("English")));
    // With Deutsch and English listed, index 1 is chosen; with Deutsch alone, index 0; with no
    // languages, -1, which keeps Open disabled.
    combo1_->setCurrentIndex(english >= 0 ? english : (languages.isEmpty() ? -1 : 0));
    if (languages.isEmpty()) {
        label11_->setText(QStringLiteral("No language files found in ") + state_.LanguagesDirectory);
        label11_->show();
    }
}

void Form3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void Form3::Form_Activate()
{
    setWindowTitle(QStringLiteral("Open Theme [") + state_.GameDirectory + QLatin1Char(']'));
    // The flag limits the automatic selection to the first show, so a dialog shown again keeps the
    // user's theme. With no themes listed the flag stays false.
    if (activated_ || list1_->count() == 0)
        return;
    activated_ = true;
    {
        // Selecting the row would otherwise run List1_Click through the connection as well as
        // through the direct call below.
        const QSignalBlocker blocker(list1_);
        list1_->setCurrentRow(0);
    }
    List1_Click();
}

void Form3::List1_Click()
{
    const QList<QListWidgetItem*> chosen = list1_->selectedItems();
    if (chosen.isEmpty())
        return;
    theme_ = chosen.first()->text();
    // Starts from an empty choice so that a theme without skins cannot keep the skin file of the
    // theme chosen before; Command1_Click relies on that empty path.
    choice_ = ThemeChoice {};
    choice_.ThemeFile = ThemeFilePath(state_, theme_);
    label4_->setText(ReadIni(QStringLiteral("Theme"), QStringLiteral("Name"), {}, choice_.ThemeFile, 256));
    label5_->setText(ReadIni(QStringLiteral("Theme"), QStringLiteral("Creator"), {}, choice_.ThemeFile, 256));

    {
        const QSignalBlocker blocker(list2_);
        list2_->clear();
        list2_->addItems(ListSkins(state_, theme_));
    }
    if (list2_->count() > 0) {
        {
            const QSignalBlocker blocker(list2_);
            list2_->setCurrentRow(0);
        }
        List2_Click();
    } else {
        label9_->clear();
        label10_->clear();
    }
    UpdateOpenEnabled();
}

void Form3::List2_Click()
{
    const QList<QListWidgetItem*> chosen = list2_->selectedItems();
    if (chosen.isEmpty())
        return;
    // ThemeFile was set by List1_Click and is not touched; this fills in only the two skin paths.
    choice_.SkinDirectory = SkinDirectoryPath(state_, theme_);
    choice_.SkinFile = SkinFilePath(choice_.SkinDirectory, chosen.first()->text());
    label9_->setText(ReadIni(QStringLiteral("Skin"), QStringLiteral("Name"), {}, choice_.SkinFile, 256));
    label10_->setText(ReadIni(QStringLiteral("Skin"), QStringLiteral("Autor"), {}, choice_.SkinFile, 256));
}

// "&Open" needs a skin of the chosen theme and a language.
void Form3::UpdateOpenEnabled()
{
    // An index of -1 means that no language was found, and then no choice of skin enables the
    // button.
    command1_->setEnabled(list2_->count() > 0 && !list2_->selectedItems().isEmpty() && combo1_->currentIndex() >= 0);
}

void Form3::Command1_Click()
{
    // Without a skin path ConfirmTheme would be handed an incomplete choice.
    if (!command1_->isEnabled() || choice_.SkinFile.isEmpty())
        return;
    choice_.LanguageFile = LanguageFilePath(state_, combo1_->currentText());
    // A refusal by ConfirmTheme leaves the dialog open with the same selection, so the user can
    // choose again or cancel.
    if (ConfirmTheme(state_, choice_))
        accept();
}

} // namespace mte
