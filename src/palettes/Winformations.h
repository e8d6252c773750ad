#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QWidget>

class QLabel;
class QLineEdit;

// The information palette: the paths of the movie and of the current subtitle file, the
// movie's duration and the end of the last subtitle. EFpisteST is the only record of the
// current subtitle file ("[None]" when there is none).
class Winformations : public SingleWindow<Winformations, QWidget>
{
    Q_OBJECT

public:
    Winformations();

    QLineEdit *EFpisteFilm = nullptr;
    QLabel *StaticText1 = nullptr;
    QLineEdit *EFpisteST = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLineEdit *EFlongFilm = nullptr;
    QLabel *StaticText4 = nullptr;
    QLineEdit *EFlongST = nullptr;

    void Event_Moved();
    void Event_Resized();

    // The folder the file dialogs start in: the current subtitle file's, else the movie's,
    // else the user's home folder.
    static QString dossierDesFichiers();

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QPair<QWidget *, QRect>> m_layout; // every control and its place at 341 wide
};
