#pragma once

#include <QWidget>

// The duration padlock: closed keeps the duration when a start or end changes.
// A press anywhere in it switches it; it reports nothing, its owner reads Ferme().
class Cadenas : public QWidget
{
    Q_OBJECT

public:
    explicit Cadenas(QWidget *parent = nullptr);

    bool Ferme() const { return ferme_int; }
    void setFerme(bool value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool ferme_int = false;
};
