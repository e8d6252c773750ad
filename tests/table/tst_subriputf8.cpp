#include "common/TestRegistry.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "table/LigneSousTitre.h"
#include "table/TexteSubRip.h"

#include <QtTest>

Q_DECLARE_METATYPE(LigneSousTitre)

using Lignes = QList<LigneSousTitre>;

// The bytes saved in UTF-8 straight from the rows are those of the SubRip text of the rows
// with LF line ends converted to UTF-8; rows the general conversion must see are left to it.
class TestSubRipUtf8 : public QObject
{
    Q_OBJECT

    // The bytes made piece by piece, joined; a null array when the maker gives up.
    static QByteArray enMorceaux(const Lignes &lignes)
    {
        TexteSubRip::Utf8EnMorceaux morceaux(lignes);
        QByteArray joined(""), piece;
        for (int k = 0; k <= lignes.size(); ++k) {
            piece.truncate(0);
            const FileWriting::Piece answer = morceaux.suivant(piece);
            if (answer == FileWriting::Piece::GiveUp)
                return QByteArray();
            joined += piece;
            if (answer == FileWriting::Piece::Last)
                return joined;
        }
        return QByteArray("more pieces than rows");
    }
private slots:
    void sameBytes_data()
    {
        QTest::addColumn<Lignes>("lignes");
        const auto ligne = [](const char *numero, const QString &texte, const char *debut, const char *fin) {
            return LigneSousTitre(QString::fromLatin1(numero), texte, QString::fromLatin1(debut),
                                  QString::fromLatin1(fin));
        };
        QTest::newRow("no row") << Lignes();
        QTest::newRow("accents on two lines")
            << Lignes{ligne("1", QString::fromUtf8("Déjà vu\nà Noël"), "00:00:01,000", "00:00:02,500"),
                      ligne("2", QString::fromUtf8("Ça va ?"), "00:00:03,000", "00:00:04,000")};
        QTest::newRow("characters outside the first plane")
            << Lignes{ligne("1", QString::fromUtf8("Bravo \U0001F600 \U00010400"), "00:00:01,000", "00:00:02,000")};
        QTest::newRow("cells kept as written")
            << Lignes{ligne("007", QStringLiteral("one"), "1:2:3,4", "00:00:05,000"),
                      ligne(QByteArray("\xC3\xA9", 2).constData(), QString(), "", "100:00:00,000")};
        QTest::newRow("long hours") << Lignes{ligne("1", QStringLiteral("x"), "123456:00:00,000", "123456:00:01,000")};
    }
    void sameBytes()
    {
        QFETCH(Lignes, lignes);
        QByteArray octets("left from before");
        QVERIFY(TexteSubRip::utf8(lignes, octets));
        const QString texte = Text::toLineFeeds(TexteSubRip::texte(lignes));
        QCOMPARE(octets, TextEncoding("UTF-8").encode(texte).bytes);
        QCOMPARE(enMorceaux(lignes), octets);
    }

    // Enough rows for several pieces of a file written as they come, and a row longer than a
    // piece between them: the pieces joined are the bytes made at once.
    void piecesOfManyRows()
    {
        Lignes lignes;
        for (int i = 1; i <= 20000; ++i) {
            const QString time =
                QStringLiteral("00:%1:%2,000").arg(i / 60 % 60, 2, 10, QChar(u'0')).arg(i % 60, 2, 10, QChar(u'0'));
            QString texte = QString::fromUtf8("Réplique n°") + QString::number(i) + QString::fromUtf8(" \u20AC\nsuite");
            if (i == 9000)
                texte = QString(400000, QChar(0x00E9));
            lignes.append(LigneSousTitre(QString::number(i), texte, time, time));
        }
        QByteArray octets;
        QVERIFY(TexteSubRip::utf8(lignes, octets));
        QCOMPARE(enMorceaux(lignes), octets);
    }

    // The rows' text is recognised as theirs, and any one unit changed, added or taken away
    // makes it another text.
    void comparedWithText_data() { sameBytes_data(); }
    void comparedWithText()
    {
        QFETCH(Lignes, lignes);
        const QString texte = TexteSubRip::texte(lignes);
        QVERIFY(TexteSubRip::estLeTexteDe(texte, lignes));
        QCOMPARE(TexteSubRip::estLeTexteDe(texte + u'\n', lignes), false);
        for (qsizetype k = 0; k < texte.size(); ++k) {
            QString autre = texte;
            autre[k] = autre[k] == u'0' ? u'1' : u'0';
            QVERIFY2(!TexteSubRip::estLeTexteDe(autre, lignes), qPrintable(QString::number(k)));
            QVERIFY2(!TexteSubRip::estLeTexteDe(QString(texte).remove(k, 1), lignes), qPrintable(QString::number(k)));
        }
    }

    // The header written at once reads as the cells do one by one.
    void header_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("canonical");
        QTest::newRow("usual") << QStringList{"12", "00:01:02,003", "00:01:04,500"} << true;
        QTest::newRow("zero") << QStringList{"0", "00:00:00,000", "00:00:00,001"} << true;
        QTest::newRow("largest number") << QStringList{"2147483647", "99:59:59,999", "100:00:00,000"} << true;
        QTest::newRow("widest hours") << QStringList{"5", "999999999:59:59,999", "123456:00:00,000"} << true;
        QTest::newRow("a number kept as text") << QStringList{"007", "00:00:01,000", "00:00:02,000"} << false;
        QTest::newRow("a time kept as text") << QStringList{"1", "0:0:1,0", "00:00:02,000"} << false;
    }
    void header()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, canonical);
        const LigneSousTitre ligne(cells[0], QStringLiteral("text"), cells[1], cells[2]);
        char16_t out[LigneSousTitre::kLongueurEntete];
        const int n = ligne.ecrireEntete(out);
        QCOMPARE(n >= 0, canonical);
        if (canonical)
            QCOMPARE(QStringView(out, n), cells[0] + u'\n' + cells[1] + QStringLiteral(" --> ") + cells[2] + u'\n');
        QString block;
        TexteSubRip::ajouterBloc(block, ligne);
        QCOMPARE(block, cells[0] + u'\n' + cells[1] + QStringLiteral(" --> ") + cells[2] + QStringLiteral("\ntext\n\n"));
    }

    void leftToTheGeneralConversion_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::newRow("a CR in a text") << QStringLiteral("one\r\ntwo");
        QTest::newRow("a lone high surrogate") << QString(QChar(0xD800)) + QStringLiteral("x");
        QTest::newRow("a lone low surrogate at the end") << QStringLiteral("x") + QChar(0xDC00);
    }
    void leftToTheGeneralConversion()
    {
        QFETCH(QString, texte);
        const Lignes lignes{LigneSousTitre(QStringLiteral("1"), QStringLiteral("fine"), QStringLiteral("00:00:01,000"),
                                           QStringLiteral("00:00:02,000")),
                            LigneSousTitre(QStringLiteral("2"), texte, QStringLiteral("00:00:03,000"),
                                           QStringLiteral("00:00:04,000"))};
        QByteArray octets("left from before");
        QVERIFY(!TexteSubRip::utf8(lignes, octets));
        QVERIFY(octets.isEmpty());
        QVERIFY(enMorceaux(lignes).isNull());
    }
};

QUILLET_TEST(TestSubRipUtf8)
#include "tst_subriputf8.moc"
