#pragma once

// Makes the lot and animal summaries and the available-animals windows openable by name.
void registerLotReportWindows();
