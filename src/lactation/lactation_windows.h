#pragma once

// Registers the lactation windows by their given names.
void registerLactationWindows();
