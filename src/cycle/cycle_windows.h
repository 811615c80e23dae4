#pragma once

// Registers the windows of the reproductive cycle by their given names.
void registerCycleWindows();
