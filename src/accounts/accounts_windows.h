#pragma once

// Makes the bank windows openable by name.
void registerAccountWindows();
