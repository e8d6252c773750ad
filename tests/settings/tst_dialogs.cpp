/*
 * Qt Test cases for the preferences, frame-rate and encoding dialogs, driven through their widgets
 * as a user would. Each test starts from default settings and ends by closing every registered
 * window. Most cases snapshot all settings as text with allSettings before acting, so they can
 * prove that a refused or cancelled dialog stored nothing. FakeSystemServices counts the beeps,
 * messages and modal windows the dialogs produce. Wpreferences and Wchoixframerate are reached
 * through instance() and existing(); the tests expect existing() to be null once a dialog has been
 * accepted or dismissed, and the same dialog to remain on refusal.
 */
#include "SettingsText.h"
#include "common/TestEnv.h"
#include "common/TestRegistry.h"
#include "platform/Encodings.h"
#include "platform/gui/FakeSystemServices.h"
#include "settings/Globales.h"
#include "settings/TBpreferences.h"
#include "settings/Wchoixframerate.h"
#include "settings/Wencodage.h"
#include "settings/Wpreferences.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every setting as text, in settingNames order, so two snapshots can be compared as whole lists.
QStringList allSettings()
{
    QStringList values;
    for (const QString &name : settingNames())
        values << settingText(name);
    return values;
}

// Settings that differ from every default, so that a dialog restoring defaults shows.
void setNonDefaults()
{
    using G = Globales;
    // Starting from the defaults means every setting not changed below keeps its default value.
    // The changed ones differ from what the defaults button fills in, for example 50 characters
    // against 37 and 25 frames per second against 24.
    G::defaultGlobales();
    G::Glo_ActiverContraintes = false;
    G::Glo_DureeMaxDeuxLignes = FTime(QStringLiteral("00:00:09,000"));
    G::Glo_DureeMinUneLignes = FTime(QStringLiteral("00:00:00,700"));
    G::Glo_EspacementMinimum = FTime(QStringLiteral("00:00:00,100"));
    G::Glo_NombreMaximumDeCaracteresParLigne = 50;
    G::Glo_NombreMinimumDeCaracteresParLigne = 1;
    G::Glo_MasterFPS = 25.0;
    G::Glo_MasterEncoding = Encodings::latin1();
    G::Glo_AskEncodingAtEachLaunch = false;
    G::Glo_AskFramerateAtEachLaunch = true;
}

int rowOf(QComboBox *combo, const QString &internetName)
{
    // findText returns -1 for an unknown name, and setCurrentIndex(-1) then clears the selection
    // rather than stopping the test here.
    return combo->findText(internetName, Qt::MatchExactly);
}

} // namespace

