#pragma once

// Registers the windows of the lactation care.
void registerLactationWindows();
