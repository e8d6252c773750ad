#include "palettes/Wposition.h"

#include "model/Localizables.h"
#include "palettes/WindowPlaces.h"
#include "platform/Numbers.h"
#include "platform/gui/PositionSlider.h"
#include "shell/App.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

constexpr int kWidth = 747;
constexpr int kHeight = 78;

// Whole milliseconds, rounded to the nearest, so that a position read back from a seek to
// a slider's value gives that value again.
int32_t millisecondsOf(const FTime &t) { return Numbers::toInt32(t.toutEnSecondes() * 1000.0); }

FTime fromMilliseconds(double ms) { return FTime(ms / 1000.0); }

// A field of the timeline that tells when the user takes it: a press or a double-click in
// it, Tab into it, or a key that changes its text, its cursor or its selection. The focus
// given back by the window's activation or by the program, and the keys of other commands'
// shortcuts, are not the user's doing to the field.
class ChampTemps : public QLineEdit
{
public:
    ChampTemps(QWidget *parent, std::function<void(ChampTemps *)> pris)
        : QLineEdit(parent)
        , m_pris(std::move(pris))
    {
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QLineEdit::mousePressEvent(event);
        m_pris(this);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QLineEdit::mouseDoubleClickEvent(event);
        m_pris(this);
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QLineEdit::focusInEvent(event);
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
            m_pris(this);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const auto state = [this] { return std::tuple(text(), cursorPosition(), selectionStart(), selectionLength()); };
        const auto before = state();
        QLineEdit::keyPressEvent(event);
        if (state() != before)
            m_pris(this);
    }

private:
    std::function<void(ChampTemps *)> m_pris;
};

void setTextIfChanged(QLineEdit *field, int32_t value)
{
    const QString text = QString::number(value);
    if (field->text() != text)
        field->setText(text);
}

QSlider *slider(QSlider *s, const QRect &place, int maximum, int value, bool tracking)
{
    s->setGeometry(place);
    s->setRange(0, maximum);
    s->setValue(value);
    s->setSingleStep(1);
    s->setPageStep(20);
    s->setTracking(tracking);
    return s;
}

} // namespace

Wposition::Wposition()
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(Localizables::Loc_Position());
    resize(kWidth, kHeight);
    setMinimumSize(325, kHeight);
    setMaximumSize(32000, kHeight);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    setPalette(black);
    setAutoFillBackground(true);
    createControls();

}

void Wposition::createControls()
{
    // Values set by code are set with the signals blocked: only the user's moves seek.
    // A click on the timeline's track goes to the clicked point, as on the players' sliders.
    Slider = slider(new PositionSlider(Qt::Horizontal, this), {1, 7, 746, 16}, 100, 0, true);
    m_layout.append({Slider, {Slider->geometry(), Stretch}});
    EFheures = field(569, 24, 0);
    EFminutes = field(599, 24, 2);
    EFsecondes = field(629, 24, 2);
    EFmillisecondes = field(659, 33, 3);
    STPCinqS = label(QStringLiteral("+5 s"), {501, 44, 29, 20}, Qt::AlignLeft);
    StaticText2 = label(QStringLiteral("h"), {569, 29, 24, 20}, Qt::AlignHCenter);
    StaticText3 = label(QStringLiteral("ms"), {652, 29, 48, 20}, Qt::AlignHCenter);
    StaticText4 = label(QStringLiteral("s"), {629, 29, 24, 20}, Qt::AlignHCenter);
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setGeometry(704, 49, 36, 20);
    m_layout.append({PushButton1, {PushButton1->geometry(), Right}});
    Spmcinqs = slider(new QSlider(Qt::Horizontal, this), {41, 49, 455, 16}, 10000, kRest, false);
    m_layout.append({Spmcinqs, {Spmcinqs->geometry(), Stretch}});
    STMCinqS = label(QStringLiteral("-5 s"), {8, 44, 29, 20}, Qt::AlignRight);
    m_layout.last().second.second = Left;
    StaticText5 = label(QStringLiteral("m"), {599, 29, 24, 20}, Qt::AlignHCenter);

    setTabOrder(Slider, EFheures);
    setTabOrder(EFheures, EFminutes);
    setTabOrder(EFminutes, EFsecondes);
    setTabOrder(EFsecondes, EFmillisecondes);
    setTabOrder(EFmillisecondes, PushButton1);
    setTabOrder(PushButton1, Spmcinqs);

    Slider->installEventFilter(this);
    Spmcinqs->installEventFilter(this);
    connect(Slider, &QSlider::valueChanged, this, &Wposition::Slider_ValueChanged);
    connect(Spmcinqs, &QSlider::valueChanged, this, &Wposition::Spmcinqs_ValueChanged);
    connect(PushButton1, &QPushButton::clicked, this, &Wposition::PushButton1_Action);
    // OK is the default button: Return anywhere in the palette pushes it (keyPressEvent).
    PushButton1->setDefault(true);
    // Typing goes on from one field to another and onto OK; anywhere else it is given up.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now != PushButton1 && !fields().contains(now))
            oublierSaisie();
    });
}

