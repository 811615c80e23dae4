#pragma once

// Registers every window of the program by its given name.
void registerAllWindows();
