#include "art/cell_picture.h"

#include "art/picture_look.h"

int begin_cell_picture(int columns)
{
    int kept = columns < picture_column_limit ? columns : picture_column_limit;
    canvas_start(0, 0, kept);
    reset_picture_look();
    return kept;
}

void end_cell_picture(int rows)
{
    if (rows > canvas_row_capacity)
        rows = canvas_row_capacity;
    canvas_rows = rows < 0 ? 0 : rows;
    // Every row of the picture is taken (a header may promise more than the
    // data holds), and the view's window reaches one row past it: blank, as
    // the rest.
    if (canvas_rows > 0)
        canvas_reach_row(canvas_rows - 1);
    canvas_reach_row(canvas_rows);
}
