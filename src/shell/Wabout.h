#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: name, language code, version, credits, three links (mail, web page,
// forum) and the donation button. Modal, shown without waiting for it to close.
class Wabout : public SingleWindow<Wabout, QDialog>
{
    Q_OBJECT

public:
    Wabout();

    // The fixed texts of the box.
    static const QString forumName;
    static const QString forumAddress;
    static const QString webAddress;
    static const QString makerLine;

    QLabel *Canvas1 = nullptr;
    QLabel *StaticText10 = nullptr; // forum link
    QLabel *StaticText5 = nullptr;  // web link
    QLabel *StaticText6 = nullptr;  // mail link
    QLabel *StaticText1 = nullptr;
    QPushButton *PushButton1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText7 = nullptr;
    QLabel *Canvas3 = nullptr;
    QPushButton *PushButton2 = nullptr;
    QLabel *StaticText8 = nullptr;
    QLabel *StaticText9 = nullptr;
    QLabel *StaticText11 = nullptr;
    QLabel *STversion = nullptr;
    QLabel *StaticText3 = nullptr;

    void Event_Open();
    void StaticText6_Open();
    void StaticText10_MouseDown();
    void StaticText5_MouseDown();
    void StaticText6_MouseDown();
    void PushButton1_Action();
    void PushButton2_Action();

    // The shared hover look of the three links.
    static void linkEntered(QLabel *link);
    static void linkLeft(QLabel *link);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeForumLink();
    QLabel *text(const QString &content, QRect place, const QFont &font, Qt::Alignment align);
};