// A field of white figures on black, anchored to the right edge; `digits` limits what can
// be typed (0: anything).
QLineEdit *Wposition::field(int left, int width, int digits)
{
    auto *f = new ChampTemps(this, [this](ChampTemps *pris) { m_champTenu = pris; });
    f->setGeometry(left, 48, width, 22);
    f->setAlignment(Qt::AlignCenter);
    // A grey border that the focus turns blue: the style's own frame vanishes on black.
    f->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: black;"
                                    " border: 1px solid #8c8c8c; padding: 0px; }"
                                    " QLineEdit:focus { border: 2px solid #3d8ee9; }"));
    if (digits > 0) {
        const QRegularExpression figures(QStringLiteral("\\d{0,%1}").arg(digits));
        f->setValidator(new QRegularExpressionValidator(figures, f));
    }
    m_layout.append({f, {f->geometry(), Right}});
    return f;
}

QLabel *Wposition::label(const QString &text, const QRect &place, Qt::Alignment alignment)
{
    auto *l = new QLabel(text, this);
    l->setGeometry(place);
    l->setAlignment(alignment | Qt::AlignVCenter);
    m_layout.append({l, {place, Right}});
    return l;
}

// The sliders and "-5 s" stretch or keep their left; every other control keeps its
// distance to the right edge.
void Wposition::anchorControls()
{
    const int dx = width() - kWidth;
    for (const auto &[control, placed] : m_layout) {
        QRect r = placed.first;
        if (placed.second == Right)
            r.translate(dx, 0);
        else if (placed.second == Stretch)
            r.setWidth(r.width() + dx);
        control->setGeometry(r);
    }
}

void Wposition::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    anchorControls();
    if (WindowPlaces::byUser(event, this))
        Event_Resized();
}

void Wposition::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (WindowPlaces::byUser(event, this))
        Event_Moved();
}

void Wposition::Event_Moved() { WindowPlaces::recordMove(this, Globales::PlaceWposition); }

void Wposition::Event_Resized()
{
    WindowPlaces::recordSize(this, Globales::PlaceWposition + 2, false);
}

// Return or Enter that no control used (the fields and the sliders let it through) pushes OK.
void Wposition::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        PushButton1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A press anywhere on either slider stops the movie; the slider then goes on with it.
bool Wposition::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Slider)
            return Slider_MouseDown();
        if (watched == Spmcinqs)
            return Spmcinqs_MouseDown();
    }
    return QWidget::eventFilter(watched, event);
}

bool Wposition::Slider_MouseDown()
{
    App::instance()->stopFilm();
    return false;
}

bool Wposition::Spmcinqs_MouseDown() { return Slider_MouseDown(); }

// O(1): one position read; the slider and the fields are written only when what they show
// changes.
void Wposition::Timer1_Action()
{
    App *app = App::instance();
    if (!app)
        return;
    const FTime p = app->getPosition();
    showOnSlider(p);
    if (app->isPlaying())
        showInFields(p, true);
}

void Wposition::montrerPosition(const FTime &p)
{
    showOnSlider(p);
    showInFields(p);
}

void Wposition::showOnSlider(const FTime &p)
{
    const int32_t v = millisecondsOf(p);
    if (Slider->value() != v) {
        const QSignalBlocker fromCode(Slider);
        Slider->setValue(v);
    }
}

void Wposition::Slider_ValueChanged()
{
    App *app = App::instance();
    if (app->isPlaying())
        return;
    const FTime t = fromMilliseconds(Slider->value());
    app->setPosition(t);
    oublierSaisie();
    showInFields(t);
}

void Wposition::Spmcinqs_ValueChanged()
{
    App *app = App::instance();
    if (!app->isPlaying()) {
        const double offset = (Spmcinqs->value() - kRest) / 1000.0;
        // A movie has no time before its start.
        const FTime t(std::max(0.0, offset + app->getPosition().toutEnSecondes()));
        app->setPosition(t);
        oublierSaisie();
        showInFields(t);
    }
    const QSignalBlocker fromCode(Spmcinqs);
    Spmcinqs->setValue(kRest);
}

// At rest and while playing alike: the fields hold what the user typed.
void Wposition::PushButton1_Action() { setPositionThanksToEF(); }

void Wposition::setPositionThanksToEF()
{
    auto number = [](const QLineEdit *f) { return Numbers::toInt32(Numbers::Val(f->text())); };
    const FTime t(number(EFheures), number(EFminutes), number(EFsecondes), number(EFmillisecondes));
    oublierSaisie();
    App::instance()->setPosition(t);
}

// A field the user has typed in is left as typed; the running time also leaves the field the
// user holds as it is, with its selection.
void Wposition::showInFields(const FTime &t, bool running)
{
    const int32_t values[] = {t.heures(), t.minutes(), t.secondes(), t.millisecondes()};
    const QList<QLineEdit *> champs = fields();
    for (qsizetype k = 0; k < champs.size(); ++k) {
        if (!champs[k]->isModified() && !(running && champs[k] == m_champTenu))
            setTextIfChanged(champs[k], values[k]);
    }
}

void Wposition::rendreChampTenu()
{
    if (m_champTenu && !m_champTenu->isModified())
        m_champTenu = nullptr;
}

void Wposition::oublierSaisie()
{
    for (QLineEdit *f : fields())
        f->setModified(false);
    m_champTenu = nullptr;
}
