#pragma once
// The board-control hint panel's pictures, one for each control scheme and way of edging: the edging
// buttons with the one to hold lit, the slider with its knob pushed that way, the device with its tilt
// gauge's marker run that way. Up (toe) wears the toe colour, down (heel) the heel colour, as on the
// widgets themselves.
class BoardControlWarning;
class ControlsArt;

// Paints the six pictures into `art` (which keeps them alive) and sets the warning's sprites.
void PaintBoardControlPictures(BoardControlWarning& warning, ControlsArt& art);
