#pragma once

#include <QCloseEvent>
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

// A window class with a single instance, reached through instance() and created on first
// use. Closing the window ends the instance at once (the widget itself is deleted later, as
// WA_DeleteOnClose does), so the next instance() builds a fresh window.
//   class Wtableau : public SingleWindow<Wtableau, QWidget> { Q_OBJECT ... };
template <class T, class Base = QWidget>
class SingleWindow : public Base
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
        : Base(parent)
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

private:
    void release()
    {
        WindowRegistry::remove(this);
        if (s_current == this)
            s_current = nullptr;
    }

    static inline T *s_current = nullptr;
};