// Q_OBJECT is declared in this source file, which is why the moc output is included at the end.
class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    // The settings are static, so they are reset before each test function and each data row to
    // keep one case from leaking into the next.
    void init() { Globales::defaultGlobales(); }
    void cleanup()
    {
        // Closing every registered window makes the next instance() build a fresh dialog instead
        // of reusing one left with another case's fields.
        for (QWidget *w : WindowRegistry::windows())
            w->close();
    }

    // A new preferences dialog opens on the constraints page (index 0) with the defaults button
    // shown, and its fields show the default settings, such as 37, 3 and "00:00:00,250".
    void preferencesOpenOnTheSettings()
    {
        Wpreferences *dialog = Wpreferences::instance();
        QCOMPARE(dialog->PPsection->currentIndex(), 0);
        QVERIFY(dialog->TBpreferences1->TIconstraints->isChecked());
        QVERIFY(!dialog->PBdefaut->isHidden());
        const QStringList fields{dialog->EFnbcarmaxparligne->text(), dialog->EFnbcarminparligne->text(),
                                 dialog->EFespacementmin->text(), dialog->EFdureeminuneligne->text(),
                                 dialog->EFdureemaxuneligne->text(), dialog->EFdureemindeuxlignes->text(),
                                 dialog->EFdureemaxdeuxlignes->text()};
        QCOMPARE(fields, (QStringList{"37", "3", "00:00:00,250", "00:00:01,500", "00:00:03,500", "00:00:01,500",
                                      "00:00:06,000"}));
        QVERIFY(dialog->CBactiver->isChecked());
        QCOMPARE(dialog->PMencodages->currentText(), QStringLiteral("UTF-8"));
        QCOMPARE(dialog->PMencodages->count(), Encodings::count());
        QVERIFY(dialog->CBaskEncodingAtEachLaunch->isChecked());
        QCOMPARE(dialog->CBXframerate->currentText(), QStringLiteral("24"));
        QVERIFY(!dialog->CBaskFramerateAtEachLaunch->isChecked());

        // The timing action shows page 2 and hides the defaults button. Going back to the
        // constraints page shows the button again.
        dialog->TBpreferences1->TItiming->trigger();
        QCOMPARE(dialog->PPsection->currentIndex(), 2);
        QVERIFY(dialog->PBdefaut->isHidden());
        dialog->TBpreferences1->TIconstraints->trigger();
        QCOMPARE(dialog->PPsection->currentIndex(), 0);
        QVERIFY(!dialog->PBdefaut->isHidden());
    }

    // The three section buttons draw their pictures in boxes of one size, so that their
    // captions line up.
    void sectionCaptionsLineUp()
    {
        TBpreferences bar;
        const QSize box = bar.iconSize();
        // value(0) gives an empty size for an icon with no sizes, so such an icon fails the
        // comparison instead of crashing.
        for (QAction *section : {bar.TIconstraints, bar.TIencodages, bar.TItiming})
            QCOMPARE(section->icon().availableSizes().value(0), box);
    }

    void defaultThenCancelChangesNothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("cancel button") << "cancel";
        QTest::newRow("escape") << "escape";
        QTest::newRow("close box") << "close";
    }
    void defaultThenCancelChangesNothing()
    {
        QFETCH(QString, way);
        setNonDefaults();
        const QStringList before = allSettings();
        Wpreferences *dialog = Wpreferences::instance();
        dialog->show();
        // The defaults button only fills the fields, as the 37 shows, and the rate field is also
        // edited. Each way of dismissing the dialog must discard both changes.
        dialog->PBdefaut->click();
        QCOMPARE(dialog->EFnbcarmaxparligne->text(), QStringLiteral("37"));
        dialog->CBXframerate->setEditText(QStringLiteral("60"));
        if (way == QLatin1String("cancel"))
            dialog->PBannuler->click();
        else if (way == QLatin1String("escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        // Every dismissal path must end the single dialog, or the next instance() would show the
        // cancelled fields.
        QCOMPARE(Wpreferences::existing(), nullptr);
        QCOMPARE(allSettings(), before);
        // The next opening shows the settings, not the cancelled fields.
        QCOMPARE(Wpreferences::instance()->EFnbcarmaxparligne->text(), QStringLiteral("50"));
        QCOMPARE(Wpreferences::instance()->CBXframerate->currentText(), QStringLiteral("25"));
    }

    void preferencesOkStoresOrRefusesTheRate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("storedRate");
        // Refused rows expect the default 24 to remain stored.
        QTest::newRow("rate of the list") << "29.97" << true << "29.97";
        QTest::newRow("typed rate") << "23.976" << true << "23.976";
        QTest::newRow("zero refused") << "0" << false << "24";
        QTest::newRow("negative refused") << "-25" << false << "24";
        QTest::newRow("letters refused") << "abc" << false << "24";
    }
    void preferencesOkStoresOrRefusesTheRate()
    {
        QFETCH(QString, rate);
        QFETCH(bool, accepted);
        QFETCH(QString, storedRate);
        FakeSystemServices fake;
        const QStringList before = allSettings();
        Wpreferences *dialog = Wpreferences::instance();
        // The other fields get unusual values that are not refused. Further down, "abc" for the
        // maximum is expected to be stored as 0 and the cleared duration as zero.
        dialog->EFnbcarmaxparligne->setText(QStringLiteral("abc"));
        dialog->EFdureeminuneligne->clear();
        dialog->CBactiver->setChecked(false);
        dialog->CBaskFramerateAtEachLaunch->setChecked(true);
        dialog->PMencodages->setCurrentIndex(rowOf(dialog->PMencodages, QStringLiteral("ISO-8859-1")));
        dialog->CBXframerate->setEditText(rate);
        dialog->PBok->click();

        QCOMPARE(settingText("Glo_MasterFPS"), storedRate);
        // A refused rate beeps exactly once. An accepted one must not beep at all.
        QCOMPARE(fake.beeps, accepted ? 0 : 1);
        if (!accepted) {
            // On refusal even the other fields stay unstored, so the rate is checked before any
            // setting is written; the dialog stays open on page 2.
            QCOMPARE(allSettings(), before);
            QCOMPARE(Wpreferences::existing(), dialog);
            QCOMPARE(dialog->PPsection->currentIndex(), 2);
            return;
        }
        QCOMPARE(Wpreferences::existing(), nullptr);
        QCOMPARE(Globales::Glo_NombreMaximumDeCaracteresParLigne, 0);
        QCOMPARE(settingText("Glo_DureeMinUneLignes"), QStringLiteral("00:00:00,000"));
        QCOMPARE(Globales::Glo_ActiverContraintes, false);
        QCOMPARE(Globales::Glo_AskFramerateAtEachLaunch, true);
        QCOMPARE(Globales::Glo_MasterEncoding, Encodings::latin1());
    }

    void preferencesOkStoresOrRefusesADuration_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("valid time") << "Glo_DureeMaxUneLignes" << "00:00:04,250" << "00:00:04,250";
        // An empty field stores zero, which is distinct from a refusal. The refused rows show that
        // the text must keep the full form with three millisecond digits, minutes below 60 and no
        // leading blank.
        QTest::newRow("empty: zero") << "Glo_EspacementMinimum" << "" << "00:00:00,000";
        QTest::newRow("seconds with a comma") << "Glo_DureeMaxUneLignes" << "1,5" << "";
        QTest::newRow("short milliseconds") << "Glo_DureeMinDeuxLignes" << "00:00:01,5" << "";
        QTest::newRow("letters") << "Glo_EspacementMinimum" << "abc" << "";
        QTest::newRow("minutes out of range") << "Glo_DureeMaxDeuxLignes" << "00:75:00,000" << "";
        QTest::newRow("blank before") << "Glo_DureeMinUneLignes" << " 00:00:01,000" << "";
    }
    // A duration that is no valid time text is refused as the frame rate is: a beep, the
    // constraints page shown with the field focused, the dialog open and nothing stored.
    void preferencesOkStoresOrRefusesADuration()
    {
        QFETCH(QString, setting);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        FakeSystemServices fake;
        const QStringList before = allSettings();
        Wpreferences *dialog = Wpreferences::instance();
        const QHash<QString, QLineEdit *> fields{
            {"Glo_DureeMaxDeuxLignes", dialog->EFdureemaxdeuxlignes},
            {"Glo_DureeMaxUneLignes", dialog->EFdureemaxuneligne},
            {"Glo_DureeMinDeuxLignes", dialog->EFdureemindeuxlignes},
            {"Glo_DureeMinUneLignes", dialog->EFdureeminuneligne},
            {"Glo_EspacementMinimum", dialog->EFespacementmin}};
        // value() returns null for a setting name missing from the hash, which QVERIFY turns into
        // a failure rather than a crash.
        QLineEdit *edit = fields.value(setting);
        QVERIFY(edit);
        dialog->show();
        // The dialog starts on the timing page so that the switch to page 0 on refusal can be
        // observed.
        dialog->TBpreferences1->TItiming->trigger();
        QCOMPARE(dialog->PPsection->currentIndex(), 2);
        edit->setText(text);
        // A valid rate is entered so that only the duration decides whether OK is accepted.
        dialog->CBXframerate->setEditText(QStringLiteral("25"));
        dialog->PBok->click();

        if (!stored.isEmpty()) {
            QCOMPARE(fake.beeps, 0);
            QCOMPARE(Wpreferences::existing(), nullptr);
            QCOMPARE(settingText(setting), stored);
            QCOMPARE(settingText("Glo_MasterFPS"), QStringLiteral("25"));
            return;
        }
        QCOMPARE(fake.beeps, 1);
        QCOMPARE(allSettings(), before);
        QCOMPARE(Wpreferences::existing(), dialog);
        QCOMPARE(dialog->PPsection->currentIndex(), 0);
        QVERIFY(dialog->TBpreferences1->TIconstraints->isChecked());
        // The refused field gets the focus, so the user can correct it at once.
        QCOMPARE(dialog->focusWidget(), edit);
    }

    void framerateDialogOk_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("doNotAsk");
        QTest::addColumn<QString>("storedRate");
        QTest::addColumn<bool>("askAfter");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("beeps");
        // Only an accepted "do not ask again" produces one message. Refused rows keep 24 and leave
        // the question switched on even when the box is ticked.
        QTest::newRow("rate of the list") << "29.97" << false << "29.97" << true << 0 << 0;
        QTest::newRow("do not ask again") << "25" << true << "25" << false << 1 << 0;
        QTest::newRow("zero refused") << "0" << true << "24" << true << 0 << 1;
        QTest::newRow("letters refused") << "vingt" << false << "24" << true << 0 << 1;
    }
    void framerateDialogOk()
    {
        QFETCH(QString, rate);
        QFETCH(bool, doNotAsk);
        QFETCH(QString, storedRate);
        QFETCH(bool, askAfter);
        QFETCH(int, messages);
        QFETCH(int, beeps);
        FakeSystemServices fake;
        // The question is switched on first so the test can see whether OK switches it off.
        Globales::Glo_AskFramerateAtEachLaunch = true;
        Wchoixframerate *dialog = Wchoixframerate::instance();
        QCOMPARE(dialog->CBXframerate->currentText(), QStringLiteral("24"));
        dialog->CBXframerate->setEditText(rate);
        dialog->CBdonotaskframerateagain->setChecked(doNotAsk);
        dialog->PushButton1->click();
        QCOMPARE(settingText("Glo_MasterFPS"), storedRate);
        QCOMPARE(Globales::Glo_AskFramerateAtEachLaunch, askAfter);
        QCOMPARE(fake.messages.size(), messages);
        QCOMPARE(fake.beeps, beeps);
        // The dialog stays open exactly when the rate was refused.
        QCOMPARE(Wchoixframerate::existing() == nullptr, beeps == 0);
    }

    void framerateQuestionAskedUntilSwitchedOff()
    {
        FakeSystemServices fake;
        // The callback plays the user whenever a window is shown modally: it checks that the
        // dialog offers the stored 25, enters 30, ticks the box and presses OK.
        fake.onModal = [](QWidget *window) {
            auto *dialog = qobject_cast<Wchoixframerate *>(window);
            QVERIFY(dialog);
            QCOMPARE(dialog->CBXframerate->currentText(), QStringLiteral("25"));
            dialog->CBXframerate->setEditText(QStringLiteral("30"));
            dialog->CBdonotaskframerateagain->setChecked(true);
            dialog->PushButton1->click();
        };
        Globales::Glo_MasterFPS = 25.0;
        Globales::Glo_AskFramerateAtEachLaunch = true;
        // demandeFramesParSeconde returns a callable. Its first call shows the dialog, and its
        // second returns the stored rate without showing it, as the unchanged count of modal
        // windows proves.
        const auto ask = Wchoixframerate::demandeFramesParSeconde();
        QCOMPARE(ask(), 30.0);
        QCOMPARE(fake.modalWindows, QStringList{"Wchoixframerate"});
        QCOMPARE(Globales::Glo_AskFramerateAtEachLaunch, false);
        // The next frame-based file is read at the stored rate without the question.
        QCOMPARE(ask(), 30.0);
        QCOMPARE(fake.modalWindows.size(), 1);
    }

    void encodingPreviewFollowsTheRow()
    {
        Wencodage dialog(TestEnv::dataPath("encoding_latin1.srt"));
        QCOMPARE(dialog.PMencodages->currentText(), QStringLiteral("UTF-8"));
        const QString asUtf8 = dialog.EFpreview->toPlainText();
        // The fixture is Latin-1 text, so decoding it as UTF-8 gives replacement characters.
        QVERIFY(asUtf8.contains(QChar::ReplacementCharacter));
        dialog.PMencodages->setCurrentIndex(rowOf(dialog.PMencodages, QStringLiteral("ISO-8859-1")));
        QVERIFY(dialog.EFpreview->toPlainText().contains(QString::fromUtf8("Café crème à la fenêtre")));
        dialog.PMencodages->setCurrentIndex(rowOf(dialog.PMencodages, QStringLiteral("UTF-8")));
        // Switching back to UTF-8 gives the very same preview, so the preview is recomputed from
        // the bytes for each row.
        QCOMPARE(dialog.EFpreview->toPlainText(), asUtf8);
        // Changing rows only changes the preview; the setting stays UTF-8 until OK is pressed.
        QCOMPARE(Globales::Glo_MasterEncoding, Encodings::utf8());
    }

    void encodingOkStoresTheChoice_data()
    {
        QTest::addColumn<bool>("doNotAsk");
        QTest::newRow("ask again") << false;
        QTest::newRow("do not ask again") << true;
    }
    void encodingOkStoresTheChoice()
    {
        QFETCH(bool, doNotAsk);
        FakeSystemServices fake;
        Wencodage dialog(TestEnv::dataPath("encoding_latin1.srt"));
        dialog.PMencodages->setCurrentIndex(rowOf(dialog.PMencodages, QStringLiteral("ISO-8859-1")));
        dialog.CBplusdemander->setChecked(doNotAsk);
        dialog.PushButton1->click();
        QCOMPARE(Globales::Glo_MasterEncoding, Encodings::latin1());
        // OK stores the selected encoding, and ticking the box switches the question off, with one
        // message shown to say so.
        QCOMPARE(Globales::Glo_AskEncodingAtEachLaunch, !doNotAsk);
        QCOMPARE(fake.messages.size(), doNotAsk ? 1 : 0);
    }

    void encodingWithoutUsableFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<int>("messages");
        // A missing file leaves the preview empty with no message, and an empty file name gives
        // one message. A UTF-8 byte-order mark is left out of the preview.
        QTest::newRow("missing file: empty preview") << TestEnv::dataPath("no_such_file.srt") << "" << 0;
        QTest::newRow("no file: message") << "" << "" << 1;
        QTest::newRow("byte-order mark stripped") << TestEnv::dataPath("encoding_bom_utf8.srt")
                                                  << QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\nCafé\n") << 0;
    }
    void encodingWithoutUsableFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, preview);
        QFETCH(int, messages);
        FakeSystemServices fake;
        Wencodage dialog(file);
        QCOMPARE(dialog.EFpreview->toPlainText(), preview);
        QCOMPARE(fake.messages.size(), messages);
    }

    // The preview decodes the bytes it was given, not the file as it is now, and only their
    // beginning: exactly the beginning of what the reading of the whole gives.
    void encodingPreviewShowsTheBytesRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QString text;
        // The text is built to at least three times PreviewBytes characters. Each block has
        // accented letters and an emoji stored as a surrogate pair, so the byte limit can fall
        // inside a character.
        for (int i = 1; text.size() < 3 * Wencodage::PreviewBytes; ++i)
            text += QString::fromUtf8("%1\n00:00:01,000 --> 00:00:02,000\nÉté à la fenêtre 😀\n\n").arg(i);
        QTest::newRow("UTF-8") << text.toUtf8() << "UTF-8";
        QTest::newRow("UTF-16LE with a mark")
            << QByteArray("\xFF\xFE") + QByteArray(QStringEncoder(QStringConverter::Utf16LE)(text)) << "UTF-16LE";
    }
    void encodingPreviewShowsTheBytesRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.srt");
        // The dialog is given the bytes directly. The file is then overwritten, so a preview that
        // reread the file would show "Changed on disk".
        Wencodage dialog(path, bytes);
        QFile changed(path);
        QVERIFY(changed.open(QIODevice::WriteOnly));
        changed.write("1\n00:00:01,000 --> 00:00:02,000\nChanged on disk\n");
        changed.close();
        dialog.PMencodages->setCurrentIndex(rowOf(dialog.PMencodages, encoding));

        const QString whole = Encodings::byInternetName(encoding).decode(bytes);
        const QString preview = dialog.EFpreview->toPlainText();
        QVERIFY(preview.startsWith(QString::fromUtf8("1\n00:00:01,000 --> 00:00:02,000\nÉté à la fenêtre 😀")));
        // With the whole text at least three times the preview limit, a preview under half its
        // length shows that only the beginning was decoded.
        QVERIFY(preview.size() < whole.size() / 2);
        // A character split by the byte limit would decode differently from the whole and break
        // this prefix equality.
        QCOMPARE(preview, whole.left(preview.size()));
    }

    void encodingUnknownSettingSelectsFirstRow()
    {
        // A default-constructed encoding matches no row, so the dialog falls back to row 0, and OK
        // stores the encoding of that row.
        Globales::Glo_MasterEncoding = TextEncoding();
        Wencodage dialog(TestEnv::dataPath("encoding_latin1.srt"));
        QCOMPARE(dialog.PMencodages->currentIndex(), 0);
        dialog.PushButton1->click();
        QCOMPARE(Globales::Glo_MasterEncoding, Encodings::at(0));
    }
};

QUILLET_TEST(TestDialogs)
#include "tst_dialogs.moc"
