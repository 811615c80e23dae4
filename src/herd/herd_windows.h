#pragma once

// Makes the breeding herd's register windows openable by name.
void registerHerdWindows();
