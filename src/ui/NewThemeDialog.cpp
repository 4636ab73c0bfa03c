// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewThemeDialog.h"

#include "core/Colors.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mte {

// Builds a modal form that names a new theme or skin and keeps a running verdict under the fields.
// A change of kind, name or colour runs showVerdict, which gathers the fields through request,
// asks check_ and sets the text, its colour and the Make button from the answer. Pressing Make
// runs onMakeClicked, which gathers the fields afresh and hands them to make_; an empty answer
// closes the dialog as accepted. The signals are connected after the fields have their first
// values, so the constructor ends by calling showVerdict itself.
NewThemeDialog::NewThemeDialog(const Open& open, Kind kind, Check check, Make make, QWidget* parent)
    : QDialog(parent)
    , check_(std::move(check))
    , make_(std::move(make))
    , themeChoice_(new QRadioButton(tr("New &theme from %1").arg(open.theme), this))
    , skinChoice_(new QRadioButton(tr("New &skin of %1 from %2").arg(open.theme, open.skin), this))
    , nameField_(new QLineEdit(this))
    , colorChooser_(new QComboBox(this))
    , verdictLabel_(new QLabel(this))
    , makeButton_(new QPushButton(tr("&Make"), this))
    , cancelButton_(new QPushButton(tr("Cancel"), this))
{
    setWindowTitle(tr("New from %1").arg(open.theme));
    setModal(true);
    themeChoice_->setObjectName(QStringLiteral("themeChoice"));
    skinChoice_->setObjectName(QStringLiteral("skinChoice"));
    nameField_->setObjectName(QStringLiteral("nameField"));
    colorChooser_->setObjectName(QStringLiteral("colorChooser"));
    verdictLabel_->setObjectName(QStringLiteral("verdictLabel"));
    makeButton_->setObjectName(QStringLiteral("makeButton"));
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));

    auto* kinds = new QButtonGroup(this);
    kinds->addButton(themeChoice_);
    kinds->addButton(skinChoice_);
    (kind == Kind::Skin ? skinChoice_ : themeChoice_)->setChecked(true);
    colorChooser_->addItems(skinColorNames());
    // MatchFixedString ignores case, so "blue" finds "Blue"; a colour that is not listed gives -1
    // and falls back to the first entry.
    const int own = colorChooser_->findText(open.color, Qt::MatchFixedString);
    colorChooser_->setCurrentIndex(own >= 0 ? own : 0);
    nameField_->setMinimumWidth(260);
    verdictLabel_->setWordWrap(true);
    // Room for three lines is kept from the start, so the layout need not grow when a longer
    // verdict wraps.
    verdictLabel_->setMinimumHeight(verdictLabel_->fontMetrics().lineSpacing() * 3);
    verdictLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    makeButton_->setDefault(true);

    auto* fields = new QFormLayout;
    auto* nameLabel = new QLabel(tr("&Name:"), this);
    nameLabel->setBuddy(nameField_);
    auto* colorLabel = new QLabel(tr("Skin &colour:"), this);
    colorLabel->setBuddy(colorChooser_);
    fields->addRow(nameLabel, nameField_);
    fields->addRow(colorLabel, colorChooser_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(themeChoice_);
    layout->addWidget(skinChoice_);
    layout->addLayout(fields);
    layout->addWidget(verdictLabel_);
    layout->addLayout(buttons);
    setTabOrder(themeChoice_, nameField_);
    setTabOrder(nameField_, colorChooser_);
    setTabOrder(colorChooser_, makeButton_);
    setTabOrder(makeButton_, cancelButton_);

    // The two choices exclude each other, so a switch either way toggles themeChoice_ and one
    // connection covers both.
    connect(themeChoice_, &QRadioButton::toggled, this, &NewThemeDialog::showVerdict);
    connect(nameField_, &QLineEdit::textChanged, this, &NewThemeDialog::showVerdict);
    connect(colorChooser_, &QComboBox::currentIndexChanged, this, &NewThemeDialog::showVerdict);
    connect(makeButton_, &QPushButton::clicked, this, &NewThemeDialog::onMakeClicked);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    nameField_->setFocus();
    showVerdict();
}

NewThemeDialog::Request NewThemeDialog::request() const
{
    // The colour is filled in for a theme too; whoever takes the request has to go by its kind.
    return { skinChoice_->isChecked() ? Kind::Skin : Kind::Theme, nameField_->text(),
        colorChooser_->currentText() };
}

void NewThemeDialog::showVerdict()
{
    const Request asked = request();
    colorChooser_->setEnabled(asked.kind == Kind::Skin);
    // A fresh verdict is not ok, so an empty name, or a missing check_, leaves Make disabled.
    Verdict verdict;
    if (asked.name.isEmpty())
        verdict.text
            = asked.kind == Kind::Theme ? tr("Type the new theme's name.") : tr("Type the new skin's name.");
    else if (check_)
        verdict = check_(asked);
    verdictLabel_->setText(verdict.text);
    // A refusal in dark red.
    QPalette palette = verdictLabel_->palette();
    // The prompt for an empty name is no refusal and keeps the dialog's own text colour.
    palette.setColor(QPalette::WindowText,
        verdict.ok || asked.name.isEmpty() ? this->palette().color(QPalette::WindowText) : QColor(170, 0, 0));
    verdictLabel_->setPalette(palette);
    makeButton_->setEnabled(verdict.ok);
}

void NewThemeDialog::onMakeClicked()
{
    if (!makeButton_->isEnabled() || !make_)
        return;
    const QString refusal = make_(request());
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    // This text stays until the next change of a field, when showVerdict replaces both it and its
    // colour.
    verdictLabel_->setText(refusal);
    QPalette palette = verdictLabel_->palette();
    palette.setColor(QPalette::WindowText, QColor(170, 0, 0));
    verdictLabel_->setPalette(palette);
}

} // namespace mte
