#pragma once

#include "platform/gui/WindowRegistry.h"

#include <QCloseEvent>
#include <QDialog>

// A single-instance dialog that Escape closes like its close box, ending the instance.
// QDialog turns a close into a rejection; the rejection then only has to hide the window.
template <class T>
class SingleDialog : public SingleWindow<T, QDialog>
{
public:
    void reject() override
    {
        if (m_closing)
            QDialog::reject();
        else
            this->close();
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        m_closing = true;
        SingleWindow<T, QDialog>::closeEvent(event);
        m_closing = false;
    }

private:
    bool m_closing = false;
};
