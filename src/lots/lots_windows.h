#pragma once

// Makes the lot registry's windows known by their names.
void registerLotWindows();
