#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QList>
#include <QWidget>

// The live windows of the program, in the order they were created.
namespace WindowRegistry {
void add(QWidget *window);
void remove(QWidget *window);
int windowCount();
QWidget *window(int index); // nullptr outside 0 .. windowCount() - 1
QList<QWidget *> windows(); // a snapshot, safe to close windows while walking it
} // namespace WindowRegistry

namespace WindowRegistryDetail {
// A dialog ends with accept() or reject() (Escape too), which only hide it: ended() lets
// the single instance end there as it does on a close.
template <class Base>
class Closing : public Base
{
public:
    using Base::Base;

protected:
    virtual void ended() {}
};

template <>
class Closing<QDialog> : public QDialog
{
public:
    using QDialog::QDialog;
    void done(int result) override
    {
        QDialog::done(result);
        ended();
    }

protected:
    virtual void ended() {}
};
} // namespace WindowRegistryDetail

// A window class with a single instance, reached through instance() and created on first
// use. Closing the window ends the instance at once (the widget itself is deleted later, as
// WA_DeleteOnClose does), so the next instance() builds a fresh window.
//   class Wtableau : public SingleWindow<Wtableau, QWidget> { Q_OBJECT ... };
template <class T, class Base = QWidget>
class SingleWindow : public WindowRegistryDetail::Closing<Base>
{
public:
    static T *instance()
    {
        if (!s_current)
            s_current = new T();
        return s_current;
    }
    // The live instance, or nullptr: for callers that must not create the window.
    static T *existing() { return s_current; }

protected:
    explicit SingleWindow(QWidget *parent = nullptr)
        : WindowRegistryDetail::Closing<Base>(parent)
    {
        this->setAttribute(Qt::WA_DeleteOnClose);
        WindowRegistry::add(this);
    }
    ~SingleWindow() override { release(); }

    void closeEvent(QCloseEvent *event) override
    {
        Base::closeEvent(event);
        if (event->isAccepted())
            release();
    }

    void ended() override
    {
        if (s_current == this || WindowRegistry::windows().contains(this)) {
            release();
            this->deleteLater();
        }
    }

private:
    void release()
    {
        WindowRegistry::remove(this);
        if (s_current == this)
            s_current = nullptr;
    }

    static inline T *s_current = nullptr;
};
