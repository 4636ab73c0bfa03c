// SPDX-License-Identifier: GPL-3.0-or-later
#include "DemoSessionFixture.h"
#include "core/IniFile.h"
#include "core/KeyNames.h"
#include "ui/TextsPanel.h"
#include "ui/TexturePanel.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

namespace mte {
namespace {

using Answer = Dialogs::Answer;

// The text and texture key editors are twins: the same cases run on both.
struct Twin {
    // Does three jobs: it picks the panel class through isTexts(), is the object name expected of
    // the panel, and becomes the suffix of the test's name, so it must stay a valid identifier.
    const char* name;
    ThemeDocument::Part part;
    QString newKeyTitle;
    QString chosenKey; // a key of the section, with its value
    QString chosenValue;
    // The raw bytes with their line end, so that removing the key can be checked against the file
    // byte for byte.
    QByteArray chosenLine;
    QByteArray lastLine; // the section's last key line
};

// The values have to agree with the demo files the fixture opens. A key appended to one of these
// sections in the demo makes lastLine stale, and the adding test then looks for the new key in the
// wrong place.
const Twin Twins[] = {
    { "Texts", ThemeDocument::Part::Language, QStringLiteral("New TextKey"), QStringLiteral("HINT_SOLO"),
        QStringLiteral("Sing alone"), "HINT_SOLO=Sing alone\r\n", "EXTRA_PAUSED=Paused\r\n" },
    { "Texture", ThemeDocument::Part::Skin, QStringLiteral("New TextureKey"), QStringLiteral("MainBG"),
        QStringLiteral("[BG]Day-Main.JPG"), "MainBG=[BG]Day-Main.JPG\r\n", "VideoIcon=[icon]video.bmp\r\n" },
};

// Holds either panel through the common base SectionKeyPanel, so a case is written once and
// branches on isTexts() only where the two differ.
class KeyPanelsTest : public test::DemoSessionFixture, public ::testing::WithParamInterface<Twin> {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the panel is built on the session and file() asks
        // the document for its working copy.
        DemoSessionFixture::SetUp();
        if (isTexts())
            panel_ = std::make_unique<TextsPanel>(state_, document_, dialogs_);
        else
            panel_ = std::make_unique<TexturePanel>(state_, document_, dialogs_);
        before_ = test::readBytes(file());
    }

    bool isTexts() const { return QLatin1String(GetParam().name) == QLatin1String("Texts"); }
    QString file() const { return document_.workingCopy(GetParam().part); }
    QStringList entries() const
    {
        QStringList entries;
        for (int i = 0; i < panel_->keyChooser()->count(); ++i)
            entries.append(panel_->keyChooser()->itemText(i));
        return entries;
    }
    // An empty optional stands for a cancelled name prompt. The reply is queued before the click,
    // because click() runs the command, prompts included, before it returns.
    void addKey(const std::optional<QString>& typed)
    {
        dialogs_.inputs.push_back(typed);
        panel_->addButton()->click();
    }

    std::unique_ptr<SectionKeyPanel> panel_;
    QByteArray before_;
};

TEST_P(KeyPanelsTest, ControlsKeepTheirDesignNames)
{
    const QStringList names = isTexts()
        ? QStringList { "Combo5", "Text2", "Command6", "Command7" }
        : QStringList { "Combo6", "Text3", "Command8", "Command9", "Command4" };
    // Only direct children count, so a control moved into a nested container fails here even if
    // its name is kept.
    for (const QString& name : names)
        EXPECT_NE(panel_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly), nullptr)
            << name.toStdString();
    EXPECT_EQ(panel_->objectName(), QLatin1String(GetParam().name));
    // The text is typed; the file name is only picked.
    EXPECT_EQ(panel_->valueField()->isEnabled(), isTexts());
}

