#pragma once

// Makes the shell's windows known by their names.
void registerShellWindows();
