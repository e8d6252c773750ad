#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// The largest pixel size of a font, from a starting size down to a smallest one, at which
// something fits a room; the smallest when nothing does. Every size measured is a font match,
// the dearest step of a window's making: the search measures the starting size, goes to the
// size that this measure scales to and measures the sizes beside it, two or three matches in
// place of one a size. An answer is kept for the life of the program, so a window made again,
// or resized to a size it had, matches no font at all.
namespace TaillePolice {

// One line of text: its advance within the room's width, its ink within the room's height.
int pourLigne(const QFont &font, int depart, int plancher, const QString &texte, QSize place);

// `lignes` lines of the font's height within `hauteur`.
int pourLignes(const QFont &font, int depart, int plancher, int lignes, int hauteur);

} // namespace TaillePolice
