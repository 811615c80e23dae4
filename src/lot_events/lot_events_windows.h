#pragma once

// Makes the windows of the lot weighings known by their names.
void registerLotEventWindows();
