#pragma once

#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The encoding question asked before a subtitle file is read: it proposes the encoding the
// bytes tell (Encodings::proposed), the beginning of the file is previewed in the encoding
// chosen (after a byte-order mark of another encoding), and OK stores that encoding; the close
// box and Escape store nothing and answer Rejected. A new dialog is made for each file, with
// the bytes that will be read:
//   Wencodage dialog(path, bytes); if (dialog.exec() == QDialog::Accepted) ...
class Wencodage : public QDialog
{
    Q_OBJECT
public:
    // Reads the file once, now; a file that is not a regular file is named in a message, and
    // previews as nothing like one that cannot be read.
    explicit Wencodage(const QString &file, QWidget *parent = nullptr);
    Wencodage(const QString &file, const QByteArray &bytes, QWidget *parent = nullptr);
    ~Wencodage() override;

    // How much of the file the preview shows, in bytes: enough to judge an encoding, little
    // enough to decode and lay out at once.
    static constexpr qsizetype PreviewBytes = 64 * 1024;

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

    // Fills a menu with every encoding of the platform's list, row i for entry i, and selects
    // the given one (row 0 when it is not listed); returns its index.
    static int fillEncodingMenu(QComboBox *menu, const TextEncoding &selected);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void createControls();
    void placeControls();

    QByteArray m_bytes;
};