TEST_P(KeyPanelsTest, FillingListsTheSectionsKeysAndChoosesTheValuesKey)
{
    panel_->fillKeys(GetParam().chosenKey);
    const QString section = isTexts() ? QStringLiteral("Text") : QStringLiteral("Textures");
    EXPECT_EQ(entries(), sectionKeyNames(section, file()));
    // The fixed counts back up the comparison above, which would still pass if the panel and
    // sectionKeyNames both missed the same keys.
    EXPECT_EQ(entries().size(), isTexts() ? 128 : 27);
    EXPECT_EQ(panel_->chosenKey(), GetParam().chosenKey);
    EXPECT_EQ(panel_->valueField()->text(), GetParam().chosenValue);

    // The author's choice of another key shows its value.
    const int other = isTexts() ? 0 : 1;
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the signal is emitted by hand to stand in for that choice.
    panel_->keyChooser()->setCurrentIndex(other);
    emit panel_->keyChooser()->activated(other);
    EXPECT_EQ(panel_->valueField()->text(),
        isTexts() ? QStringLiteral("Loading, please wait...") : QStringLiteral("[BG]Day-Main.JPG"));

    // Keys are matched with regard to letter case; no match chooses nothing.
    for (const QString& value :
        { GetParam().chosenKey.toLower(), QStringLiteral("NO_SUCH_KEY"), QString() }) {
        // Each pass starts with a full list and must end with one: a value that matches no key
        // clears the choice and the field but not the entries.
        panel_->fillKeys(value);
        EXPECT_EQ(entries().size(), isTexts() ? 128 : 27);
        EXPECT_EQ(panel_->chosenKey(), std::nullopt);
        EXPECT_TRUE(panel_->valueField()->text().isEmpty());
    }

    // A file without the section lists nothing.
    rewrite(GetParam().part, "[Other]\r\nA=1\r\n");
    // The file was replaced behind the panel, so the old entries disappear only if fillKeys reads
    // the section again.
    panel_->fillKeys(QStringLiteral("A"));
    EXPECT_EQ(panel_->keyChooser()->count(), 0);
    EXPECT_TRUE(dialogs_.asked.isEmpty());
}

TEST_P(KeyPanelsTest, AddingAKeyWritesItEmptyAndChoosesIt)
{
    panel_->fillKeys(GetParam().chosenKey);
    dialogs_.chosen.push_back(QStringLiteral("Only English")); // a text key: asked where to
    addKey(QStringLiteral("  NEWKEY "));
    // The name prompt comes first for both twins; only a text key brings the second question, so
    // the queued choice stays unused for textures.
    ASSERT_EQ(dialogs_.asked.size(), isTexts() ? 2 : 1);
    EXPECT_EQ(dialogs_.asked[0].text, QStringLiteral("Name of the New Key:"));
    EXPECT_EQ(dialogs_.asked[0].title, GetParam().newKeyTitle);
    // The typed "  NEWKEY " is trimmed and its line goes directly after the section's last key
    // line. Every other byte of the file has to stay as it was.
    expectOnlyChange(file(), before_, GetParam().lastLine, GetParam().lastLine + "NEWKEY=\r\n");
    EXPECT_EQ(entries().last(), QStringLiteral("NEWKEY"));
    EXPECT_EQ(panel_->chosenKey(), QStringLiteral("NEWKEY"));
    EXPECT_TRUE(panel_->valueField()->text().isEmpty());
    EXPECT_TRUE(document_.isModified());
}

