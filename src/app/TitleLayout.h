// Where the title picture's controls table sits: the picture made at build
// time paints its box, the game writes the player's keys into it.
#pragma once

#include "app/ActionTable.h"

/// The controls table's box and columns, in the 640 x 400 picture.
struct TitleLayout
{
    static constexpr int Left = 52;         ///< the box's left edge
    static constexpr int Right = 588;       ///< its right edge
    static constexpr int Top = 172;         ///< its top edge
    static constexpr int RowHeight = 13;    ///< a row of text, the headings' too
    static constexpr int Rows = ActionTable::Count + 1; ///< the headings and an action a row
    static constexpr int Bottom = Top + Rows * RowHeight + 10; ///< its bottom edge
    static constexpr int Columns[3] = {Left + 12, 238, 420}; ///< action, keys, pad
};
