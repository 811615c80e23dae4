#pragma once

class QWidget;

namespace boxes {

// A text the program puts in a box shows from its first character, whatever
// the box's width: the line edits of `window` (those there now) put their
// cursor at the start whenever their text changes while the user is not in
// them, and those the user is not in now show their start at once. A text
// the user types, and the box the user is in, keep the cursor where the user
// has it. Watching a box twice is harmless.
void showFromStart(QWidget* window);

}  // namespace boxes
