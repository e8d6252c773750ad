/*
 * Loads the program's pictures by file name from the resources folder, each one once, and keeps it
 * in its own static cache. A picture can be prepared in one of two ways: its pure white pixels
 * made transparent, or its transparency taken from a companion mask picture. A read that fails
 * gives a null pixmap and leaves the cache empty, so the next call tries again.
 */
#include "shell/Pictures.h"

#include "platform/Paths.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

namespace {

// How a picture is changed after it is read, before it is cached.
enum class Preparation { None, WhiteTransparent, Mask };

QImage readPicture(const QString &fileName)
{
    // With no resources folder, every picture is null.
    const QString folder = Paths::resourcesFolder();
    if (folder.isEmpty())
        return QImage();
    // Every picture holds PNG data, the ".pct" ones too: read as PNG, the reader built in,
    // so no image format plugin is loaded to guess; any other data by its content.
    const QString path = QDir(folder).filePath(fileName);
    QImageReader png(path, QByteArrayLiteral("png"));
    png.setAutoDetectImageFormat(false);
    QImage image = png.read();
    if (!image.isNull())
        return image;
    // A fallback for files that are not PNG: the reader detects the format from the file's bytes.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QImage whiteTransparent(QImage image)
{
    // In ARGB32 each scan line is an array of 32-bit QRgb values, which the cast below relies on.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
    }
    return image;
}

// The mask is drawn over the picture's own mask at its top-left corner: black is opaque,
// white transparent, greys in between. Outside the mask the picture stays opaque.
QImage masked(QImage image, const QPixmap &mask)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (mask.isNull())
        return image;
    // In Grayscale8 each pixel is one byte, from 0 (black) to 255 (white).
    const QImage m = mask.toImage().convertToFormat(QImage::Format_Grayscale8);
    // Only the area covered by both images is changed: a mask smaller than the picture leaves the
    // rest fully opaque.
    const int h = qMin(image.height(), m.height());
    const int w = qMin(image.width(), m.width());
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const uchar *grey = m.constScanLine(y);
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 255 - grey[x]);
    }
    return image;
}

QPixmap cached(QPixmap &cache, const char *fileName, Preparation preparation,
               QPixmap (*mask)() = nullptr)
{
    if (!cache.isNull())
        return cache;
    QImage image = readPicture(QString::fromUtf8(fileName));
    if (image.isNull())
        return cache;
    switch (preparation) {
    case Preparation::WhiteTransparent:
        image = whiteTransparent(image);
        break;
    case Preparation::Mask:
        // The mask function is itself a cached picture, so the mask is read once even when several
        // pictures share it.
        image = masked(image, mask());
        break;
    case Preparation::None:
        break;
    }
    cache = QPixmap::fromImage(image);
    return cache;
}

} // namespace

// Defines Pictures::Name with its own static cache. The optional last argument is the mask
// function, and ##__VA_ARGS__ drops the trailing comma when no mask is given.
#define QUILLET_PICTURE(Name, File, Prep, ...)                           \
    QPixmap Pictures::Name()                                             \
    {                                                                    \
        static QPixmap cache;                                            \
        return cached(cache, File, Preparation::Prep, ##__VA_ARGS__);    \
    }

// Each masked picture names its mask function; the masks themselves are read with no preparation.
QUILLET_PICTURE(PastilleApropos, "PastilleApropos.pct", Mask, &Pictures::PastilleAproposMask)
QUILLET_PICTURE(PastilleAproposMask, "PastilleAproposMask2.pct", None)
QUILLET_PICTURE(CadenasFerme, "CadenasFerme.png", Mask, &Pictures::CadenasFermeMask)
QUILLET_PICTURE(CadenasFermeMask, "CadenasFermeMask.png", None)
QUILLET_PICTURE(CadenasOuvert, "CadenasOuvert.png", Mask, &Pictures::CadenasOuvertMask)
QUILLET_PICTURE(CadenasOuvertMask, "CadenasOuvertMask.png", None)
QUILLET_PICTURE(PtBoutonPlay, "PtBoutonPlay.png", WhiteTransparent)
QUILLET_PICTURE(PtBoutonPause, "PtBoutonPause.png", WhiteTransparent)
QUILLET_PICTURE(PtBoutonPrec, "PtBoutonPrec.png", WhiteTransparent)
QUILLET_PICTURE(PtBoutonSuiv, "PtBoutonSuiv.png", WhiteTransparent)
QUILLET_PICTURE(PtBoutonMoinsTrois, "PtBoutonMoinsTrois.png", WhiteTransparent)
QUILLET_PICTURE(PtBoutonPlusTrois, "PtBoutonPlusTrois.png", WhiteTransparent)
QUILLET_PICTURE(PtBoutonLastSt, "PtBoutonLastSt.png", WhiteTransparent)
QUILLET_PICTURE(PtBoutonFirstSt, "PtBoutonFirstSt.png", WhiteTransparent)
QUILLET_PICTURE(PtBoutonEnd, "PtBoutonEnd.png", WhiteTransparent)
QUILLET_PICTURE(PtBoutonBeginning, "PtBoutonBeginning.png", WhiteTransparent)
QUILLET_PICTURE(Iconeencodage, "Icone encodage.png", WhiteTransparent)
QUILLET_PICTURE(Chronometre, "Chronometre.png", None)
QUILLET_PICTURE(Iconefondabout, "Icone fondabout.png", None)
