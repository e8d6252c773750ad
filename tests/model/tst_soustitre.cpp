/*
 * Checks SousTitre, one subtitle holding a number, start and end FTime values, and text. Rows read
 * pieces in the numbered block form (a number line, a "start --> end" line, then text lines) and
 * in the frame form "{start}{end}text" at a given frame rate. Other tests compare the usual and
 * long reading paths, classify single lines, and write a subtitle back out. The rest shift a
 * subtitle in time and measure its duration.
 */
#include "common/TestRegistry.h"
#include "model/SousTitre.h"

#include <QtTest>

class TestSousTitre : public QObject
{
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<double>("fps");
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("texte");
        const QString none = "00:00:00,000";
        QTest::newRow("full block") << "1\n00:00:01,000 --> 00:00:02,500\nHello\nWorld" << 25.0 << 1
                                    << "00:00:01,000" << "00:00:02,500" << "Hello\nWorld";
        // Without a number line the number is 0, and the first line is read as the time line.
        QTest::newRow("no number line") << "00:00:01,000 --> 00:00:02,000\nHi" << 25.0 << 0
                                        << "00:00:01,000" << "00:00:02,000" << "Hi";
        QTest::newRow("no number line, hours 01")
            << "01:00:01,000 --> 01:00:02,000\nHi" << 25.0 << 0 << "01:00:01,000" << "01:00:02,000"
            << "Hi";
        // A full stop before the milliseconds reads like a comma, in either time.
        QTest::newRow("full stop before milliseconds")
            << "2\n00:00:01.500 --> 00:00:02.250\nx" << 25.0 << 2 << "00:00:01,500" << "00:00:02,250"
            << "x";
        QTest::newRow("one full stop, one comma")
            << "2\n00:00:01,500 --> 00:00:02.250\nx" << 25.0 << 2 << "00:00:01,500" << "00:00:02,250"
            << "x";
        QTest::newRow("number line 0")
            << "0\n00:00:01,000 --> 00:00:02,000\nx" << 25.0 << 0 << "00:00:01,000" << "00:00:02,000" << "x";
        // Invisible marks before the number are skipped.
        QTest::newRow("invisible marks before the number")
            << QString::fromUtf8("\u200E\u200B\uFEFF5\n00:00:01,000 --> 00:00:02,000\nx") << 25.0 << 5
            << "00:00:01,000" << "00:00:02,000" << "x";
        QTest::newRow("two blanks on each side of the arrow")
            << "1\n00:00:01,000  -->  00:00:02,000\nx" << 25.0 << 1 << "00:00:01,000" << "00:00:02,000" << "x";
        // A leading empty line stops the block from being read: number and times stay zero, and
        // all the rest becomes text.
        QTest::newRow("leading empty line") << "\n1\n00:00:01,000 --> 00:00:02,000\nx" << 25.0 << 0
                                            << none << none << "1\n00:00:01,000 --> 00:00:02,000\nx";
        // Without blanks around the arrow the line is not a time line, so it joins the text while
        // the number is still read.
        QTest::newRow("arrow without blanks") << "1\n00:00:01,000-->00:00:02,000\nx" << 25.0 << 1
                                              << none << none << "00:00:01,000-->00:00:02,000\nx";
        // A second arrow also turns the line into text.
        QTest::newRow("two arrows") << "1\n00:00:01,000 --> 00:00:02,000 --> 00:00:03,000" << 25.0
                                    << 1 << none << none
                                    << "00:00:01,000 --> 00:00:02,000 --> 00:00:03,000";
        // With nothing after the arrow, the start is read and the end stays zero.
        QTest::newRow("nothing after the arrow") << "1\n00:00:01,000 --> \nx" << 25.0 << 1
                                                 << "00:00:01,000" << none << "x";
        QTest::newRow("number and times only") << "3\n00:00:01,000 --> 00:00:02,000" << 25.0 << 3
                                               << "00:00:01,000" << "00:00:02,000" << "";
        // Only the first number and time line are taken; later ones belong to the text.
        QTest::newRow("numbers and time lines as text")
            << "1\n00:00:01,000 --> 00:00:02,000\n42\n00:00:03,000 --> 00:00:04,000" << 25.0 << 1
            << "00:00:01,000" << "00:00:02,000" << "42\n00:00:03,000 --> 00:00:04,000";
        // Empty lines between the times and the text are dropped, while those inside the text are
        // kept.
        QTest::newRow("empty lines before the text") << "1\n00:00:01,000 --> 00:00:02,000\n\n\nx\n\ny" << 25.0 << 1
                                                    << "00:00:01,000" << "00:00:02,000" << "x\n\ny";
        QTest::newRow("only empty lines after the times") << "1\n00:00:01,000 --> 00:00:02,000\n\n" << 25.0 << 1
                                                         << "00:00:01,000" << "00:00:02,000" << "";
        QTest::newRow("number line alone") << "7" << 25.0 << 7 << none << none << "";
        QTest::newRow("number then text") << "7\nHello" << 25.0 << 7 << none << none << "Hello";
        QTest::newRow("number with zeros in front") << "007\n00:00:01,000 --> 00:00:02,000\nx" << 25.0 << 7
                                                    << "00:00:01,000" << "00:00:02,000" << "x";
        QTest::newRow("largest number") << "2147483647\n00:00:01,000 --> 00:00:02,000\nx" << 25.0
                                        << 2147483647 << "00:00:01,000" << "00:00:02,000" << "x";
        // A number beyond Int32 saturates.
        QTest::newRow("number beyond Int32") << "99999999999\n00:00:01,000 --> 00:00:02,000\nx" << 25.0
                                             << 2147483647 << "00:00:01,000" << "00:00:02,000" << "x";
        QTest::newRow("number and blanks") << " 12 \n00:00:01,000 --> 00:00:02,000\nx" << 25.0 << 12
                                           << "00:00:01,000" << "00:00:02,000" << "x";
        // A decimal number is rounded, so 2.6 gives 3.
        QTest::newRow("decimal number") << "2.6\n00:00:01,000 --> 00:00:02,000\nx" << 25.0 << 3
                                        << "00:00:01,000" << "00:00:02,000" << "x";
        QTest::newRow("time line after a mark, blanks first") << "1\n\u200E 00:00:01,000 --> 00:00:02,000\nx"
                                                             << 25.0 << 1 << "00:00:01,000" << "00:00:02,000"
                                                             << "x";
        // A line holding an arrow but no times takes the time line's place: the times stay zero
        // and the line is left out of the text.
        QTest::newRow("text line holding an arrow") << "1\nHi --> there\nx" << 25.0 << 1 << none << none << "x";
        // A final line end stays in the text.
        QTest::newRow("last line empty") << "1\n00:00:01,000 --> 00:00:02,000\nx\n" << 25.0 << 1
                                         << "00:00:01,000" << "00:00:02,000" << "x\n";
        // At 24 fps, frame 240 is 10 s and frame 480 is 20 s, and the bar in the text becomes a
        // line end.
        QTest::newRow("frames") << "{240}{480}Hello|World" << 24.0 << 0 << "00:00:10,000"
                                << "00:00:20,000" << "Hello\nWorld";
        QTest::newRow("frames from 0") << "{0}{48}Hi" << 24.0 << 0 << none << "00:00:02,000" << "Hi";
        // A group without digits is skipped for the times and kept in the text. The next two
        // groups give 1 s and 2 s at 10 fps.
        QTest::newRow("frames skip a group without digits")
            << "{abc}{10}{20}x" << 10.0 << 0 << "00:00:01,000" << "00:00:02,000" << "{abc}x";
        QTest::newRow("frames trailing bar") << "{10}{20}Hi|" << 10.0 << 0 << "00:00:01,000"
                                             << "00:00:02,000" << "Hi\n";
        // A rate that is zero, negative or NaN leaves both times at zero but still removes the
        // groups from the text.
        QTest::newRow("frames at rate 0") << "{10}{20}Hi" << 0.0 << 0 << none << none << "Hi";
        QTest::newRow("frames at negative rate") << "{10}{20}Hi" << -25.0 << 0 << none << none << "Hi";
        QTest::newRow("frames at NaN rate") << "{10}{20}Hi" << std::nan("") << 0 << none << none << "Hi";
        // A single group gives no times but is still removed from the text.
        QTest::newRow("one frame group") << "{10}Hi" << 10.0 << 0 << none << none << "Hi";
    }
    void read()
    {
        QFETCH(QString, piece);
        QFETCH(double, fps);
        QFETCH(int, numero);
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        QFETCH(QString, texte);
        const SousTitre st(piece, fps);
        QCOMPARE(st.getNumero(), numero);
        QCOMPARE(st.getDebut().tag(), debut);
        QCOMPARE(st.getFin().tag(), fin);
        QCOMPARE(st.getTexte(), texte);
    }

    // Pieces in the usual form, or one character away from it, read as the same piece read
    // the long way (an invisible mark before the number sends it there): the same number,
    // times and text, the null text of a piece without one included.
    void usualForm_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::newRow("usual") << "12\n00:01:02,345 --> 01:02:03,456\nHello\nWorld";
        QTest::newRow("number 0, leading zeros") << "007\n00:00:01,000 --> 00:00:02,000\nx";
        QTest::newRow("number beyond Int32") << "99999999999\n00:00:01,000 --> 00:00:02,000\nx";
        QTest::newRow("fields that carry") << "1\n00:99:99,999 --> 99:59:60,1000\nx";
        // A piece that ends on its time line has no text at all, which the null check below
        // covers.
        QTest::newRow("time line last") << "1\n00:00:01,000 --> 00:00:02,000";
        QTest::newRow("time line then line end") << "1\n00:00:01,000 --> 00:00:02,000\n";
        QTest::newRow("text of digits and arrows") << "1\n00:00:01,000 --> 00:00:02,000\n2\n00:00:03,000 --> x";
        QTest::newRow("blank after the time line") << "1\n00:00:01,000 --> 00:00:02,000 \nx";
        QTest::newRow("full stop") << "1\n00:00:01.000 --> 00:00:02,000\nx";
        QTest::newRow("one hour digit") << "1\n0:00:01,000 --> 00:00:02,000\nx";
        QTest::newRow("three and nine hour digits") << "1\n100:00:01,000 --> 123456789:00:02,000\nx";
        QTest::newRow("ten hour digits") << "1\n00:00:01,000 --> 1234567890:00:02,000\nx";
        QTest::newRow("two-digit milliseconds") << "1\n00:00:01,00 --> 00:00:02,000\nx";
        QTest::newRow("two arrows") << "1\n00:00:01,000 --> 00:00:02,000 --> 3\nx";
        QTest::newRow("blank after the number") << "1 \n00:00:01,000 --> 00:00:02,000\nx";
        QTest::newRow("sign before the number") << "+1\n00:00:01,000 --> 00:00:02,000\nx";
    }
    void usualForm()
    {
        QFETCH(QString, piece);
        const SousTitre st(piece, 25.0);
        // A zero-width space in front sends the piece down the long reading.
        const SousTitre longWay(QChar(0x200B) + piece, 25.0);
        QCOMPARE(st.getNumero(), longWay.getNumero());
        QCOMPARE(st.getDebut().tag(), longWay.getDebut().tag());
        QCOMPARE(st.getFin().tag(), longWay.getFin().tag());
        QCOMPARE(st.getTexte(), longWay.getTexte());
        // The text must match in being null too, not only in content.
        QCOMPARE(st.getTexte().isNull(), longWay.getTexte().isNull());
    }

    // What the readers take each line for: blank, number, time line, valid time line, lone
    // number (in that order, as a string of 0 and 1).
    void lineKinds_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("kinds");
        QTest::newRow("empty") << "" << "10000";
        QTest::newRow("blanks and a zero-width space") << "\t\u200B " << "10000";
        // A lone number is digits alone, and blanks or marks may come before them.
        QTest::newRow("0") << "0" << "01001";
        QTest::newRow("00") << "00" << "01001";
        QTest::newRow("blank then number") << " 12" << "01001";
        QTest::newRow("mark then number") << "\u200E12" << "01001";
        QTest::newRow("mark, blank, number") << "\u200E 12" << "01001";
        // A minus sign makes neither a number line nor a lone number.
        QTest::newRow("negative") << "-3" << "00000";
        // A plus sign, a fraction, an exponent or words after the digits still give a number line,
        // but not a lone number.
        QTest::newRow("plus sign") << "+4" << "01000";
        QTest::newRow("fraction") << ".5" << "01000";
        QTest::newRow("exponent") << "1e3" << "01000";
        QTest::newRow("number then words") << "3 apples" << "01000";
        QTest::newRow("words then number") << "apples 3" << "00000";
        // A line with blanks around one arrow is a time line; it is valid only when both sides are
        // times.
        QTest::newRow("numbers around an arrow") << "1 --> 2" << "00100";
        QTest::newRow("time line") << "00:00:01,000 --> 00:00:02,000" << "00110";
        QTest::newRow("blanks first") << "  00:00:01,000 --> 00:00:02,000" << "00110";
        QTest::newRow("mark first, full stops") << "\u200F00:00:01.000 --> 00:00:02.000" << "00110";
        // No-break and ideographic spaces before the times are skipped like blanks.
        QTest::newRow("no-break space first") << "\u00A000:00:01,000 --> 00:00:02,000" << "00110";
        QTest::newRow("ideographic space first") << "\u300000:00:01,000 --> 00:00:02,000" << "00110";
        QTest::newRow("letter first") << "x00:00:01,000 --> 00:00:02,000" << "00100";
        QTest::newRow("no time after the arrow") << "00:00:01,000 --> x" << "00100";
        // Without blanks around the arrow, or with two arrows, the line is no time line.
        QTest::newRow("arrow without blanks") << "00:00:01,000-->00:00:02,000" << "00000";
        QTest::newRow("arrow first") << " --> 00:00:02,000" << "00100";
        QTest::newRow("two arrows") << "00:00:01,000 --> 00:00:02,000 --> 00:00:03,000" << "00000";
        QTest::newRow("text") << "Hello world" << "00000";
    }
    void lineKinds()
    {
        QFETCH(QString, line);
        QFETCH(QString, kinds);
        QString got;
        // Each classifier adds one character in the fixed order above, so a mismatch shows which
        // one differs.
        for (const bool kind : {SousTitre::estLigneBlanche(line), SousTitre::estLigneDeNumero(line),
                                SousTitre::estLigneDeTemps(line), SousTitre::estLigneDeTempsValide(line),
                                SousTitre::estNombreSeul(line)})
            got += kind ? u'1' : u'0';
        QCOMPARE(got, kinds);
    }

    void formater_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("fps");
        QTest::addColumn<QString>("text");
        // Type 1 writes the block form: the number, both times, then the text as is.
        QTest::newRow("SubRip") << 1 << 0.0 << "3\n00:00:01,000 --> 00:00:02,500\nA\nB";
        // Type 2 writes frames: 1 s and 2.5 s at 24 fps are frames 24 and 60, and the line end
        // becomes a bar.
        QTest::newRow("frames") << 2 << 24.0 << "{24}{60}A|B";
        // At 12.5 fps the frames 12.5 and 31.25 are written with their fractions.
        QTest::newRow("frames not rounded") << 2 << 12.5 << "{12.5}{31.25}A|B";
        // Any other type writes nothing.
        QTest::newRow("other type") << 3 << 24.0 << "";
    }
    void formater()
    {
        QFETCH(int, type);
        QFETCH(double, fps);
        QFETCH(QString, text);
        SousTitre st(FTime("00:00:01,000"), FTime("00:00:02,500"), "A\nB");
        st.setNumero(3);
        QCOMPARE(st.formater(type, fps), text);
    }

    void shift_data()
    {
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("newDebut");
        QTest::addColumn<QString>("newFin");
        // Moving 5 s earlier would bring the start to 0. The row expects the start at 0 and the
        // end left at 7 s.
        QTest::newRow("earlier, start would reach 0")
            << "00:00:05,000" << "00:00:07,000" << -1 << "00:00:05,000" << "00:00:00,000"
            << "00:00:07,000";
        // 4 s earlier moves both times, 5 s to 1 s and 7 s to 3 s.
        QTest::newRow("earlier") << "00:00:05,000" << "00:00:07,000" << -1 << "00:00:04,000"
                                 << "00:00:01,000" << "00:00:03,000";
        // 0.501 s later carries 59:59,500 up to 01:00:00,001.
        QTest::newRow("later with carry") << "00:59:59,500" << "01:00:01,001" << 1 << "00:00:00,501"
                                          << "01:00:00,001" << "01:00:01,502";
    }
    void shift()
    {
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        QFETCH(int, direction);
        QFETCH(QString, amount);
        QFETCH(QString, newDebut);
        QFETCH(QString, newFin);
        SousTitre st(FTime(debut), FTime(fin), "x");
        if (direction < 0)
            st.decalerVersLeDebut(FTime(amount));
        else
            st.decalerVersLaFin(FTime(amount));
        QCOMPARE(st.getDebut().tag(), newDebut);
        QCOMPARE(st.getFin().tag(), newFin);
    }

    void duree_data()
    {
        QTest::addColumn<QString>("debut");
        QTest::addColumn<QString>("fin");
        QTest::addColumn<QString>("duree");
        QTest::newRow("positive") << "00:00:01,000" << "00:00:03,500" << "00:00:02,500";
        QTest::newRow("one millisecond") << "00:00:01,000" << "00:00:01,001" << "00:00:00,001";
        QTest::newRow("across an hour") << "00:59:59,999" << "01:00:00,000" << "00:00:00,001";
        // 1.5 s minus 2 s is -0.5 s, written as -1 s plus 500 ms.
        QTest::newRow("end before start") << "00:00:02,000" << "00:00:01,500" << "00:00:0-1,500";
    }
    void duree()
    {
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        QFETCH(QString, duree);
        QCOMPARE(SousTitre(FTime(debut), FTime(fin), "x").getDuree().tag(), duree);
    }

    // Whether a subtitle has a duration is what its duration says, at the edges of rounding
    // to milliseconds and of the fields' limits too.
    void aUneDuree()
    {
        // Gaps near half a millisecond probe the rounding of the end to milliseconds, and the
        // largest gaps go past the Int32 range of seconds.
        const double ecarts[] = {0.0, 1e-9, 0.0004, 0.000499999, 0.0005, 0.0005000001, 0.0009, 0.001, 0.0015,
                                 0.9994, 0.9995, 1.0, 59.9999, 3600.0, 1e9, 3e9, -1e-9, -0.0004, -0.0005,
                                 -0.001, -1.0, -3e9};
        // The starts include zero, the largest hours and a negative seconds field.
        const FTime debuts[] = {FTime(), FTime(0, 0, 1, 0), FTime(1, 59, 59, 999), FTime(99, 0, 0, 1),
                                FTime(2147483647, 59, 59, 999), FTime(0, 0, -5, 0)};
        for (const FTime &debut : debuts) {
            for (const double ecart : ecarts) {
                // The end is built from seconds, so it goes through rounding and saturation.
                const SousTitre st(debut, FTime(debut.toutEnSecondes() + ecart), "x");
                // A subtitle has a duration exactly when its duration in seconds is above zero.
                // The message names the start and the gap that failed.
                QVERIFY2(st.aUneDuree() == (st.getDuree().toutEnSecondes() > 0),
                         qPrintable(debut.tag() + QStringLiteral(" + ") + QString::number(ecart, 'g', 12)));
            }
            // Ends within 2 ms of the start are built from fields, so 999 + 2 ms carries into the
            // seconds.
            for (int ms = -2; ms <= 2; ++ms) {
                const SousTitre st(debut, FTime(debut.heures(), debut.minutes(), debut.secondes(), debut.millisecondes() + ms), "x");
                QVERIFY(st.aUneDuree() == (st.getDuree().toutEnSecondes() > 0));
            }
        }
    }
};

QUILLET_TEST(TestSousTitre)
#include "tst_soustitre.moc"
