#pragma once

class QWidget;

namespace boxes {

// A text the program puts in a box shows from its first character, whatever
// the box's width: the line edits of `window` (those there now) put their
// cursor at the start whenever their text changes while the user is not in
// them, and those the user is not in now show their start at once. A text
// the user types, and the box the user is in, keep the cursor where the user
// has it; a box the window opens on, not yet typed in, shows its start too.
// Watching a box twice is harmless.
void showFromStart(QWidget* window);

// A box reached with Tab has its whole text selected, to be typed over: the
// selection is made from the end back to the start, so that the box shows
// its first character and not its tail. Other widgets are left as they are.
void selectFromStart(QWidget* box);

}  // namespace boxes
