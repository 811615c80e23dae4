#pragma once

// Makes the bank windows and the client and supplier windows openable by name.
void registerAccountWindows();