TEST_P(KeyPanelsTest, AddingAnExistingKeyOrABrokenNameIsRefused)
{
    struct Case {
        // Cancelling (no value) and confirming an empty name are separate inputs, yet both end
        // after the prompt without a message.
        std::optional<QString> typed;
        QString message; // empty: the command ends without one
    };
    const Case cases[] = {
        // The existing value would otherwise be erased.
        { GetParam().chosenKey, QStringLiteral("Key already exist!") },
        { QStringLiteral(" ") + GetParam().chosenKey.toLower(), QStringLiteral("Key already exist!") },
        { QStringLiteral("A=B"), QStringLiteral("A name cannot hold \"=\".") },
        { QStringLiteral("[Skin]"), QStringLiteral("A name cannot begin with \"[\".") },
        { QStringLiteral(";x"), QStringLiteral("A name cannot begin with \";\".") },
        { QStringLiteral("#x"), QStringLiteral("A name cannot begin with \"#\".") },
        { QStringLiteral("a\r\nb"), QStringLiteral("A name cannot hold a line break.") },
        { QString(), QString() },
        { std::nullopt, QString() },
    };
    // A key is chosen beforehand so that each refusal can be shown to leave the choice and its
    // value alone. The second case types " hint_solo" for the text twin: blanks and letter case
    // are ignored when looking for a duplicate, unlike the match in fillKeys, which respects case.
    panel_->fillKeys(GetParam().chosenKey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("(cancelled)")).toStdString());
        // The log is emptied for each case, so index 0 is that case's name prompt and index 1 its
        // error box.
        dialogs_.asked.clear();
        addKey(c.typed);
        if (c.message.isEmpty()) {
            EXPECT_EQ(dialogs_.asked.size(), 1);
        } else {
            // ASSERT rather than EXPECT, because the lines below read entry 1, which does not
            // exist if no error box came up.
            ASSERT_EQ(dialogs_.asked.size(), 2);
            EXPECT_EQ(dialogs_.asked[1].text, c.message);
            EXPECT_EQ(dialogs_.asked[1].title, QStringLiteral("Error"));
            EXPECT_EQ(dialogs_.asked[1].icon, Dialogs::Icon::Critical);
        }
        EXPECT_EQ(test::readBytes(file()), before_);
        EXPECT_EQ(panel_->chosenKey(), GetParam().chosenKey);
        EXPECT_EQ(panel_->valueField()->text(), GetParam().chosenValue);
    }
}

