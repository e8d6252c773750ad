/*
 * Builds the about box as a fixed-size dialog whose labels and two buttons sit at absolute pixel
 * positions, over a background picture. Three labels act as links: the dialog filters their
 * events, colours and underlines them while the pointer is over them, and on a press opens their
 * target through SystemServices. The forum label is placed after every label exists, by measuring
 * the thanks line with its font so that it covers the run of blanks left in that line. Event_Open
 * runs last in the constructor because it writes the version label.
 */
#include "shell/Wabout.h"

#include "model/Localizables.h"
#include "platform/Text.h"
#include "platform/gui/SystemServices.h"
#include "shell/Pictures.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

using L = Localizables;

const QString Wabout::forumName = QStringLiteral("Scriptor");
const QString Wabout::forumAddress = QStringLiteral("https://forum.quillet.example.org/");
const QString Wabout::webAddress = QStringLiteral("https://quillet.example.org/");
const QString Wabout::makerLine = QStringLiteral("Velmora Software 2006-2009");

namespace {

// The application's font at a size in pixels, the unit of the dialog's fixed geometry.
QFont appFont(int pixelSize)
{
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize);
    return f;
}

// The platform's fixed-width system font, whatever family that is, with the given size, weight and
// slant.
QFont courier(int pixelSize, bool bold = false, bool italic = false)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace

