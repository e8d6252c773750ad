/*
 * Checks the pixmaps handed out by Pictures against the resource files they are drawn from. Each
 * test reads the source file itself, converts both sides to 32-bit ARGB and compares them pixel by
 * pixel. One test checks that white becomes transparent and other colours are kept, and another
 * that a grey mask sets the alpha. A third checks that two calls give the same pixmap by cache
 * key. Rows pair a Pictures function with its file, and QUILLET_TEST registers the class.
 */
#include "common/TestRegistry.h"
#include "platform/Paths.h"
#include "shell/Pictures.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QtTest>

using PictureFn = QPixmap (*)();
// Registering the function-pointer type lets QTest store it in a data column and hand it back
// through QFETCH.
Q_DECLARE_METATYPE(PictureFn)

namespace {
QImage source(const QString &fileName)
{
    QImageReader reader(QDir(Paths::resourcesFolder()).filePath(fileName));
    // The decoder is chosen from the file's bytes rather than its suffix, so a mask such as the
    // .pct file still reads.
    reader.setDecideFormatFromContent(true);
    // ARGB32 makes pixel() return plain QRgb values comparable with the shown image; a failed read
    // yields a null image, which the callers check.
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

class TestPictures : public QObject
{
    Q_OBJECT
private slots:
    void whiteIsTransparent_data()
    {
        QTest::addColumn<PictureFn>("picture");
        QTest::addColumn<QString>("file");
        QTest::newRow("play") << PictureFn(&Pictures::PtBoutonPlay) << "PtBoutonPlay.png";
        QTest::newRow("end") << PictureFn(&Pictures::PtBoutonEnd) << "PtBoutonEnd.png";
        QTest::newRow("encoding icon") << PictureFn(&Pictures::Iconeencodage) << "Icone encodage.png";
    }
    // Every white pixel of the file is transparent; every other pixel keeps its colour.
    void whiteIsTransparent()
    {
        QFETCH(PictureFn, picture);
        QFETCH(QString, file);
        const QImage original = source(file);
        QVERIFY(!original.isNull());
        const QImage shown = picture().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), original.size());
        int whites = 0;
        for (int y = 0; y < original.height(); ++y)
            for (int x = 0; x < original.width(); ++x) {
                const QRgb o = original.pixel(x, y);
                // Only pure white counts, with alpha ignored: 0xFFFFFFFF and 0x00FFFFFF match, but
                // 0xFFFEFFFF is compared by colour instead.
                if ((o & 0xFFFFFF) == 0xFFFFFF) {
                    ++whites;
                    QCOMPARE(qAlpha(shown.pixel(x, y)), 0);
                } else {
                    QCOMPARE(shown.pixel(x, y) & 0xFFFFFF, o & 0xFFFFFF);
                }
            }
        // Without at least one white pixel the transparency check would pass without testing
        // anything.
        QVERIFY(whites > 0);
    }

    void maskGivesTheAlpha_data()
    {
        QTest::addColumn<PictureFn>("picture");
        QTest::addColumn<QString>("maskFile");
        QTest::newRow("padlock closed") << PictureFn(&Pictures::CadenasFerme) << "CadenasFermeMask.png";
        QTest::newRow("padlock open") << PictureFn(&Pictures::CadenasOuvert) << "CadenasOuvertMask.png";
        QTest::newRow("about badge") << PictureFn(&Pictures::PastilleApropos) << "PastilleAproposMask2.pct";
    }
    // Black in the mask is opaque, white transparent.
    void maskGivesTheAlpha()
    {
        QFETCH(PictureFn, picture);
        QFETCH(QString, maskFile);
        const QImage mask = source(maskFile).convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!mask.isNull());
        const QImage shown = picture().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!shown.isNull());
        // Mask and picture sizes are not asserted equal, so only the overlapping rectangle is
        // compared.
        const int h = qMin(mask.height(), shown.height());
        const int w = qMin(mask.width(), shown.width());
        bool sawOpaque = false, sawClear = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int grey = qGray(mask.pixel(x, y));
                // The alpha is the inverse of the mask's grey: black 0 gives 255 (opaque), white
                // 255 gives 0, and a grey of 100 gives 155.
                QCOMPARE(qAlpha(shown.pixel(x, y)), 255 - grey);
                sawOpaque |= grey == 0;
                sawClear |= grey == 255;
            }
        // Seeing both pure black and pure white proves the mask is not uniform and both ends of
        // the mapping were exercised.
        QVERIFY(sawOpaque && sawClear);
    }

    void readOnceAndKept()
    {
        const QPixmap first = Pictures::Chronometre();
        QVERIFY(!first.isNull());
        // An equal cache key means the second call returns the same pixmap data instead of reading
        // and building a new one.
        QCOMPARE(Pictures::Chronometre().cacheKey(), first.cacheKey());
    }
};

QUILLET_TEST(TestPictures)
#include "tst_pictures.moc"