TEST_P(KeyPanelsTest, RemovingAKeyAsksFirst)
{
    panel_->fillKeys(GetParam().chosenKey);
    const int count = panel_->keyChooser()->count();
    // No answer is queued here, and the scripted box then counts as answered with No, so the file
    // and the choice must both survive.
    panel_->removeButton()->click(); // answered No
    ASSERT_EQ(dialogs_.asked.size(), 1);
    EXPECT_EQ(
        dialogs_.asked[0].text, QStringLiteral("Really delete this Key?\r\n\r\n") + GetParam().chosenKey);
    EXPECT_EQ(dialogs_.asked[0].defaultButton, Dialogs::Answer::No) << "Enter never deletes";
    EXPECT_EQ(dialogs_.asked[0].title, QStringLiteral("Delete Key"));
    EXPECT_EQ(dialogs_.asked[0].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(dialogs_.asked[0].icon, Dialogs::Icon::Critical);
    EXPECT_EQ(test::readBytes(file()), before_);
    EXPECT_EQ(panel_->chosenKey(), GetParam().chosenKey);

    dialogs_.answers.push_back(Answer::Yes);
    panel_->removeButton()->click();
    // The key's whole line goes, line end included, so no blank line is left in the section.
    expectOnlyChange(file(), before_, GetParam().chosenLine, "");
    EXPECT_EQ(panel_->keyChooser()->count(), count - 1);
    EXPECT_FALSE(entries().contains(GetParam().chosenKey));
    // No neighbouring key is chosen in place of the deleted one, so a second click on the button
    // cannot delete another key by accident.
    EXPECT_EQ(panel_->chosenKey(), std::nullopt);
    EXPECT_TRUE(panel_->valueField()->text().isEmpty());

    panel_->removeButton()->click(); // nothing chosen: nothing asked
    // The log is not cleared in this test: the two entries are the No and the Yes question, and
    // the last click added none.
    EXPECT_EQ(dialogs_.asked.size(), 2);
    EXPECT_TRUE(document_.isModified());
}

TEST_P(KeyPanelsTest, AValueTooLongForTheFieldIsKeptWholeNotCut)
{
    const QString section = isTexts() ? QStringLiteral("Text") : QStringLiteral("Textures");
    // The two lengths lie on either side of the limit: a value of exactly MaxValueLength
    // characters is shown in full without a status message, and one of 100000 is not shown.
    const QString longest(SectionKeyPanel::MaxValueLength, u'a');
    const QString tooLong(100000, u'b');
    // Both keys are written straight to the file before the panel is filled, since the field
    // itself would not accept the longer value.
    ASSERT_TRUE(writeIni(section, QStringLiteral("Longest"), longest, file()));
    ASSERT_TRUE(writeIni(section, QStringLiteral("TooLong"), tooLong, file()));

    panel_->fillKeys(QStringLiteral("Longest"));
    EXPECT_EQ(panel_->valueField()->text(), longest);
    EXPECT_TRUE(state_.status.text().isEmpty());

    panel_->fillKeys(QStringLiteral("TooLong"));
    EXPECT_EQ(panel_->chosenKey(), QStringLiteral("TooLong"));
    EXPECT_TRUE(panel_->valueField()->text().isEmpty());
    EXPECT_TRUE(panel_->valueField()->isReadOnly());
    // The field is empty while valueText() still returns the 100000 characters. A caller that read
    // the field's text instead would overwrite the stored value with nothing.
    EXPECT_EQ(panel_->valueText(), tooLong); // what "&Update" writes back
    EXPECT_TRUE(state_.status.text().contains(QStringLiteral(
        "Error while reading Value [the value of TooLong has 100000 characters, more than the 31999")))
        << state_.status.text().toStdString();

    // The next value, or a text put in, takes its place.
    const int other = panel_->keyChooser()->findText(GetParam().chosenKey);
    panel_->keyChooser()->setCurrentIndex(other);
    emit panel_->keyChooser()->activated(other);
    EXPECT_EQ(panel_->valueText(), GetParam().chosenValue);
    EXPECT_FALSE(panel_->valueField()->isReadOnly());
    panel_->fillKeys(QStringLiteral("TooLong"));
    // setText() works on a read-only QLineEdit, since that state only blocks the user's editing.
    // The new text must displace the long value that was kept aside, or valueText() would go on
    // returning it.
    panel_->valueField()->setText(QStringLiteral("picked.png"));
    EXPECT_EQ(panel_->valueText(), QStringLiteral("picked.png"));
    // The long value is loaded once more so that there is something to drop when the next fill
    // matches no key.
    panel_->fillKeys(QStringLiteral("TooLong"));
    panel_->fillKeys(QStringLiteral("NO_SUCH_KEY"));
    EXPECT_TRUE(panel_->valueText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Twins, KeyPanelsTest, ::testing::ValuesIn(Twins),
    [](const ::testing::TestParamInfo<Twin>& info) { return std::string(info.param.name); });

// Key names outside ASCII go into the language file in its own encoding.
class TextKeyEncodingTest : public test::DemoSessionFixture { };

TEST_F(TextKeyEncodingTest, NamesAreWrittenInTheFilesEncodingOrRefused)
{
    open(QStringLiteral("Aurora"), QStringLiteral("Daylight"), QStringLiteral("Deutsch"));
    TextsPanel panel(state_, document_, dialogs_);
    panel.fillTextKeys(QStringLiteral("HINT_SOLO"));
    const QByteArray before = test::readBytes(state_.files.language());
    // Cuts out the file's last line with its line end. The search runs backwards from size - 3,
    // just before the final line break, and so finds the one before it. For "A=1\r\nB=2\r\n", 10
    // bytes long, it starts at 7, finds 3, and mid(5) gives "B=2\r\n".
    const QByteArray last = before.mid(before.lastIndexOf("\r\n", before.size() - 3) + 2);

    dialogs_.inputs.push_back(QStringLiteral("GR\u00DC\u00DFE")); // held by Windows-1252
    dialogs_.chosen.push_back(QStringLiteral("Only Deutsch"));
    panel.addButton()->click();
    // In Windows-1252 the two letters take one byte each, DC and DF. The literal is split before
    // the E because E is a hex digit and would otherwise be read as part of the \xDF escape.
    expectOnlyChange(state_.files.language(), before, last,
        last
            + "GR\xDC\xDF"
              "E=\r\n");
    EXPECT_EQ(panel.chosenKey(), QStringLiteral("GR\u00DC\u00DFE"));

    const QByteArray added = test::readBytes(state_.files.language());
    dialogs_.inputs.push_back(QStringLiteral("\u0141\u00D3D\u0179")); // Polish letters it cannot hold
    panel.addButton()->click();
    // Four entries in total: name and place for the first key, then name and error for this one.
    // The question of where to add it is skipped.
    ASSERT_EQ(dialogs_.asked.size(), 4) << "nothing to ask when the open language cannot hold it";
    EXPECT_EQ(dialogs_.asked[3].title, QStringLiteral("Error"));
    EXPECT_TRUE(dialogs_.asked[3].text.startsWith(QStringLiteral("The key cannot be added: ")))
        << dialogs_.asked[3].text.toStdString();
    // Compared with the bytes after the first addition, not with the original file, because the
    // first key is meant to stay.
    EXPECT_EQ(test::readBytes(state_.files.language()), added);
    EXPECT_EQ(panel.chosenKey(), QStringLiteral("GR\u00DC\u00DFE"));
}

TEST_F(TextKeyEncodingTest, TypingOrPastingPastTheFieldsLengthIsRefusedWhole)
{
    TextsPanel panel(state_, document_, dialogs_);
    panel.fillTextKeys(QStringLiteral("HINT_SOLO"));
    QLineEdit* field = panel.valueField();

    // insert() goes through the field's input handling as a paste does. The old text has to
    // survive untouched, not be followed by as much of the paste as fits.
    field->insert(QString(100000, u'x')); // a paste
    EXPECT_EQ(field->text(), QStringLiteral("Sing alone"));
    EXPECT_TRUE(state_.status.text().contains(QStringLiteral(
        "Error while editing Value [the field holds at most 31999 characters; the input is refused]")))
        << state_.status.text().toStdString();

    // Cleared so that the checks below see only messages from the inputs that follow.
    state_.status.setText(QString());
    // With the old text selected, the insert replaces it and the result is exactly at the limit.
    // Counting the 10 characters of "Sing alone" as well would wrongly refuse it.
    field->selectAll();
    field->insert(QString(SectionKeyPanel::MaxValueLength, u'x'));
    EXPECT_EQ(field->text().size(), SectionKeyPanel::MaxValueLength);
    EXPECT_TRUE(state_.status.text().isEmpty());
    // The field is now full, so a single further character is refused and reported.
    field->insert(QStringLiteral("y"));
    EXPECT_EQ(field->text(), QString(SectionKeyPanel::MaxValueLength, u'x'));
    EXPECT_FALSE(state_.status.text().isEmpty());
}

// A section whose key names alone pass what one profile read of 32000 holds.
class LongSectionTest : public test::DemoSessionFixture { };

TEST_F(LongSectionTest, EveryKeyIsListedSoNoneIsAddedOverItsValue)
{
    QByteArray section = "[Text]\r\n";
    // The prefix has 11 characters, which makes 33000 for 3000 keys, and the numbers add 10890
    // digits. The names alone thus come to 43890 characters, well past 32000.
    for (int i = 0; i < 3000; ++i)
        section += "KEY_NUMBER_" + QByteArray::number(i) + "=text " + QByteArray::number(i) + "\r\n";
    test::writeBytes(state_.files.language(), section);
    TextsPanel panel(state_, document_, dialogs_);
    panel.fillTextKeys(QStringLiteral("KEY_NUMBER_2999"));
    EXPECT_EQ(panel.keyChooser()->count(), 3000);
    EXPECT_EQ(panel.valueText(), QStringLiteral("text 2999"));

    // This key is near the end of the section, where a list cut off at 32000 characters would not
    // reach. Missing there, it would pass as new and its value would be written over with an empty
    // one.
    dialogs_.inputs.push_back(QStringLiteral("KEY_NUMBER_2998"));
    panel.addButton()->click();
    ASSERT_EQ(dialogs_.asked.size(), 2);
    EXPECT_EQ(dialogs_.asked[1].text, QStringLiteral("Key already exist!"));
    EXPECT_EQ(test::readBytes(state_.files.language()), section);
}

class ChangeFilenameTest : public test::DemoSessionFixture {
protected:
    void SetUp() override
    {
        DemoSessionFixture::SetUp();
        panel_ = std::make_unique<TexturePanel>(state_, document_, dialogs_);
        // A key must be chosen first, because the picked file name is stored as the value of the
        // chosen key.
        panel_->fillTextureKeys(QStringLiteral("MainBG"));
        before_ = test::readBytes(state_.files.skin());
    }
    std::unique_ptr<TexturePanel> panel_;
    QByteArray before_;
};

TEST_F(ChangeFilenameTest, OnlyAnImageInTheSkinFolderIsTaken)
{
    const QString skin = state_.files.skinDirectory();
    struct Case {
        QString picked;
        bool refused;
        // The cases share one panel and build on each other: the second leaves PHOTO.JPG in the
        // field, and the refused and cancelled picks after it must still show that. Reordering
        // them changes the expected values.
        QString shown; // Text3 afterwards
    };
    const Case cases[] = {
        { skin + QStringLiteral("/[bg]day-song.jpg"), false, QStringLiteral("[bg]day-song.jpg") },
        { skin + QStringLiteral("/PHOTO.JPG"), false, QStringLiteral("PHOTO.JPG") },
        { skin + QStringLiteral("/sub/[bg]day-song.jpg"), true, QStringLiteral("PHOTO.JPG") },
        { dir_.path() + QStringLiteral("/elsewhere.png"), true, QStringLiteral("PHOTO.JPG") },
        { QString(), false, QStringLiteral("PHOTO.JPG") }, // cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.toStdString());
        dialogs_.asked.clear();
        dialogs_.files.push_back(c.picked);
        panel_->changeFilenameButton()->click();
        // The file dialog is logged as the first entry for each case, even a cancelled one; a
        // refusal adds the error box as a second.
        ASSERT_GE(dialogs_.asked.size(), 1);
        EXPECT_EQ(dialogs_.asked[0].kind, QStringLiteral("OpenFile"));
        EXPECT_EQ(dialogs_.asked[0].title, skin); // the initial folder
        if (c.refused) {
            ASSERT_EQ(dialogs_.asked.size(), 2);
            EXPECT_EQ(dialogs_.asked[1].text, QStringLiteral("Image must be in ") + skin);
            EXPECT_EQ(dialogs_.asked[1].title, QStringLiteral("Error"));
            EXPECT_EQ(dialogs_.asked[1].buttons, Dialogs::Buttons::Ok);
            EXPECT_EQ(dialogs_.asked[1].icon, Dialogs::Icon::Critical);
        } else {
            EXPECT_EQ(dialogs_.asked.size(), 1);
        }
        EXPECT_EQ(panel_->valueField()->text(), c.shown);
        EXPECT_EQ(panel_->chosenKey(), QStringLiteral("MainBG"));
        // A taken file name is in the skin at once, as one step of the
        // history; a refused or cancelled pick writes nothing.
        EXPECT_EQ(
            readIni(QStringLiteral("Textures"), QStringLiteral("MainBG"), {}, state_.files.skin()), c.shown);
    }
    // Of the five picks only the first two were taken, so the history holds two steps, and two
    // undos must restore the skin file byte for byte.
    EXPECT_EQ(document_.history().count(), 2);
    EXPECT_EQ(document_.history().undoText(), QStringLiteral("Change Filename of MainBG"));
    document_.undo();
    document_.undo();
    EXPECT_EQ(test::readBytes(state_.files.skin()), before_);
}

TEST_F(ChangeFilenameTest, TheFilterTakesImagesInEitherLetterCase)
{
    panel_->changeFilenameButton()->click();
    ASSERT_EQ(dialogs_.asked.size(), 1);
    const QString filter = dialogs_.asked[0].text;
    EXPECT_TRUE(filter.startsWith(QStringLiteral("All supported image files (*.bmp,*.gif,*.jpg,*.png)|")));
    // The filter reads "description|pattern;pattern", so what follows the first bar is split at
    // the semicolons into single patterns.
    const QStringList patterns = filter.section(QLatin1Char('|'), 1).split(QLatin1Char(';'));
    // Some file dialogs match patterns with regard to letter case.
    for (const char* name : { "[bg]day-main.jpg", "[BG]Day-Main.JPG", "A.PNG", "b.gif", "C.BMP" }) {
        const bool matched = std::any_of(patterns.cbegin(), patterns.cend(), [&](const QString& pattern) {
            // The expression is anchored at both ends and respects letter case, so "A.PNG" matches
            // only if the filter itself provides for upper-case endings.
            return QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                .match(QString::fromLatin1(name))
                .hasMatch();
        });
        EXPECT_TRUE(matched) << name;
    }
}

} // namespace
} // namespace mte