Wabout::Wabout()
{
    // No maximize button; with the fixed size below the box cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(L::Loc_APropos());
    // Every child below is placed in absolute pixels inside this 400 by 431 area.
    setFixedSize(400, 431);

    const auto centre = Qt::AlignHCenter | Qt::AlignVCenter;
    Canvas1 = new QLabel(this);
    Canvas1->setGeometry(51, 21, 305, 298);
    Canvas1->setPixmap(Pictures::Iconefondabout());
    StaticText10 = text(forumName, {205, 270, 44, 20}, appFont(12), centre);
    StaticText5 = text(webAddress, {21, 154, 370, 19}, appFont(12), centre);
    // Created empty; StaticText6_Open fills it with the localized mail address that
    // StaticText6_MouseDown also uses.
    StaticText6 = text(QString(), {21, 133, 370, 19}, appFont(12), centre);
    StaticText6_Open();
    StaticText1 = text(QStringLiteral("Quillet"), {10, 23, 381, 37}, courier(38, true), centre);
    PushButton1 = new QPushButton(L::Loc_Fermer(), this);
    PushButton1->setGeometry(21, 390, 70, 21);
    PushButton1->setFont(appFont(12));
    StaticText2 = text(QStringLiteral("Freeware"), {283, 57, 108, 23}, courier(18, false, true), centre);
    StaticText7 = text(L::Langue(), {321, 0, 21, 20}, courier(12), Qt::AlignRight | Qt::AlignVCenter);
    Canvas3 = new QLabel(this);
    Canvas3->setGeometry(133, 325, 147, 20);
    Canvas3->setPixmap(Pictures::PastilleApropos());
    PushButton2 = new QPushButton(L::Loc_FaireUnDon(), this);
    PushButton2->setGeometry(113, 390, 267, 21);
    PushButton2->setFont(appFont(12));
    StaticText8 = text(makerLine, {85, 351, 237, 19}, courier(12, false, true), Qt::AlignLeft | Qt::AlignVCenter);
    StaticText9 = text(L::Loc_Remerciements(), {21, 272, 370, 30}, appFont(12), centre);
    StaticText9->setWordWrap(true);
    StaticText11 = text(L::Loc_ITtranslation(), {18, 229, 370, 29}, appFont(12), centre);
    StaticText11->setWordWrap(true);
    // Empty until Event_Open asks SystemServices for the short version.
    STversion = text(QString(), {346, 0, 54, 20}, courier(12), Qt::AlignLeft | Qt::AlignVCenter);
    StaticText3 = text(L::Loc_Developpement(), {32, 109, 348, 19}, appFont(12), centre);

    // The forum link lies in the gap of the thanks line and takes the pointer there.
    placeForumLink();
    // The forum label was created before the thanks label and so lies under it where they overlap;
    // raising it lets it draw on top and take the mouse there.
    StaticText10->raise();
    // Neither button is a default or auto-default button, so Return presses neither Close nor the
    // donation button.
    for (QPushButton *b : {PushButton1, PushButton2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Only these three labels are filtered, which is what lets eventFilter treat any other
    // filtered label as the mail link.
    for (QLabel *link : {StaticText10, StaticText5, StaticText6}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    connect(PushButton1, &QPushButton::clicked, this, &Wabout::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &Wabout::PushButton2_Action);
    Event_Open();
}

// Messages break their lines with a carriage return, which a label would show as a blank.
QLabel *Wabout::text(const QString &content, QRect place, const QFont &font, Qt::Alignment align)
{
    // Plain-text format keeps characters such as < in translations from being read as markup.
    auto *label = new QLabel(Text::toLineFeeds(content), this);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(align);
    label->setTextFormat(Qt::PlainText);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    return label;
}

// The thanks line leaves a run of blanks for the forum's name; the link is centred on that
// run as this machine's font lays out the line's first row.
void Wabout::placeForumLink()
{
    const QString thanks = StaticText9->text();
    // Only a run of three or more spaces marks the gap, so ordinary single spaces between words
    // are not taken for it; with no such run the forum label keeps its first geometry.
    const int gap = thanks.indexOf(QStringLiteral("   "));
    if (gap < 0)
        return;
    int gapEnd = gap;
    while (gapEnd < thanks.size() && thanks.at(gapEnd) == QLatin1Char(' '))
        ++gapEnd;
    const QFontMetrics fm(StaticText9->font());
    const int room = StaticText9->width();
    int lineEnd = thanks.size();
    // Imitates word wrap: while the trimmed start of the text is wider than the label, the row is
    // cut at the last space before the current end. If that cut would fall at or before the end of
    // the gap, the gap wraps to a later row and the link is left where it is.
    while (fm.horizontalAdvance(thanks.left(lineEnd).trimmed()) > room) {
        const int space = thanks.lastIndexOf(QLatin1Char(' '), lineEnd - 1);
        if (space <= gapEnd)
            return; // the gap is not on the first row
        lineEnd = space;
    }
    const QString line = thanks.left(lineEnd).trimmed();
    // The label centres its rows, so the row starts half of the spare width in from the label's
    // left edge.
    const int lineLeft = StaticText9->x() + (room - fm.horizontalAdvance(line)) / 2;
    // Example: if the row starts at x 40, the text before the gap is 120 px wide and the gap 30
    // px, the centre is 40 + 120 + 15 = 175.
    const int centre = lineLeft + fm.horizontalAdvance(thanks.left(gap))
        + fm.horizontalAdvance(thanks.mid(gap, gapEnd - gap)) / 2;
    // At least 44 px wide, else the name's width plus 4 px; the label is then centred on the gap,
    // one pixel below the top of the thanks label and one text row high.
    const int width = qMax(44, StaticText10->fontMetrics().horizontalAdvance(forumName) + 4);
    StaticText10->setGeometry(centre - width / 2, StaticText9->y() + 1, width,
                              fm.height());
}

void Wabout::Event_Open()
{
    // Repeats the title set in the constructor, so a call after construction also refreshes it.
    setWindowTitle(L::Loc_APropos());
    STversion->setText(SystemServices::instance()->shortVersion());
}

void Wabout::StaticText6_Open() { StaticText6->setText(L::Loc_AdresseEMail()); }

void Wabout::linkEntered(QLabel *link)
{
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 255));
    link->setPalette(p);
    QFont f = link->font();
    f.setUnderline(true);
    link->setFont(f);
}

void Wabout::linkLeft(QLabel *link)
{
    QPalette p = link->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    link->setPalette(p);
    QFont f = link->font();
    f.setUnderline(false);
    link->setFont(f);
}

bool Wabout::eventFilter(QObject *watched, QEvent *event)
{
    // Events of anything other than a label go to the base filter unchanged.
    auto *link = qobject_cast<QLabel *>(watched);
    if (!link)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        linkEntered(link);
        break;
    case QEvent::Leave:
        linkLeft(link);
        break;
    case QEvent::MouseButtonPress:
        if (link == StaticText10)
            StaticText10_MouseDown();
        else if (link == StaticText5)
            StaticText5_MouseDown();
        else
            StaticText6_MouseDown();
        // The press is consumed, so the label does not handle it as well.
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void Wabout::StaticText10_MouseDown() { SystemServices::instance()->openUrl(QUrl(forumAddress)); }

void Wabout::StaticText5_MouseDown()
{
    // The address shown in the label is the one opened.
    SystemServices::instance()->openUrl(QUrl(StaticText5->text()));
}

void Wabout::StaticText6_MouseDown()
{
    // Builds a mail link from the same localized address that StaticText6 shows.
    SystemServices::instance()->openUrl(QUrl(QStringLiteral("mailto:") + L::Loc_AdresseEMail()));
}

void Wabout::PushButton1_Action() { close(); }

void Wabout::PushButton2_Action() { SystemServices::instance()->openUrl(QUrl(L::Loc_URLdon())); }
