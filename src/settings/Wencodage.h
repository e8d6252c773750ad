#pragma once

#include "platform/TextEncoding.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The encoding question asked before a subtitle file is read: the whole file is previewed
// in the encoding chosen, and OK stores that encoding. A new dialog is made for each file:
//   Wencodage dialog(path); dialog.exec();
class Wencodage : public QDialog
{
    Q_OBJECT
public:
    explicit Wencodage(const QString &file, QWidget *parent = nullptr);
    ~Wencodage() override;

    QString ftr; // the subtitle file; empty for none

    QComboBox *PMencodages = nullptr;
    QPlainTextEdit *EFpreview = nullptr;
    QPushButton *PushButton1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText3 = nullptr;
    QCheckBox *CBplusdemander = nullptr;

    void PMencodages_Change();
    void PushButton1_Action();
    void showPreview(const TextEncoding &encoding);

    // Fills a menu with every encoding by its internet name and selects the one chosen for
    // subtitle files; returns its index.
    static int fillEncodingMenu(QComboBox *menu);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void placeControls();
};
