/*
 * Checks that TexteSubRip writes rows straight to UTF-8 with the same bytes as the general path,
 * which builds the rows' SubRip text with texte, turns its line ends into LF with
 * Text::toLineFeeds and encodes the result as UTF-8. utf8 makes all the bytes at once.
 * Utf8EnMorceaux makes them through repeated calls to suivant until it answers Last, and
 * enMorceaux joins those pieces for the comparison. When a cell holds a CR or a lone surrogate,
 * utf8 returns false with no bytes and the piece maker answers GiveUp, so such rows are left to
 * the general conversion. estLeTexteDe and the headers written by LigneSousTitre are checked
 * against the same text.
 */
#include "common/TestRegistry.h"
#include "platform/Text.h"
#include "platform/TextEncoding.h"
#include "table/LigneSousTitre.h"
#include "table/TexteSubRip.h"

#include <QtTest>

#include <algorithm>
#include <limits>

// Registered so that a list of rows can be a column of test data and be read with QFETCH.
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
        // joined starts empty but not null, so rows that make no bytes give an empty result that
        // still differs from the null array returned on GiveUp.
        QByteArray joined(""), piece;
        // At most one call more than the number of rows is allowed, so with no rows the only call
        // must already answer Last.
        for (int k = 0; k <= lignes.size(); ++k) {
            piece.truncate(0);
            const FileWriting::Piece answer = morceaux.suivant(piece);
            if (answer == FileWriting::Piece::GiveUp)
                return QByteArray();
            joined += piece;
            if (answer == FileWriting::Piece::Last)
                return joined;
        }
        // A non-null text that matches no expected bytes, so a maker that never answers Last fails
        // the comparison.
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
        // Cells in an unusual form, such as "007", "1:2:3,4" and an empty start, are written as
        // they stand. The two bytes of the number cell are read as Latin-1, which gives two
        // characters above ASCII.
        QTest::newRow("cells kept as written")
            << Lignes{ligne("007", QStringLiteral("one"), "1:2:3,4", "00:00:05,000"),
                      ligne(QByteArray("\xC3\xA9", 2).constData(), QString(), "", "100:00:00,000")};
        QTest::newRow("long hours") << Lignes{ligne("1", QStringLiteral("x"), "123456:00:00,000", "123456:00:01,000")};
        // Numbers and hours of every count of digits, the smallest and the largest of each.
        Lignes chiffres;
        for (qint64 p = 1; p <= 1000000000; p *= 10) {
            for (const qint64 v : {p, p * 10 - 1}) {
                // v takes the values 1, 9, 10, 99 and so on up to 1000000000 and 9999999999. The
                // number is capped at 2147483647 and the hours at 999999999, and the hours are
                // padded to two digits, so 1 gives "01".
                const QString numero = QString::number(std::min<qint64>(v, std::numeric_limits<int32_t>::max()));
                const QString heures = QString::number(std::min<qint64>(v, 999999999)).rightJustified(2, u'0');
                chiffres.append(LigneSousTitre(numero, QStringLiteral("t"), heures + QStringLiteral(":59:59,999"),
                                               heures + QStringLiteral(":00:00,000")));
            }
        }
        chiffres.append(ligne("0", QStringLiteral("t"), "00:00:00,000", "09:09:09,009"));
        QTest::newRow("every count of digits") << chiffres;
        // One character of each UTF-8 length at every place of a text longer than the units
        // looked at together, on either side of each length's limits.
        const QList<QString> autres{QString(QChar(0x7F)), QString(QChar(0x80)), QString(QChar(0x7FF)),
                                    QString(QChar(0x800)), QString(QChar(0xD7FF)), QString(QChar(0xE000)),
                                    QString(QChar(0xFFFE)), QString(QChar(0xFFFF)),
                                    QString::fromUcs4(U"\U00010000", 1), QString::fromUcs4(U"\U0010FFFF", 1)};
        Lignes places;
        const QString base = QStringLiteral("abcdefghijklmnopqrst");
        for (const QString &autre : autres) {
            for (qsizetype k = 0; k <= base.size(); ++k)
                places.append(ligne("1", QString(base).insert(k, autre), "00:00:01,000", "00:00:02,000"));
        }
        QTest::newRow("characters of each length at every place") << places;
        // Runs of accented letters and ASCII of every length up to past the units looked at
        // together, with a CR nowhere and a character of three bytes now and then.
        Lignes accents;
        QString texte;
        for (int k = 0; k < 600; ++k) {
            // Every seventh character starting at k = 3 is €, which takes three bytes. The others
            // are é when k*k mod 5 is below 2 and a letter otherwise.
            texte += k % 7 == 3 ? QChar(0x20AC) : (k * k) % 5 < 2 ? QChar(0xE9) : QChar(u'a' + k % 26);
            // Every 23 characters the text becomes a row and is then cut to a third of its length.
            // At k = 22 the 23-character text is added and cut to 7, so 26 rows are made, the last
            // at k = 597.
            if (k % 23 == 22) {
                accents.append(ligne("1", texte, "00:00:01,000", "00:00:02,000"));
                texte.truncate(texte.size() / 3);
            }
        }
        QTest::newRow("runs of accents and ASCII") << accents;
    }
    void sameBytes()
    {
        QFETCH(Lignes, lignes);
        // Filled beforehand, so the comparison proves that utf8 replaces the array's content
        // instead of adding to it.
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
            // Row 9000 holds 400000 é, which is 800000 bytes in UTF-8, longer than one piece. The
            // minutes and seconds come from i and repeat every 3600 rows, with each start equal to
            // its end.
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
        // Adding one line end must already make a different text. Each unit is then either
        // replaced in turn, '0' by '1' and anything else by '0', or removed. With no rows the text
        // is empty, so only the added line end is tried.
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
        QTest::newRow("hours of two digits and of three")
            << QStringList{"99", "99:00:00,000", "100:00:00,000"} << true;
        // Numbers and hours of every count of digits, the smallest and the largest of each.
        for (qint64 p = 1; p <= 1000000000; p *= 10) {
            for (const qint64 v : {p, p * 10 - 1}) {
                const QString numero = QString::number(std::min<qint64>(v, std::numeric_limits<int32_t>::max()));
                const QString heures = QString::number(std::min<qint64>(v, 999999999)).rightJustified(2, u'0');
                QTest::addRow("%lld digits, %s", qint64(numero.size()), qPrintable(numero))
                    << QStringList{numero, heures + QStringLiteral(":59:59,999"), heures + QStringLiteral(":00:00,000")}
                    << true;
            }
        }
        QTest::newRow("a number kept as text") << QStringList{"007", "00:00:01,000", "00:00:02,000"} << false;
        QTest::newRow("a time kept as text") << QStringList{"1", "0:0:1,0", "00:00:02,000"} << false;
    }
    void header()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, canonical);
        const LigneSousTitre ligne(cells[0], QStringLiteral("text"), cells[1], cells[2]);
        // The buffer is kLongueurEntete long, so the widest case, a ten-digit number with
        // nine-digit hours, must fit in it.
        char16_t out[LigneSousTitre::kLongueurEntete];
        const int n = ligne.ecrireEntete(out);
        // ecrireEntete returns the header's length when the cells are canonical and a negative
        // value otherwise, and the 8-bit overload must return the same n.
        QCOMPARE(n >= 0, canonical);
        QCOMPARE(ligne.enteteCanonique(), canonical);
        char octets[LigneSousTitre::kLongueurEntete];
        QCOMPARE(ligne.ecrireEntete(octets), n);
        if (canonical) {
            // The header is the number, a line end, the time line and a line end, and each 8-bit
            // byte must equal the matching 16-bit unit.
            QCOMPARE(QStringView(out, n), cells[0] + u'\n' + cells[1] + QStringLiteral(" --> ") + cells[2] + u'\n');
            QCOMPARE(QLatin1StringView(octets, n), QStringView(out, n));
        }
        QString block;
        // ajouterBloc writes the cells as they stand whether they are canonical or not, followed
        // by the text and the empty line that ends a block.
        TexteSubRip::ajouterBloc(block, ligne);
        QCOMPARE(block, cells[0] + u'\n' + cells[1] + QStringLiteral(" --> ") + cells[2] + QStringLiteral("\ntext\n\n"));
    }

    void leftToTheGeneralConversion_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("colonne");
        QTest::newRow("a CR in a text") << QStringLiteral("one\r\ntwo") << int(LigneSousTitre::Texte);
        // A lone high or low surrogate, a high surrogate followed by another high one or by ASCII,
        // or a CR anywhere, whether in the text or in a number or time kept as text, makes the
        // direct writer give up.
        QTest::newRow("a lone high surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << int(LigneSousTitre::Texte);
        QTest::newRow("a lone low surrogate at the end") << QStringLiteral("x") + QChar(0xDC00) << int(LigneSousTitre::Texte);
        QTest::newRow("a CR among eight ASCII units") << QStringLiteral("abcde\rfghijklmnop") << int(LigneSousTitre::Texte);
        QTest::newRow("a CR after an accent") << QString::fromUtf8("abcdefghé\rxyz") << int(LigneSousTitre::Texte);
        QTest::newRow("a CR at the end") << QStringLiteral("abcdefghijklmnop\r") << int(LigneSousTitre::Texte);
        QTest::newRow("a high surrogate before ASCII units")
            << QStringLiteral("abc") + QChar(0xD83D) + QStringLiteral("defghijklmnop") << int(LigneSousTitre::Texte);
        QTest::newRow("two high surrogates") << QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00) << int(LigneSousTitre::Texte);
        QTest::newRow("a high surrogate at the end") << QStringLiteral("abcdefghijklmnop") + QChar(0xD83D) << int(LigneSousTitre::Texte);
        QTest::newRow("a CR in a number kept as text") << QStringLiteral("2\r") << int(LigneSousTitre::Numero);
        QTest::newRow("a CR in a start kept as text") << QStringLiteral("00:00:03,000\r") << int(LigneSousTitre::Debut);
        QTest::newRow("a lone surrogate in an end kept as text")
            << QStringLiteral("00:00:04,000") + QChar(0xDC00) << int(LigneSousTitre::Fin);
    }
    void leftToTheGeneralConversion()
    {
        QFETCH(QString, texte);
        QFETCH(int, colonne);
        Lignes lignes{LigneSousTitre(QStringLiteral("1"), QStringLiteral("fine"), QStringLiteral("00:00:01,000"),
                                     QStringLiteral("00:00:02,000")),
                      LigneSousTitre(QStringLiteral("2"), QStringLiteral("fine"), QStringLiteral("00:00:03,000"),
                                     QStringLiteral("00:00:04,000"))};
        lignes[1].setCellule(colonne, texte);
        // Checked so that the failure below can only come from the cell's content, which
        // setCellule must store unchanged.
        QCOMPARE(lignes[1].cellule(colonne), texte);
        QByteArray octets("left from before");
        // utf8 must return false and leave the array empty, and the pieces must end in GiveUp,
        // which gives a null array, unlike the empty array made for no rows.
        QVERIFY(!TexteSubRip::utf8(lignes, octets));
        QVERIFY(octets.isEmpty());
        QVERIFY(enMorceaux(lignes).isNull());
    }
};

QUILLET_TEST(TestSubRipUtf8)
#include "tst_subriputf8.moc"
