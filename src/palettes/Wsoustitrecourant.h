#pragma once

#include "palettes/Iaffichagesoustitre.h"
#include "platform/Text.h"
#include "platform/gui/WindowRegistry.h"

#include <QSize>
#include <QWidget>

class QLabel;

// The current-subtitle display: the subtitle under the playhead, white on black. Its size
// can be changed but is never stored.
class Wsoustitrecourant : public SingleWindow<Wsoustitrecourant, QWidget>, public Iaffichagesoustitre
{
    Q_OBJECT

public:
    Wsoustitrecourant();

    static constexpr QSize kLayoutSize{834, 78};
    static constexpr int kPixelSize = 30;

    QLabel *STst = nullptr;

    void Event_Moved();
    void afficherSousTitre(const QString &text) override;
    void effacerSousTitre() override;

    // The subtitle label's look: white on black, centred lines that wrap, in a bold
    // monospace face of at most pixelSize, smaller when two lines would not fit its height.
    // Call again when it resizes.
    static void styleSubtitleLabel(QLabel *label, int pixelSize);
    // Puts a subtitle into such a label; a line of more than kCaracteresAffiches characters is
    // shown cut, as laying it out would hold the window for seconds.
    static constexpr qsizetype kCaracteresAffiches = Text::CaracteresAffiches;
    static void setSubtitleText(QLabel *label, const QString &text);

    // The width a subtitle label styled at that pixel size needs to show a line of the
    // longest length a subtitle line may have (Glo_NombreMaximumDeCaracteresParLigne) whole.
    static int widthForLongestLine(int pixelSize);
    // The largest pixel size, at most pixelSize, at which two lines fit a label that high.
    static int fittingPixelSize(int pixelSize, int labelHeight);
    // The narrowest the display can be and still show two of the longest lines whole at the
    // font its height in the layout allows.
    static int widthForTwoLines();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
