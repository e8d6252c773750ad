#include "common/TestRegistry.h"
#include "platform/gui/QtSystemServices.h"

#include <QtTest>

class TestFileDialogs : public QObject
{
    Q_OBJECT
private slots:
    // The save dialog reads its start name as a path: a slash in the suggested name would
    // leave only what follows it ("2).srt").
    void proposedFileName_data()
    {
        QTest::addColumn<QString>("suggested");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("plain name") << "Subtitles.srt" << "Subtitles.srt";
        QTest::newRow("part of two") << "Subtitles (1/2).srt" << QString::fromUtf8("Subtitles (1\u22152).srt");
        QTest::newRow("every slash") << "a/b/c" << QString::fromUtf8("a\u2215b\u2215c");
    }
    void proposedFileName()
    {
        QFETCH(QString, suggested);
        QFETCH(QString, proposed);
        QCOMPARE(QtSystemServices::proposedFileName(suggested), proposed);
    }

    void filterText()
    {
        const QString text = QtSystemServices::filterText(
            {{QStringLiteral("SRT"), {QStringLiteral("srt")}}, {QStringLiteral("SUB"), {QStringLiteral("sub")}}});
        QCOMPARE(text, QStringLiteral("SRT, SUB (*.srt *.sub);;SRT (*.srt);;SUB (*.sub)"));
    }
};
QUILLET_TEST(TestFileDialogs)
#include "tst_filedialogs.moc"
