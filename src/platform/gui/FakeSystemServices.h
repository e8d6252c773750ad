#pragma once

#include "platform/gui/SystemServices.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

// Scripted dialog and system services for tests. Creating one installs it; destroying it
// puts back the services that were installed before.
//
// Answers are taken from the front of their list; an empty list gives the default answer
// (the action button, a cancelled file dialog). Everything asked or shown is recorded.
// While installed, every modal window that opens (a QDialog shown with exec(), the
// donation reminder, the about box) is handed to onModal once its event loop runs; the
// default handler closes it, so a test never blocks.
class FakeSystemServices : public QObject, public SystemServices
{
    Q_OBJECT
public:
    struct Question {
        QString message, explanation, actionCaption, cancelCaption, alternateCaption;
    };
    struct FileDialog {
        QString suggestedName; // empty for an open dialog
        QList<FileTypeFilter> filters;
        QString folder; // where the dialog starts
    };

    FakeSystemServices();
    ~FakeSystemServices() override;

    // Scripted answers.
    QList<int> questionAnswers;      // 1 action, 2 cancel, 3 alternate
    int defaultQuestionAnswer = 1;
    QStringList openAnswers;         // an empty text cancels
    QStringList saveAnswers;
    QSet<int> keysDown;              // Mac virtual key codes held down
    QString version = QStringLiteral("1.0.0");
    std::function<void(QWidget *)> onModal; // default: close the window

    // Records.
    QStringList messages;
    QList<Question> questions;
    QList<FileDialog> openDialogs;
    QList<FileDialog> saveDialogs;
    int beeps = 0;
    QList<QUrl> openedUrls;          // the addresses that were opened
    QList<QUrl> refusedUrls;         // addresses of another scheme, not opened
    QStringList modalWindows;        // class names of the modal windows shown

    void messageBox(const QString &text) override;
    int question(const QString &message, const QString &explanation,
                 const QString &actionCaption, const QString &cancelCaption,
                 const QString &alternateCaption = QString()) override;
    QString openFile(const QList<FileTypeFilter> &filters, const QString &folder = QString()) override;
    QString saveFile(const QString &suggestedName, const QList<FileTypeFilter> &filters,
                     const QString &folder = QString()) override;
    void beep() override;
    bool openUrl(const QUrl &url) override;
    bool keyDown(int macKeyCode) override;
    QString shortVersion() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SystemServices *m_previous = nullptr;
};
